/*
 * Scores a car's drifting frame by frame and reacts to its crashes. Creation prepares the wheels
 * and adds a child collider; enabling fetches the settings and settles the car on the ground. From
 * then on onFrame drives everything from one timer: it rises while drifting and falls otherwise,
 * points and coins grow once it reaches driftTime, and bankDrift moves them to the totals when it
 * drops below again. onCollisionEnter shares that timer and the running points, and clears both on
 * a hard hit.
 */
#include "game/core/TX_PlayerManager.h"

#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/TX_GameplayManager.h"
#include "game/core/TX_Settings.h"
#include "game/garage/TX_ModApplier.h"
#include "game/options/TX_CreateAudioSource.h"
#include "vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kDriftingMinimumSpeed = 25.0f;   // km/h; exactly this counts
constexpr float kDriftTimerHeadroom = 1.5f;      // seconds the timer may stand above driftTime
constexpr float kPointsPerMultiplierStep = 1000.0f;
constexpr float kWheelForceAppPointDistance = 0.15f;  // metres above the contact point
constexpr float kGroundRayLength = 10.0f;             // metres
constexpr float kNegligibleVelocity = 0.00001f;       // m/s
constexpr int kCrashSoundMinimumPoints = 10;          // a drift must have more to play the sound
constexpr float kCrashSoundVolume = 0.75f;

const char* const kDriftAssisterName = "Drift Assister";
const char* const kDriftAssisterLayer = "TX_DriftAssister";
const engine::Vec3 kDriftAssisterPosition{0.0f, 0.5f, 1.5f};
const engine::Vec3 kDriftAssisterSize{2.0f, 0.5f, 0.5f};

// Money rounding: the nearest integer, halves to the even neighbour, in
// double precision and independent of the floating-point environment.
double roundHalfToEven(double value) {
    // std::round takes halves away from zero, so exact halves are handled separately by rounding
    // half the value and doubling it: 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75)
    // = 4.
    if (std::abs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

}  // namespace

vehicle::VehicleController* TX_PlayerManager::CarController() const {
    // An empty result is not remembered as final: the lookup runs again on each call until a
    // controller is found.
    if (!carController_) carController_ = object().getComponent<vehicle::VehicleController>();
    return carController_.get();
}

TX_ModApplier* TX_PlayerManager::ModApplier() const {
    if (!modApplier_) modApplier_ = object().getComponent<TX_ModApplier>();
    return modApplier_.get();
}

// Rows missing from the table hold the multiplier already reached: at 2,500 points k is 2, so the
// 3 gained at k = 1 stays until k = 3 gives 4. Row 0 is what brings it back to 2 after a drift is
// banked or wiped.
int TX_PlayerManager::multiplierFor(int k, int current) {
    switch (k) {
        case 0: return 2;
        case 1: return 3;
        case 3: return 4;
        case 5: return 5;
        case 10: return 6;
        case 20: return 10;
        default: return current;
    }
}

float TX_PlayerManager::collisionStrength(const engine::Vec3& normal, const engine::Vec3& carUp,
                                          const engine::Vec3& relativeVelocity) {
    // For unit vectors the factor is 1 for a wall at right angles to the car's up and 0 for flat
    // ground. A 10 m/s head-on wall hit gives 10, while the same speed along a normal whose dot
    // product with up is 0.6 gives 4.
    const engine::Vec3 scaled = relativeVelocity * (1.0f - std::abs(glm::dot(carUp, normal)));
    const float scaledLength = glm::length(scaled);
    const float normalLength = glm::length(normal);
    // Also keeps the division below away from zero when the scaled velocity or the normal has no
    // length.
    if (scaledLength <= kNegligibleVelocity || normalLength == 0.0f) return 0.0f;
    const float cosine = glm::dot(normal, scaled) / (normalLength * scaledLength);
    return scaledLength * std::abs(cosine);
}

void TX_PlayerManager::onCreate() {
    setUpWheels();
    addDriftAssister();
}

void TX_PlayerManager::setUpWheels() {
    vehicle::VehicleController* car = CarController();
    if (car == nullptr) {
        engine::Log::warning("Drift scorer on \"" + object().name() + "\" has no vehicle controller");
        return;
    }
    for (engine::WheelCollider* wheel : car->wheelColliders()) wheel->forceAppPointDistance = kWheelForceAppPointDistance;
}

void TX_PlayerManager::addDriftAssister() {
    engine::SceneObject& assister = engine().createObject(kDriftAssisterName, &object());
    const int layer = engine().layers().index(kDriftAssisterLayer);
    // A negative index means the layer name is unknown; the assister is still built, on the layer
    // it was created with.
    if (layer >= 0) {
        assister.setLayer(layer);
    } else {
        engine::Log::warning(std::string("No layer named \"") + kDriftAssisterLayer + "\"; the drift assister stays on " +
                             engine().layers().name(assister.layer()));
    }
    assister.transform().setLocalPosition(kDriftAssisterPosition);
    assister.transform().setLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Sized before it is attached: the shape is read when the collider is enabled.
    auto box = std::make_unique<engine::BoxCollider>();
    box->size = kDriftAssisterSize;
    assister.addComponent(std::move(box));
}

void TX_PlayerManager::onEnable() {
    // Fetched before any scoring can run, because onFrame and onCollisionEnter both return early
    // while settings_ is null.
    settings_ = TX_Settings::Instance();
    lastPosition = transform().position();
    CheckGroundGap();
}

void TX_PlayerManager::CheckGroundGap() {
    // Inactive children count: while a car is being instantiated its wheels
    // are not yet active when this runs.
    auto* wheel = object().getComponentInChildren<engine::WheelCollider>(true);
    engine::PhysicsWorld* physics = engine().find<engine::PhysicsWorld>();
    if (wheel == nullptr || physics == nullptr) return;

    const engine::Vec3 carPosition = transform().position();
    const engine::Vec3 wheelPosition = wheel->transform().position();
    engine::RaycastHit hit;
    if (!physics->raycast(wheelPosition, engine::Vec3(0.0f, -1.0f, 0.0f), kGroundRayLength, hit)) return;

    // Stacks the car's height over the wheel, the wheel radius and half the suspension travel on
    // the ground point. With ground at 0, the car 0.3 above the wheel, radius 0.35 and travel 0.2,
    // the car is placed at 0.75.
    const float height = hit.point.y + std::abs(carPosition.y - wheelPosition.y) + wheel->radius +
                         wheel->suspensionDistance * 0.5f;
    transform().setPosition({carPosition.x, height, carPosition.z});
}

bool TX_PlayerManager::raceUnderWay() const {
    const vehicle::VehicleController* car = CarController();
    return car != nullptr && car->canControl && TX_GameplayManager::Instance() != nullptr;
}

void TX_PlayerManager::onFrame() {
    if (!raceUnderWay()) return;
    const TX_Settings* settings = settings_;
    if (settings == nullptr) return;
    const vehicle::VehicleController& car = *CarController();

    const float frameSeconds = engine().time().deltaTime();
    const engine::Vec3 position = transform().position();
    // Clearing canScore only stops the build-up: the timer below still runs down and can bank the
    // drift while the car stays controllable.
    const bool drifting = canScore && car.speed() >= kDriftingMinimumSpeed && car.driftingNow();

    if (drifting) {
        totalDriftTime += frameSeconds;
        if (totalDriftTime >= settings->driftTime) {
            // Uses the multiplier set at the end of the previous scoring frame. With currentMP 3
            // and driftPointsMP 100, a 0.02 s frame adds 6 points.
            currentDriftPoints += frameSeconds * static_cast<float>(currentMP * settings->driftPointsMP);
            // Coins grow by the running total, not by this frame's points; a
            // paused frame (no game time) earns none.
            if (frameSeconds > 0.0f) currentDriftCoins += currentDriftPoints / kPointsPerMultiplierStep;
        }
        totalDriftDistance += glm::distance(lastPosition, position);
    } else {
        totalDriftTime -= frameSeconds;
    }
    // The cap limits the grace period and the floor keeps idle driving from building up a debt.
    // With driftTime 2 the timer stays within 0 to 3.5.
    totalDriftTime = std::clamp(totalDriftTime, 0.0f, settings->driftTime + kDriftTimerHeadroom);

    // The points check keeps a drift too short to score from being banked, and stops a second
    // banking on later frames, since bankDrift zeroes the points.
    if (currentDriftPoints > 0.0f && totalDriftTime < settings->driftTime) bankDrift();

    // Runs after banking, so a drift banked in this frame already drops the multiplier to 2 for
    // the next one.
    const int k = static_cast<int>(std::floor(currentDriftPoints / kPointsPerMultiplierStep));
    currentMP = multiplierFor(k, currentMP);
    lastPosition = position;
}

void TX_PlayerManager::bankDrift() {
    totalDriftPoints += currentDriftPoints;
    currentDriftPoints = 0.0f;
    // Rounded once per drift, so the total stays whole: 12.5 running coins add 12, and 13.5 add
    // 14.
    totalDriftCoins += static_cast<float>(roundHalfToEven(static_cast<double>(currentDriftCoins)));
    currentDriftCoins = 0.0f;
    // Raised last, so handlers see the new totals with the running points and coins already at
    // zero.
    OnDriftScoreAchieved.raise(this);
}

void TX_PlayerManager::onCollisionEnter(const engine::Collision& collision) {
    const TX_Settings* settings = settings_;
    if (settings == nullptr || !settings->resetDriftPointsAfterCollision) return;
    if (collision.contactCount == 0) return;

    // Only the first contact is judged, which is why an empty contact list is turned away above. A
    // strength equal to minimumCollision still counts as a hit.
    const float strength =
        collisionStrength(collision.contacts[0].normal, transform().up(), collision.relativeVelocity);
    if (strength < settings->minimumCollision) return;
    if (collision.object != nullptr && settings->ignoreLayers.contains(collision.object->layer())) return;

    // The sound depends on the points about to be lost, so it must be decided before they are
    // cleared.
    if (currentDriftPoints > static_cast<float>(kCrashSoundMinimumPoints)) playCrashSound();
    // With the timer at zero, the next drift has to build up for the full driftTime before it
    // scores. With the points at zero too, onFrame finds nothing to bank.
    totalDriftTime = 0.0f;
    currentDriftPoints = 0.0f;
}

void TX_PlayerManager::playCrashSound() {
    const TX_Settings* settings = settings_;
    if (settings == nullptr) return;
    const std::vector<engine::AudioClip*>& clips = settings->crashedAudioClips;
    // Must come before the pick, which would have no valid index into an empty list.
    if (clips.empty()) {
        engine::Log::warning("No crash sound to play: TX_Settings lists no crashedAudioClips");
        return;
    }
    const int pick = engine().random().range(0, static_cast<int>(clips.size()));
    const engine::AudioClip* clip = clips[static_cast<std::size_t>(pick)];
    TX_CreateAudioSource::NewAudioSource(&object(), "Crashed SFX", 0.0f, 0.0f, kCrashSoundVolume, clip, false, true,
                                         true);
}
