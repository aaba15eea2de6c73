/*
 * Swaps the wheel models of the active player car by hiding and showing objects, so the stock
 * models stay in place and can return. A sequence started in onStart polls for a new active car
 * and records its stock models; ChangeToCustomWheels makes sure of the same record before it
 * touches anything. Both go through SaveOriginalWheelsIfNeeded, and RestoreOriginalWheels depends
 * on what it stored in originalWheels.
 */
#include "game/openworld/UniversalWheelManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/Template.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"
#include "vehicle/WheelChange.h"

#include <string>

namespace {

constexpr float kWatchSeconds = 0.5f;  // game time between two looks at the active car

}  // namespace

void UniversalWheelManager::onStart() { startSequence(watchActiveCar()); }

vehicle::VehicleController* UniversalWheelManager::activeCar() const {
    return vehicle::VehicleSceneManager::instance(engine()).activePlayerVehicle();
}

// Runs for as long as the sequence does. When there is no active car lastCar is kept, so getting
// out and back into the same car does not count as a change.
engine::Sequence UniversalWheelManager::watchActiveCar() {
    engine::Ref<vehicle::VehicleController> lastCar;
    for (;;) {
        vehicle::VehicleController* car = activeCar();
        if (car != nullptr && car != lastCar.get()) {
            SaveOriginalWheelsIfNeeded(car);
            lastCar = car;
        }
        co_await engine::WaitSeconds{kWatchSeconds};
    }
}

// Matches by object id. The pointer leads into originalWheels, so do not hold it across a call
// that may add a record: growth of the vector would leave it dangling.
const std::vector<engine::ObjectRef>* UniversalWheelManager::RecordOf(const vehicle::VehicleController& car) const {
    for (const auto& [seen, models] : originalWheels)
        if (seen.id() == car.id()) return &models;
    return nullptr;
}

void UniversalWheelManager::SaveOriginalWheelsIfNeeded(vehicle::VehicleController* car) {
    // An existing record is never overwritten; otherwise a second wheel change could store a
    // custom model as stock.
    if (car == nullptr || RecordOf(*car) != nullptr) return;
    std::vector<engine::ObjectRef> models;
    // One entry is added per wheel collider, whatever it holds, so index i in the record and in
    // wheelColliders() mean the same wheel.
    for (const engine::WheelCollider* wheel : car->wheelColliders())
        models.emplace_back(wheel->object().transform().child(0));
    originalWheels.emplace_back(car, std::move(models));
    engine::Log::info("Сохранены оригинальные колеса для: " + car->object().name(), &object());
}

void UniversalWheelManager::ChangeToCustomWheels(const engine::Template* customWheelPrefab) {
    vehicle::VehicleController* car = activeCar();
    if (car == nullptr) return;
    if (customWheelPrefab == nullptr) {
        engine::Log::error("No wheel template to put on " + car->object().name(), &object());
        return;
    }
    // After this call a record exists for the car, which is what allows the result of RecordOf to
    // be dereferenced unchecked on the next line.
    SaveOriginalWheelsIfNeeded(car);
    const std::vector<engine::ObjectRef>& record = *RecordOf(*car);
    // Stock models are only deactivated, not destroyed, so the references in the record can bring
    // them back.
    for (std::size_t i = 0; i < car->wheelColliders().size() && i < record.size(); ++i)
        if (engine::SceneObject* stock = record[i].get()) stock->setActive(false);
    vehicle::changeWheels(*car, *customWheelPrefab, /*applyRadius=*/true);
}

void UniversalWheelManager::RestoreOriginalWheels() {
    vehicle::VehicleController* car = activeCar();
    const std::vector<engine::ObjectRef>* record = car != nullptr ? RecordOf(*car) : nullptr;
    if (record == nullptr) {
        engine::Log::warning("Не найдены оригинальные колеса для этого автомобиля", &object());
        return;
    }
    const std::vector<engine::WheelCollider*>& wheels = car->wheelColliders();
    for (std::size_t i = 0; i < wheels.size() && i < record->size(); ++i) {
        engine::SceneObject* stock = (*record)[i].get();
        if (stock == nullptr) continue;
        // Order matters: the stock model is itself one of these children, so it is hidden with the
        // rest and must be shown afterwards. A wheel without a recorded model was skipped above
        // and keeps what it has.
        for (engine::SceneObject* model : wheels[i]->object().transform().children()) model->setActive(false);
        stock->setActive(true);
    }
    engine::Log::info("Колеса возвращены к стандартным для: " + car->object().name(), &object());
}

// Changes nothing; it lists the direct children of each wheel object with their own active flag,
// which shows whether a stock or a swapped model is switched on.
void UniversalWheelManager::DebugWheelStructure() {
    const vehicle::VehicleController* car = activeCar();
    if (car == nullptr) return;
    engine::Log::info("=== СТРУКТУРА КОЛЕС ===", &object());
    const std::vector<engine::WheelCollider*>& wheels = car->wheelColliders();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const engine::Transform& mount = wheels[i]->object().transform();
        engine::Log::info("Колесо " + std::to_string(i) + ": " + wheels[i]->object().name(), &object());
        engine::Log::info("Дочерние объекты: " + std::to_string(mount.children().size()), &object());
        for (std::size_t j = 0; j < mount.children().size(); ++j) {
            const engine::SceneObject* child = mount.children()[j];
            engine::Log::info("  - Дочерний " + std::to_string(j) + ": " + child->name() +
                                  " (активен: " + (child->activeSelf() ? "True" : "False") + ")",
                              &object());
        }
    }
}
