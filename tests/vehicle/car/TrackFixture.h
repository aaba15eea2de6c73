#pragma once
// The test track with a real physics world, and the measuring tools the car
// tests share: spawn a car, drive it with a fixed or speed-holding input, and
// step the engine at the fixed physics step (game time, never wall-clock).

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/AIDriver.h"
#include "vehicle/PlayerCarInput.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSpawner.h"
#include "vehicle/VehicleTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vehicletest {

inline constexpr float kStepSeconds = 0.02f;
inline constexpr float kGravity = 9.81f;

// A world of its own: a test may hold two to compare runs.
class TestTrack {
public:
    engine::LogCapture log;
    engine::Engine engine;

    TestTrack() {
        engine::registerEngineModuleTypes(engine.types());
        vehicle::registerVehicleTypes(engine.types());
        engine.install<engine::PhysicsWorld>(engine);
        engine.addScene("TestTrack");
        engine.loadScene(0);
        frames(1);
    }

    // A car from a template, standing on the track, its engine running and
    // controllable. Its own drivers are switched off unless keepDrivers: the
    // test writes its input.
    vehicle::VehicleController& spawn(const std::string& templateName, engine::Vec3 position = {0, 0, 0},
                                      float yawDegrees = 0.0f, bool keepDrivers = false) {
        const engine::Template* source = engine.assets().findTemplate(templateName);
        EXPECT_NE(source, nullptr) << templateName;
        vehicle::VehicleController* car = vehicle::VehicleSpawner::spawn(
            engine, *source, position, engine::fromEuler({0, yawDegrees, 0}),
            {.registerAsPlayerVehicle = false, .controllable = true, .engineRunning = true});
        EXPECT_NE(car, nullptr) << templateName;
        if (!keepDrivers) {
            if (auto* player = car->object().getComponent<vehicle::PlayerCarInput>()) player->setEnabled(false);
            if (auto* ai = car->object().getComponent<vehicle::AIDriver>()) ai->setEnabled(false);
        }
        return *car;
    }

    // One physics step per frame.
    void frames(int count) { engine.runFrames(count, kStepSeconds); }
    void step() { frames(1); }

    // Steps with the input given each step by drive(), until done() holds or
    // the time runs out. Returns the game seconds driven, or -1 on time-out.
    float driveUntil(vehicle::VehicleController& car, float maxSeconds,
                     const std::function<vehicle::VehicleInput()>& drive, const std::function<bool()>& done) {
        const int maxSteps = static_cast<int>(maxSeconds / kStepSeconds + 0.5f);
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) return static_cast<float>(i) * kStepSeconds;
            car.input = drive();
            step();
        }
        return done() ? maxSeconds : -1.0f;
    }

    float driveUntilSpeed(vehicle::VehicleController& car, float kmh, float maxSeconds = 30.0f) {
        return driveUntil(car, maxSeconds, [] { return vehicle::VehicleInput{.throttle = 1.0f}; },
                          [&] { return car.speed() >= kmh; });
    }

    // A throttle that holds the car near a speed, with a fixed steer.
    static vehicle::VehicleInput holdSpeed(const vehicle::VehicleController& car, float kmh, float steer = 0.0f) {
        const float error = kmh - car.forwardSpeed() * engine::kKmhPerMetrePerSecond;
        return {.throttle = engine::clamp01(error / 5.0f), .brake = 0.0f, .steer = steer};
    }

    static engine::Vec3 position(const vehicle::VehicleController& car) { return car.transform().position(); }
};

class TrackFixture : public ::testing::Test, public TestTrack {};

}  // namespace vehicletest
