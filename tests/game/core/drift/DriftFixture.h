#pragma once
// A drift car with its scorer on the test track, inside a race (a race
// manager exists but never starts its own race, so it spawns nothing).
//
// The car can be made to hover: no gravity, no drag, lifted clear of the
// ground, so a body velocity set by the test stays exactly as set. Moving
// sideways (across the car's heading) is what the car reads as a drift, so
// the scorer sees the speed and drifting flag the test chose, through the
// real vehicle controller and physics. Frames last 0.25 s, an exact binary
// fraction, so timer values compare exactly.

#include "tests/vehicle/car/TrackFixture.h"

#include "engine/Engine.h"
#include "engine/physics/RigidBody.h"
#include "game/GameTypes.h"
#include "game/core/TX_GameplayManager.h"
#include "game/core/TX_PlayerManager.h"
#include "game/core/TX_Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace drifttest {

inline constexpr float kFrameSeconds = 0.25f;
inline constexpr float kHoverHeight = 20.0f;

class DriftFixture : public ::testing::Test, public vehicletest::TestTrack {
protected:
    TX_Settings* settings = nullptr;
    engine::SceneObject* raceObject = nullptr;
    vehicle::VehicleController* car = nullptr;
    TX_PlayerManager* scorer = nullptr;

    DriftFixture() {
        registerGameTypes(engine.types());
        settings = TX_Settings::Instance();
        // The scoring rules' worked examples count at one point per multiplier
        // step and second after a 3 s build-up; the game's own rate and
        // build-up are tuned for its economy.
        if (settings != nullptr) {
            settings->driftPointsMP = 1;
            settings->driftTime = 3.0f;
        }
        raceObject = &engine.createObject("Race Manager");
        // Present for the scorer, switched off before its start so it runs no race.
        raceObject->addComponent<TX_GameplayManager>().setEnabled(false);
        car = &spawn("DriftCar");
        scorer = &scorerOn(*car);
    }

    // The scorer the car template carries, or one added now.
    static TX_PlayerManager& scorerOn(vehicle::VehicleController& target) {
        if (auto* carried = target.object().getComponent<TX_PlayerManager>()) return *carried;
        return target.object().addComponent<TX_PlayerManager>();
    }

    void SetUp() override {
        ASSERT_NE(settings, nullptr);
    }

    engine::RigidBody& body() { return *car->rigid(); }

    // Lifts the car clear of the ground and lets one idle frame pass so the
    // scorer's last position is the hover position.
    void hover(engine::Vec3 position = {0.0f, kHoverHeight, 0.0f}) {
        body().useGravity = false;
        body().drag = 0.0f;
        body().setVelocity(engine::Vec3(0.0f));
        body().setAngularVelocity(engine::Vec3(0.0f));
        car->transform().setPositionAndRotation(position, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        frames(1, 0.02f);
    }

    // Sideways at this speed (km/h): the smallest body speed that the
    // controller reads as at least kmh, so 25 reads as exactly 25.
    void slide(float kmh) {
        float metresPerSecond = kmh / engine::kKmhPerMetrePerSecond;
        while (metresPerSecond * engine::kKmhPerMetrePerSecond < kmh) metresPerSecond = std::nextafter(metresPerSecond, kmh);
        body().setVelocity({metresPerSecond, 0.0f, 0.0f});
    }
    void stop() { body().setVelocity(engine::Vec3(0.0f)); }

    void frames(int count, float seconds = kFrameSeconds) { engine.runFrames(count, seconds); }

    float timerLimit() const { return settings->driftTime + 1.5f; }
};

}  // namespace drifttest
