#pragma once
// The game's engine, assembled the way the game assembles it (physics world,
// audio system, every layer's types, the game's layer names, the build list
// from the game's assets), with the log captured and an in-memory preference
// store. Race scenes can also be built in code, with the race manager's
// fields chosen per test.
//
// Frames default to 1/32 s: a binary fraction, so sums of game time carry no
// rounding and "the frame that reaches 100 s" is one exact frame.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/animation/KeyframeAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/AssetLibrary.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "game/core/TX_GameplayManager.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"
#include "vehicle/VehicleTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace racetest {

inline constexpr float kFrameSeconds = 1.0f / 32.0f;

// The race manager's authored values for a scene built in code.
struct RaceSetup {
    TX_GameplayManager::GameType gameType = TX_GameplayManager::GameType::CountDown;
    float countDown = 3.0f;
    float targetTime = 100.0f;
    bool record = true;
    bool isNight = false;
    // Extra objects a test adds to the scene, built before the race starts.
    std::function<void(engine::Engine&)> addObjects;
};

class RaceEngine {
public:
    engine::LogCapture log;
    engine::Engine engine;

    RaceEngine() {
        engine::registerEngineModuleTypes(engine.types());
        engine.install<engine::PhysicsWorld>(engine);
        engine.install<engine::AudioSystem>(engine);
        vehicle::registerVehicleTypes(engine.types());
        registerGameTypes(engine.types());
        nameGameLayers(engine.layers());
    }

    // The game's build list (assets/scenes/build-list.json), in order.
    void addGameScenes() {
        std::ifstream in(engine.assets().directory() + "/scenes/build-list.json");
        const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(list.is_array());
        for (const auto& name : list) engine.addScene(name.get<std::string>());
    }

    // A flat race scene: ground, spawn point, an intro flight of countDown
    // seconds, the package's camera rig and scene manager, the race manager.
    int addRaceScene(const std::string& name, const RaceSetup& setup) {
        return engine.addScene(name, [setup](engine::Engine& e) {
            engine::SceneObject& ground = e.createObject("Ground");
            ground.setLayer(e.layers().index("Ground"));
            ground.transform().setPosition({0.0f, -0.5f, 0.0f});
            ground.addComponent<engine::BoxCollider>().size = {400.0f, 1.0f, 400.0f};

            engine::SceneObject& spawnPoint = e.createObject("SpawnPoint");
            spawnPoint.transform().setPosition({5.0f, 0.0f, 10.0f});

            engine::SceneObject& intro = e.createObject("IntroCamera");
            auto flight = std::make_unique<engine::KeyframeAnimation>();
            flight->keyframes = {{0.0f, {0.0f, 8.0f, -20.0f}, {20.0f, 0.0f, 0.0f}},
                                 {3.0f, {5.0f, 2.0f, 4.0f}, {10.0f, 0.0f, 0.0f}}};
            intro.addComponent(std::move(flight));

            engine::SceneObject& rig = e.createObject("Main Camera");
            auto& camera = rig.addComponent<vehicle::VehicleCamera>();
            e.createObject("VehicleSceneManager").addComponent<vehicle::VehicleSceneManager>().setActiveCamera(&camera);

            auto& race = e.createObject("GameplayManager").addComponent<TX_GameplayManager>();
            race.gameType = setup.gameType;
            race.countDown = setup.countDown;
            race.targetTime = setup.targetTime;
            race.record = setup.record;
            race.isNight = setup.isNight;
            race.spawnPoint = &spawnPoint;
            race.introCamera = &intro;
            if (setup.addObjects) setup.addObjects(e);
        });
    }

    void frames(int count, float frameSeconds = kFrameSeconds) { engine.runFrames(count, frameSeconds); }
    void gameSeconds(float seconds) { frames(static_cast<int>(seconds / kFrameSeconds + 0.5f)); }

    static TX_GameplayManager& race() {
        TX_GameplayManager* manager = TX_GameplayManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    static vehicle::VehicleController* car() { return race().currentPlayerCar.get(); }
    vehicle::VehicleCamera* cameraRig() const { return engine.findComponent<vehicle::VehicleCamera>(); }
    engine::SceneObject* introCamera() const { return engine.findObject("IntroCamera", /*includeInactive=*/true); }
};

class RaceFixture : public ::testing::Test, public RaceEngine {
protected:
    // Builds a race scene with these values and runs its first frame (load,
    // start: the car is spawned and the start sequence waits).
    void startRace(const RaceSetup& setup = {}) {
        engine.loadScene(addRaceScene("Race", setup));
        frames(1);
    }
};

}  // namespace racetest
