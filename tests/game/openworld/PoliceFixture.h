#pragma once
// The player's drift car on the test track with the game's types, hovering:
// no gravity, no drag, lifted clear of the ground, so a velocity the test
// sets stays as set and the car's speed reads what the test chose, through
// the real vehicle controller and physics. Police controllers can ride on
// the car at a fixed offset, which keeps their distance to the player exact
// while the player moves. Frames last 0.25 s, an exact binary fraction, so
// the arrest timer compares exactly.

#include "tests/vehicle/car/TrackFixture.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/GameTypes.h"
#include "game/openworld/PlayerSpeedDetector.h"
#include "game/openworld/PoliceAIController.h"
#include "game/openworld/PoliceSpeedTrap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace policetest {

inline constexpr float kFrameSeconds = 0.25f;
inline constexpr float kHoverHeight = 20.0f;

class PoliceFixture : public ::testing::Test, public vehicletest::TestTrack {
protected:
    vehicle::VehicleController* player = nullptr;
    PlayerSpeedDetector* detector = nullptr;

    PoliceFixture() {
        registerGameTypes(engine.types());
        nameGameLayers(engine.layers());
        player = &spawn("DriftCar");
        detector = player->object().getComponent<PlayerSpeedDetector>();
        body().useGravity = false;
        body().drag = 0.0f;
        player->transform().setPositionAndRotation({0.0f, kHoverHeight, 0.0f}, engine::identityRotation());
        frames(1);
    }

    void SetUp() override { ASSERT_NE(detector, nullptr) << "the drift car template carries the detector"; }

    engine::RigidBody& body() { return *player->rigid(); }

    // Along +x at the smallest body speed that reads as at least kmh.
    void moveAt(float kmh) {
        float metresPerSecond = kmh / engine::kKmhPerMetrePerSecond;
        while (metresPerSecond * engine::kKmhPerMetrePerSecond < kmh) metresPerSecond = std::nextafter(metresPerSecond, kmh);
        body().setVelocity({metresPerSecond, 0.0f, 0.0f});
    }

    // A police controller (without a car of its own) riding on the player's
    // car, `metres` ahead of it: its distance to the player stays exact.
    PoliceAIController& policeAhead(float metres, const std::string& name = "Police") {
        engine::SceneObject& police = engine.createObject(name, &player->object());
        police.transform().setLocalPosition({0.0f, 0.0f, metres});
        return police.addComponent<PoliceAIController>();
    }

    // A post with a trigger zone far from the car unless placed otherwise.
    PoliceSpeedTrap& post(float speedLimit, std::vector<PoliceAIController*> cars,
                          engine::Vec3 at = {0.0f, 0.0f, 500.0f}, engine::Vec3 zoneSize = {10.0f, 6.0f, 10.0f}) {
        engine::SceneObject& postObject = engine.createObject("Post");
        postObject.transform().setPosition(at);
        auto& zone = postObject.addComponent<engine::BoxCollider>();
        zone.isTrigger = true;
        zone.size = zoneSize;
        auto& trap = postObject.addComponent<PoliceSpeedTrap>();
        trap.speedLimit = speedLimit;
        for (PoliceAIController* car : cars) trap.policeCars.emplace_back(car);
        return trap;
    }

    // A police car from the game's template, standing on the track.
    PoliceAIController& policeCar(engine::Vec3 at) {
        vehicle::VehicleController& car = spawn("PoliceCar", at);
        return *car.object().getComponent<PoliceAIController>();
    }

    void frames(int count, float seconds = kFrameSeconds) { engine.runFrames(count, seconds); }

    std::vector<std::string> logSince(std::size_t first) const {
        const std::vector<std::string> all = log.texts();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end()};
    }
};

}  // namespace policetest
