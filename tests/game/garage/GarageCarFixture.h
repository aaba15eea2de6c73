#pragma once
// A catalogue car of the game's own assets on the test track, in a real
// physics world, with an in-memory preference store and the log captured:
// what the upgrade and looks managers act on. Cars are spawned as the garage
// and the races spawn them ("<template>(Clone)"), so per-car keys are the
// ones the game writes.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/AssetLibrary.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "vehicle/PlayerCarInput.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSpawner.h"
#include "vehicle/VehicleTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace garagetest {

inline constexpr float kStepSeconds = 0.02f;  // one physics step per frame

class GarageCar {
public:
    engine::LogCapture log;
    engine::Engine engine;

    GarageCar() {
        engine.install<engine::PhysicsWorld>(engine);
        engine.install<engine::AudioSystem>(engine);
        engine::registerEngineModuleTypes(engine.types());
        vehicle::registerVehicleTypes(engine.types());
        registerGameTypes(engine.types());
        nameGameLayers(engine.layers());
        engine.addScene("TestTrack");
        engine.loadScene(0);
        frames(1);
    }

    // A car standing on the track, engine running, controllable; the
    // player's controls are switched off so that a test writes the input.
    vehicle::VehicleController& spawn(const std::string& templateName, engine::Vec3 position = {0, 0, 0}) {
        const engine::Template* source = engine.assets().findTemplate(templateName);
        EXPECT_NE(source, nullptr) << templateName;
        vehicle::VehicleController* car = vehicle::VehicleSpawner::spawn(
            engine, *source, position, engine::identityRotation(),
            {.registerAsPlayerVehicle = false, .controllable = true, .engineRunning = true});
        EXPECT_NE(car, nullptr) << templateName;
        if (auto* player = car->object().getComponent<vehicle::PlayerCarInput>()) player->setEnabled(false);
        return *car;
    }

    void frames(int count) { engine.runFrames(count, kStepSeconds); }

    engine::PreferenceStore& store() { return engine.preferences(); }

    std::vector<std::string> warnings() const {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : log.lines())
            if (line.level == engine::LogLevel::Warning) lines.push_back(line.text);
        return lines;
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : log.lines())
            if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
        return lines;
    }
};

class GarageCarFixture : public ::testing::Test, public GarageCar {};

}  // namespace garagetest
