/*
 * Tracks the car the player drives and swaps it for a lent mission car and back. After start, the
 * first car that is not traffic becomes current and is saved: its cleaned name goes to the
 * preferences, its object and pose stay here. SpawnMissionCar switches the current car off and
 * spawns the mission's; CompleteMissionAndReturnToPlayerCar destroys that one and switches the
 * saved object on again. A mission counts as running while currentPlayerCar_ and savedPlayerCar
 * name different cars. SpawnSavedCar falls back on the stored name only when the saved object is
 * gone.
 */
#include "game/openworld/CarMemoryManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "game/openworld/TrafficCar.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"
#include "vehicle/VehicleSpawner.h"

#include <optional>
#include <string_view>
#include <variant>

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";
constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";

}  // namespace

void MissionCarData::describe(engine::TypeBuilder<MissionCarData>& type) {
    type.field("carPrefab", &MissionCarData::carPrefab)
        .field("spawnPosition", &MissionCarData::spawnPosition)
        .field("spawnRotation", &MissionCarData::spawnRotation)
        .field("missionId", &MissionCarData::missionId);
}

std::string CarMemoryManager::CarNameOf(const std::string& objectName) {
    std::string name = objectName;
    // " Taxi(Clone)(Clone) " becomes "Taxi": after the first erase the second suffix begins at the
    // same position, so the search resumes there.
    for (std::size_t at = name.find(kCloneSuffix); at != std::string::npos; at = name.find(kCloneSuffix, at))
        name.erase(at, kCloneSuffix.size());
    const std::size_t first = name.find_first_not_of(kWhiteSpace);
    // A name of nothing but suffixes and white space gives an empty string; going on to substr
    // with npos would throw.
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(kWhiteSpace) - first + 1);
}

void CarMemoryManager::onCreate() {
    if (CarMemoryManager* live = instance_.get(); live != nullptr && live != this) {
        engine::Log::warning("A second CarMemoryManager in the scene removes itself; the first one stays in charge",
                             &object());
        engine().destroy(object());
        // Returning here keeps instance_ on the first manager.
        return;
    }
    instance_ = this;
}

void CarMemoryManager::onDestroy() {
    // A second manager being removed passes through here too and must not clear the first one's
    // entry.
    if (instance_.get() == this) instance_ = nullptr;
}

void CarMemoryManager::onStart() {
    if (instance_.get() != this) return;  // a second manager on its way out
    startSequence(Initialize());
}

engine::Sequence CarMemoryManager::Initialize() {
    // The race manager spawns the player's car at its own start; by the end
    // of this frame every component of the scene has started.
    co_await engine::EndOfFrame{};
    // The camera and scene manager come first, because finding the car at once points them at it.
    FindVehicleComponents();
    FindPlayerCarInScene();
    if (CurrentPlayerCar() != nullptr) SaveCurrentCar();
}

vehicle::VehicleController* CarMemoryManager::CurrentPlayerCar() const { return currentPlayerCar_.get(); }

void CarMemoryManager::SetCurrentPlayerCar(vehicle::VehicleController* car) { currentPlayerCar_ = car; }

bool CarMemoryManager::IsMissionRunning() const {
    const vehicle::VehicleController* car = CurrentPlayerCar();
    // No flag is kept: the answer follows from comparing the two cars, and is false while either
    // is missing.
    return car != nullptr && savedPlayerCar && &car->object() != savedPlayerCar.get();
}

void CarMemoryManager::FindVehicleComponents() {
    // A missing camera or scene manager is only reported; SetCameraTarget later skips whichever is
    // absent.
    vehicleCamera = engine().findComponent<vehicle::VehicleCamera>();
    if (!vehicleCamera) engine::Log::warning("VehicleCamera не найдена", &object());
    vehicleSceneManager = engine().findComponent<vehicle::VehicleSceneManager>();
    if (!vehicleSceneManager) engine::Log::warning("VehicleSceneManager не найден", &object());
}

void CarMemoryManager::FindPlayerCarInScene() {
    vehicle::VehicleController* first = nullptr;
    for (vehicle::VehicleController* car : engine().findComponents<vehicle::VehicleController>()) {
        // Traffic cars have controllers too, so they are passed over; the first other car found is
        // taken as the player's.
        if (TrafficCar::isTrafficCar(car->object())) continue;
        first = car;
        break;
    }
    if (first == nullptr) return;
    currentPlayerCar_ = first;
    engine::Log::info("Машина игрока найдена: " + first->object().name(), &object());
    SetCameraTarget(first);
}

void CarMemoryManager::SetCameraTarget(vehicle::VehicleController* targetCar) {
    if (targetCar == nullptr) return;
    if (vehicle::VehicleCamera* camera = vehicleCamera.get()) {
        camera->setTarget(&targetCar->object());
        engine::Log::info("Камера переключена на: " + targetCar->object().name(), &object());
    }
    if (vehicle::VehicleSceneManager* manager = vehicleSceneManager.get()) {
        manager->setActivePlayerVehicle(targetCar);
        engine::Log::info("Scene Manager обновлен для: " + targetCar->object().name(), &object());
    }
}

void CarMemoryManager::SaveCurrentCar() {
    const vehicle::VehicleController* car = CurrentPlayerCar();
    if (car == nullptr) return;
    // The cleaned name is what FindPrefabByName looks up later, so the suffix must not reach the
    // store.
    const std::string name = CarNameOf(car->object().name());
    // Every store write is committed when it returns: a kill right after
    // this line still finds the name.
    engine().preferences().setString(CAR_NAME_KEY, name);
    // This replaces whatever car was saved before, so callers must make sure that the current car
    // is not a lent one.
    savedPlayerCar = &car->object();
    savedCarPosition = car->transform().position();
    savedCarRotation = car->transform().rotation();
    engine::Log::info("Машина сохранена: " + name, &object());
}

void CarMemoryManager::DisableCurrentCar() {
    vehicle::VehicleController* car = CurrentPlayerCar();
    if (car == nullptr) return;
    // The pose of the car being switched off replaces the one SaveCurrentCar took, so
    // EnableSavedCar puts the saved car where driving stopped.
    savedCarPosition = car->transform().position();
    savedCarRotation = car->transform().rotation();
    car->object().setActive(false);
    currentPlayerCar_ = nullptr;
    engine::Log::info("Машина отключена", &object());
}

void CarMemoryManager::EnableSavedCar() {
    engine::SceneObject* saved = savedPlayerCar.get();
    if (saved == nullptr) {
        engine::Log::warning("Нет сохраненной машины для включения", &object());
        return;
    }
    saved->setActive(true);
    saved->transform().setPositionAndRotation(savedCarPosition, savedCarRotation);
    vehicle::VehicleController* car = saved->getComponent<vehicle::VehicleController>();
    // Set before the event is raised, so a listener that asks for the current car already gets
    // this one.
    currentPlayerCar_ = car;
    SetCameraTarget(car);
    engine::Log::info("Сохраненная машина включена: " + saved->name(), &object());
    OnPlayerCarSpawned.raise(car);
}

void CarMemoryManager::SpawnMissionCar(const std::string& missionId) {
    // A car that is already saved is left alone, so a lent car does not take its place.
    if (CurrentPlayerCar() != nullptr && !savedPlayerCar) SaveCurrentCar();
    DisableCurrentCar();
    for (const MissionCarData& row : missionCars) {
        if (row.missionId != missionId) continue;
        if (row.carPrefab == nullptr) break;  // the first equal row decides, even without a template
        SpawnCar(row.carPrefab, row.spawnPosition, row.spawnRotation, true);
        return;
    }
    engine::Log::error("Данные для миссии " + missionId + " не найдены!", &object());
    // The current car was switched off before the search, so without this a wrong mission id would
    // leave the player with no car.
    EnableSavedCar();
}

void CarMemoryManager::SpawnCar(const engine::Template* carPrefab, engine::Vec3 position, engine::Quat rotation,
                                bool isMissionCar) {
    // Without a template the current car stays as it was, whereas a failed spawn below clears it.
    if (carPrefab == nullptr) return;
    // The player takes the wheel at once: a lent or recreated car comes out
    // in the middle of a running drive.
    vehicle::VehicleController* car = vehicle::VehicleSpawner::spawn(
        engine(), *carPrefab, position, rotation, {.registerAsPlayerVehicle = false, .controllable = true});
    currentPlayerCar_ = car;
    if (car == nullptr) return;  // the copy stays in the scene without a current car
    SetCameraTarget(car);
    (isMissionCar ? OnMissionCarSpawned : OnPlayerCarSpawned).raise(car);
}

void CarMemoryManager::DespawnCurrentCar() {
    vehicle::VehicleController* car = CurrentPlayerCar();
    // The saved car is spared, so a call outside a mission does not destroy the player's own car.
    if (car == nullptr || &car->object() == savedPlayerCar.get()) return;
    engine().destroy(car->object());
    currentPlayerCar_ = nullptr;
    engine::Log::info("Машина миссии удалена", &object());
}

void CarMemoryManager::CompleteMissionAndReturnToPlayerCar() {
    // The lent car has to go first: EnableSavedCar overwrites currentPlayerCar_, after which
    // DespawnCurrentCar would see only the saved car and leave the lent one in the scene.
    DespawnCurrentCar();
    EnableSavedCar();
}

void CarMemoryManager::SpawnSavedCar() {
    // A saved object that still exists is switched on again instead of making a second copy from
    // the stored name.
    if (savedPlayerCar) {
        EnableSavedCar();
        return;
    }
    // find tells a missing key from a value of another type: the first means that no car was saved
    // yet and passes silently, the second is reported.
    const std::optional<engine::PreferenceValue> stored = engine().preferences().find(CAR_NAME_KEY);
    if (!stored) return;
    const std::string* name = std::get_if<std::string>(&*stored);
    if (name == nullptr) {
        engine::Log::warning(std::string(CAR_NAME_KEY) + " holds no car name; no car is made", &object());
        return;
    }
    if (const engine::Template* found = FindPrefabByName(*name))
        SpawnCar(found, GetSpawnPosition(), GetSpawnRotation(), false);
}

const engine::Template* CarMemoryManager::FindPrefabByName(const std::string& prefabName) const {
    const std::string name = CarNameOf(prefabName);
    // A name that cleans to nothing is never looked up.
    if (name.empty()) return nullptr;
    return engine().assets().findTemplate(name);
}

engine::Vec3 CarMemoryManager::GetSpawnPosition() const {
    const engine::SceneObject* point = engine().findObjectWithTag("SpawnPoint");
    // Without a tagged object the car appears at (0, 1, 0), and GetSpawnRotation likewise falls
    // back to no rotation.
    return point != nullptr ? point->transform().position() : engine::Vec3(0.0f, 1.0f, 0.0f);
}

engine::Quat CarMemoryManager::GetSpawnRotation() const {
    const engine::SceneObject* point = engine().findObjectWithTag("SpawnPoint");
    return point != nullptr ? point->transform().rotation() : engine::identityRotation();
}

void CarMemoryManager::onApplicationQuit() {
    // A lent car is never the one the next launch remembers: the mission
    // ends here, unpaid, and the player's own car is saved.
    if (IsMissionRunning()) CompleteMissionAndReturnToPlayerCar();
    // With no current car this does nothing, and the name stored earlier stays for the next
    // launch.
    SaveCurrentCar();
}

void CarMemoryManager::describe(engine::TypeBuilder<CarMemoryManager>& type) {
    type.field("missionCars", &CarMemoryManager::missionCars)
        .field("savedPlayerCar", &CarMemoryManager::savedPlayerCar)
        .field("vehicleCamera", &CarMemoryManager::vehicleCamera)
        .field("vehicleSceneManager", &CarMemoryManager::vehicleSceneManager);
}
