/*
 * Each frame copies the car's speed into a field, and each entry into a post's zone hands this
 * detector to the post, which reads the field back. The speed judged is therefore the one from the
 * latest frame update, not one measured at contact. Entries and exits also keep a list of posts,
 * which the judging does not consult.
 */
#include "game/openworld/PlayerSpeedDetector.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/openworld/PoliceSpeedTrap.h"
#include "vehicle/VehicleController.h"

#include <algorithm>

void PlayerSpeedDetector::onStart() {
    carController = object().getComponent<vehicle::VehicleController>();
    if (!carController) engine::Log::error("VehicleController не найден на игроке!", &object());
    engine::Log::info("Детектор скорости игрока инициализирован", &object());
}

void PlayerSpeedDetector::onFrame() {
    // Without a controller the last stored speed stays, and zones are still reported with it.
    if (const vehicle::VehicleController* car = carController.get()) currentSpeedKMH = car->speed();
}

void PlayerSpeedDetector::onTriggerEnter(engine::Collider& zone) {
    const engine::SceneObject& zoneObject = zone.object();
    engine::Log::info("🎯 Игрок вошел в триггер: " + zoneObject.name() + " (Тег: " + zoneObject.tag() + ")",
                      &object());
    PoliceSpeedTrap* post = zoneObject.getComponent<PoliceSpeedTrap>();
    if (post == nullptr) return;
    engine::Log::info("🎯 Обнаружен полицейский пост: " + zoneObject.name(), &object());
    post->PlayerEnteredTrigger(this);
    activeTraps.emplace_back(post);
}

void PlayerSpeedDetector::onTriggerExit(engine::Collider& zone) {
    const engine::SceneObject& zoneObject = zone.object();
    PoliceSpeedTrap* post = zoneObject.getComponent<PoliceSpeedTrap>();
    if (post == nullptr) return;
    // Erases one match only: with A, B, A listed, leaving A gives B, A. An exit with no listed
    // entry changes nothing but is still logged.
    if (const auto listed = std::find(activeTraps.begin(), activeTraps.end(), engine::Ref<PoliceSpeedTrap>(post));
        listed != activeTraps.end())
        activeTraps.erase(listed);
    engine::Log::info("🎯 Игрок покинул полицейский пост: " + zoneObject.name(), &object());
}

void PlayerSpeedDetector::describe(engine::TypeBuilder<PlayerSpeedDetector>& type) {
    type.field("currentSpeedKMH", &PlayerSpeedDetector::currentSpeedKMH);
}
