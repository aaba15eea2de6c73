#pragma once
// The test track with the game's types and a player's drift car, the vehicle
// package's camera rig and scene manager, and a CarMemoryManager lending the
// game's mission cars. Frames are one physics step (0.02 s) long. The
// manager's start-up sequence has run when the fixture is made: the drift
// car is current and saved.

#include "tests/vehicle/car/TrackFixture.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/AssetLibrary.h"
#include "game/GameTypes.h"
#include "game/openworld/CarMemoryManager.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace missiontest {

class MissionFixture : public ::testing::Test, public vehicletest::TestTrack {
protected:
    vehicle::VehicleController* player = nullptr;
    vehicle::VehicleCamera* camera = nullptr;
    vehicle::VehicleSceneManager* sceneManager = nullptr;
    CarMemoryManager* manager = nullptr;

    explicit MissionFixture(std::vector<std::pair<std::string, std::string>> missions = {{"DeliveryVan", "van"},
                                                                                          {"Taxi", "taxi"}}) {
        engine.install<engine::AudioSystem>(engine);
        registerGameTypes(engine.types());
        nameGameLayers(engine.layers());
        camera = &engine.createObject("Main Camera").addComponent<vehicle::VehicleCamera>();
        sceneManager = &engine.createObject("VehicleSceneManager").addComponent<vehicle::VehicleSceneManager>();
        player = &spawn("DriftCar", {0.0f, 0.0f, 0.0f});
        manager = &engine.createObject("CarMemoryManager").addComponent<CarMemoryManager>();
        for (const auto& [templateName, id] : missions) addMission(templateName, id);
        frames(2);
    }

    // A row lending templateName (none for an empty name) at a pose of its own.
    void addMission(const std::string& templateName, const std::string& id) {
        MissionCarData row;
        row.carPrefab = templateName.empty() ? nullptr : engine.assets().findTemplate(templateName);
        row.missionId = id;
        row.spawnPosition = {30.0f + 10.0f * static_cast<float>(manager->missionCars.size()), 0.0f, 40.0f};
        row.spawnRotation = engine::fromEuler({0.0f, 90.0f, 0.0f});
        manager->missionCars.push_back(row);
    }

    std::vector<vehicle::VehicleController*> liveCars() const {
        return engine.findComponents<vehicle::VehicleController>(/*includeInactive=*/true);
    }
    std::vector<std::string> logSince(std::size_t first) const {
        const std::vector<std::string> all = log.texts();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end()};
    }
};

}  // namespace missiontest
