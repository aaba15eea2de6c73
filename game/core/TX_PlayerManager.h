#pragma once
// The drift scorer on every playable car's root object. In a race it turns the
// car's drifting flag into drift points, a multiplier, coins and a driven
// drift distance, banks a drift once it has died down (OnDriftScoreAchieved)
// and wipes the running drift on a hard hit. In the garage, where no race
// manager exists, scoring stays idle and the component is only the handle on
// the car (CarController).
//
// Drift life: a drift builds up for driftTime seconds of drifting before it
// scores; the timer keeps growing to driftTime + 1.5 s, and once the car stops
// drifting it runs down again: the drift is banked when it falls below
// driftTime, so the grace period is at most 1.5 s.
//
// Money: coins are fractional while a drift runs and become whole when it is
// banked (rounded, halves to even). Coins only accrue in frames whose game
// frame time is above 0, so a paused drift earns nothing.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {
struct Collision;
}

namespace vehicle {
class VehicleController;
}
class TX_ModApplier;
class TX_Settings;

class TX_PlayerManager : public engine::Component {
public:
    // Handler type of OnDriftScoreAchieved: receives the scorer whose drift
    // was just banked.
    using onDriftScoreAchieved = engine::Event<TX_PlayerManager*>::Handler;
    // Raised synchronously from the frame update when a drift is banked.
    static inline engine::Event<TX_PlayerManager*> OnDriftScoreAchieved;

    // ---- Run totals and the running drift -------------------------------
    float totalDriftPoints = 0.0f;    // points of all banked drifts of this run
    float currentDriftPoints = 0.0f;  // points of the running drift
    int currentMP = 2;                // drift multiplier
    float totalDriftCoins = 0.0f;     // coins of banked drifts; always whole
    float currentDriftCoins = 0.0f;   // coins of the running drift, not yet banked
    float totalDriftTime = 0.0f;      // drift timer, seconds, 0 .. driftTime + 1.5
    float totalDriftDistance = 0.0f;  // metres driven while drifting this run
    bool canScore = true;             // the race manager clears it at the finish
    engine::Vec3 lastPosition{0.0f};  // car position at the end of the last scoring frame

    float SubTotalPoints() const { return totalDriftPoints + currentDriftPoints; }
    float SubTotalCoins() const { return totalDriftCoins + currentDriftCoins; }

    // The vehicle controller on this object, looked up on first use; null
    // when the object has none.
    vehicle::VehicleController* CarController() const;
    // The car's modification applier beside this component, looked up on
    // first use; null when the car has none.
    TX_ModApplier* ModApplier() const;

    // Settles the car onto the ground below its first wheel (10 m ray down);
    // without a hit the car stays where it is.
    void CheckGroundGap();

    // The multiplier that floor(points / 1000) = k selects, or `current` when
    // the table has no row for k.
    static int multiplierFor(int k, int current);
    // Impact strength of a contact: the part of the relative velocity along
    // the contact normal, discounted by how closely the normal follows the
    // car's up direction (ground and roof contacts count for nothing).
    static float collisionStrength(const engine::Vec3& normal, const engine::Vec3& carUp,
                                   const engine::Vec3& relativeVelocity);

    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
    // A hard hit wipes the running drift's points and timer; its coins stay.
    void onCollisionEnter(const engine::Collision& collision) override;

private:
    void setUpWheels();
    void addDriftAssister();
    bool raceUnderWay() const;
    void bankDrift();
    void playCrashSound();

    mutable engine::Ref<vehicle::VehicleController> carController_;
    mutable engine::Ref<TX_ModApplier> modApplier_;
    // The scoring rules, fetched once when enabled (the asset lives as long as
    // the engine's library); null when the asset is missing, which idles scoring.
    const TX_Settings* settings_ = nullptr;
};
