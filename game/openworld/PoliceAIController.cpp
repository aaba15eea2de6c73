#include "game/openworld/PoliceAIController.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/core/TX_GameplayManager.h"
#include "game/openworld/GameManager.h"
#include "game/openworld/PlayerSpeedDetector.h"
#include "game/openworld/PoliceSpeedTrap.h"
#include "game/openworld/TrafficCar.h"
#include "vehicle/AIDriver.h"
#include "vehicle/VehicleController.h"

void PoliceAIController::onCreate() { takeAIDriver(); }

void PoliceAIController::onStart() {
    // Also here: a driver added after this controller (a car assembled in code).
    takeAIDriver();
    FindPlayerByDetector();
}

void PoliceAIController::takeAIDriver() {
    if (!aiController) aiController = object().getComponent<vehicle::AIDriver>();
}

void PoliceAIController::FindPlayerByDetector() {
    if (PlayerSpeedDetector* detector = engine().findComponent<PlayerSpeedDetector>()) {
        playerDetector = detector;
        playerTransform = &detector->object();
        playerCar = detector->object().getComponent<vehicle::VehicleController>();
        return;
    }
    FindPlayerByOtherMethods();
}

void PoliceAIController::FindPlayerByOtherMethods() {
    if (const engine::SceneObject* tagged = engine().findObjectWithTag("Player")) {
        playerTransform = tagged;
        playerCar = tagged->getComponent<vehicle::VehicleController>();
        return;
    }
    // Any car will do, except a police car (chasing itself or a colleague
    // would end in an arrest of the police) or an ambient traffic car.
    for (vehicle::VehicleController* car : engine().findComponents<vehicle::VehicleController>()) {
        if (car->object().getComponent<PoliceAIController>() != nullptr) continue;
        if (TrafficCar::isTrafficCar(car->object())) continue;
        playerTransform = &car->object();
        playerCar = car;
        return;
    }
}

void PoliceAIController::StartPursuit(engine::Vec3 startPosition, engine::Quat startRotation) {
    originalPosition = startPosition;
    originalRotation = startRotation;
    // A player found by a fallback before the player's car existed is looked
    // for again, so a car spawned later with its detector is the one chased;
    // so is one whose car is hidden now (a mission car is out in its place).
    if (!playerTransform || !playerCar || !playerDetector || !playerTransform->activeInHierarchy())
        FindPlayerByDetector();
    const engine::SceneObject* target = playerTransform.get();
    if (target == nullptr) return;

    isPlayerArrested = false;
    isCountingArrest = false;
    isChasing = true;
    arrestTimer = 0.0f;
    chase(*target);
    if (engine::AudioSource* siren = sirenSound.get()) siren->play();
}

void PoliceAIController::chase(const engine::SceneObject& target) {
    takeAIDriver();
    vehicle::AIDriver* driver = aiController.get();
    if (driver == nullptr) return;
    driver->target = &target;
    driver->navigationMode = vehicle::AIDriver::NavigationMode::ChaseTarget;
    driver->limitSpeed = false;
}

void PoliceAIController::onFrame() {
    if (!isChasing || isPlayerArrested) return;
    // The chased car was swapped (a mission car lent or handed back): the
    // chase goes on after the car the player drives now.
    if (!playerTransform || !playerTransform->activeInHierarchy()) {
        FindPlayerByDetector();
        if (const engine::SceneObject* target = playerTransform.get(); target != nullptr && target->activeInHierarchy())
            chase(*target);
        else
            return;
    }
    CheckArrestConditions();
    // Also in the frame of an arrest: with escapeDistance beyond
    // arrestDistance it cannot fire then.
    CheckEscape();
}

float PoliceAIController::distanceToPlayer() const {
    return engine::distance(transform().position(), playerTransform->transform().position());
}

void PoliceAIController::CheckArrestConditions() {
    const vehicle::VehicleController* chased = playerCar.get();
    if (!playerTransform || chased == nullptr) return;
    if (distanceToPlayer() <= arrestDistance && chased->speed() <= arrestSpeedThreshold) {
        if (!isCountingArrest) {
            isCountingArrest = true;
            arrestTimer = 0.0f;
        }
        arrestTimer += engine().time().deltaTime();
        if (arrestTimer >= arrestTime) ArrestPlayer();
    } else if (isCountingArrest) {
        isCountingArrest = false;
        arrestTimer = 0.0f;
    }
}

void PoliceAIController::CheckEscape() {
    if (!playerTransform) return;
    if (distanceToPlayer() >= escapeDistance) PlayerEscaped();
}

void PoliceAIController::ArrestPlayer() {
    isPlayerArrested = true;
    isChasing = false;
    if (engine::AudioSource* siren = sirenSound.get()) siren->stop();
    engine().time().setTimeScale(0.0f);
    if (TX_GameplayManager* race = TX_GameplayManager::Instance()) race->OnPlayerArrested();

    engine::SceneObject* panel = penaltyProtocol.get();
    if (panel == nullptr) return;
    panel->setActive(true);
    if (auto* button = panel->getComponentInChildren<engine::Button>()) {
        // Only the actions added while the game runs are replaced; the ones
        // configured in the scene stay.
        button->removeAllListeners();
        const engine::Ref<PoliceAIController> arrestingCar(this);
        button->addListener([arrestingCar] {
            if (PoliceAIController* car = arrestingCar.get()) car->ApplyPenaltyAndReload();
        });
    }
}

void PoliceAIController::PlayerEscaped() {
    isChasing = false;
    if (engine::AudioSource* siren = sirenSound.get()) siren->stop();
    if (vehicle::AIDriver* driver = aiController.get()) {
        driver->target = nullptr;
        driver->navigationMode = vehicle::AIDriver::NavigationMode::FollowWaypoints;
    }
    transform().setPositionAndRotation(originalPosition, originalRotation);
    // Still active here, so the post repairs this car with its others that are out.
    if (PoliceSpeedTrap* post = myPost.get()) post->ResetTrap();
    object().setActive(false);
}

void PoliceAIController::ApplyPenaltyAndReload() {
    if (GameManager* manager = gameManager.get()) manager->ApplyFineAndReload(fineAmount);
}

void PoliceAIController::describe(engine::TypeBuilder<PoliceAIController>& type) {
    type.field("arrestDistance", &PoliceAIController::arrestDistance)
        .field("arrestSpeedThreshold", &PoliceAIController::arrestSpeedThreshold)
        .field("arrestTime", &PoliceAIController::arrestTime)
        .field("escapeDistance", &PoliceAIController::escapeDistance)
        .field("fineAmount", &PoliceAIController::fineAmount)
        .field("penaltyProtocol", &PoliceAIController::penaltyProtocol)
        .field("sirenSound", &PoliceAIController::sirenSound)
        .field("gameManager", &PoliceAIController::gameManager)
        .field("myPost", &PoliceAIController::myPost);
}
