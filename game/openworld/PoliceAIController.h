#pragma once
// The pursuit controller of one police car, on the car's root object beside
// the vehicle package's AI driver and VehicleController. Its post calls
// StartPursuit when the player speeds through; from then on, every frame, it
// either keeps chasing, arrests the player (within arrestDistance and at or
// below arrestSpeedThreshold for arrestTime seconds of game time without a
// break) or gives up (the player at escapeDistance or farther): back to its
// parking pose, hidden, its post re-armed. An arrest freezes the game (time
// scale 0) and shows the penalty panel, whose button charges the fine
// through the scene's GameManager and reloads the scene.
//
// States: parked (hidden) -> StartPursuit -> chasing <-> counting ->
// arrested (until the reload), or -> escaped -> parked. All limits are
// inclusive. Distances are straight-line 3D metres between the two cars'
// object positions; speeds km/h.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace engine {
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {
class AIDriver;
class VehicleController;
}  // namespace vehicle

class GameManager;
class PlayerSpeedDetector;
class PoliceSpeedTrap;

class PoliceAIController : public engine::Component {
public:
    // ---- Settings (authored per police car) ----------------------------------
    float arrestDistance = 5.0f;        // metres
    float arrestSpeedThreshold = 8.0f;  // km/h
    float arrestTime = 3.0f;            // seconds of game time
    float escapeDistance = 100.0f;      // metres
    int fineAmount = 1000;              // coins
    engine::ObjectRef penaltyProtocol;  // the penalty panel, shown on arrest; it or a descendant has the button
    engine::Ref<engine::AudioSource> sirenSound;
    engine::Ref<GameManager> gameManager;  // filled in at scene load when left empty
    engine::Ref<PoliceSpeedTrap> myPost;   // re-armed when the player escapes this car

    // ---- State -----------------------------------------------------------------
    engine::Ref<vehicle::AIDriver> aiController;  // on this object, taken at creation
    engine::Ref<PlayerSpeedDetector> playerDetector;
    engine::Ref<vehicle::VehicleController> playerCar;
    engine::ObjectRef playerTransform;  // the chased car's object
    bool isChasing = false;
    float arrestTimer = 0.0f;           // seconds of game time the arrest conditions have held
    bool isPlayerArrested = false;
    bool isCountingArrest = false;
    engine::Vec3 originalPosition{0.0f};
    engine::Quat originalRotation = engine::identityRotation();

    // Finds the player: the first active speed detector's car, else the first
    // active object tagged "Player", else the first active car that is
    // neither a police car nor a traffic car.
    void FindPlayerByDetector();
    void FindPlayerByOtherMethods();

    // Starts (or restarts) the chase; the pose is where the car returns after
    // an escape. Without a player to chase nothing changes but the pose.
    void StartPursuit(engine::Vec3 startPosition, engine::Quat startRotation);
    void CheckArrestConditions();
    void CheckEscape();
    void ArrestPlayer();
    void PlayerEscaped();
    // The penalty button's action: the fine through the game manager, then
    // the reload. Nothing happens without a game manager.
    void ApplyPenaltyAndReload();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<PoliceAIController>& type);

private:
    void takeAIDriver();
    void chase(const engine::SceneObject& target);
    float distanceToPlayer() const;
};
