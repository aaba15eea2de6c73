// The car and wheel catalogues as the races use them: every catalogue car
// spawns from its row, carries its decal slots, drives a drift run, and is
// tuned apart from the others so that the garage's performance bars tell the
// cars apart; every catalogue wheel fits every car's suspension.

#include "RaceFixture.h"

#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_PlayerCars.h"
#include "game/core/TX_SelectableWheels.h"
#include "vehicle/DriftAutopilot.h"
#include "vehicle/VehicleSpawner.h"
#include "vehicle/WheelChange.h"
#include "vehicle/WheelModel.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace racetest {
namespace {

std::vector<std::string> problemLines(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Warning || line.level == engine::LogLevel::Error) lines.push_back(line.text);
    return lines;
}

// ---- Every row, spawned by the race --------------------------------------------

struct CarCase {
    const char* name;
    int row;
};

class CatalogueCar : public RaceFixture, public ::testing::WithParamInterface<CarCase> {
protected:
    engine::MeshLibrary meshes{engine.assets().directory()};
};

// The decal slots sit just off the body (never buried in it, never floating
// beside it) and stay hidden until a decal is chosen.
TEST_P(CatalogueCar, SpawnsWithHiddenDecalSlotsOnItsBodyAndKeepsADriftRunGoing) {
    engine.preferences().setInt(PreferenceKeys::SelectedPlayerCarIndex.name, GetParam().row);
    startRace({.countDown = 0.0f});
    frames(2);
    vehicle::VehicleController* spawned = car();
    ASSERT_NE(spawned, nullptr);
    const std::string templateName = TX_PlayerCars::Instance()->playerCars[GetParam().row].car->name();
    EXPECT_EQ(spawned->object().name(), templateName + "(Clone)");
    ASSERT_EQ(spawned->wheelColliders().size(), 4u);

    const auto* body = spawned->object().getComponent<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    const engine::MeshData* bodyMesh = meshes.find(body->mesh);
    ASSERT_NE(bodyMesh, nullptr);
    const engine::Vec3 bodyMin = bodyMesh->boundsMin * body->size;
    const engine::Vec3 bodyMax = bodyMesh->boundsMax * body->size;
    for (const char* slotName : {"DecalSlot_Bonnet", "DecalSlot_Left", "DecalSlot_Right"}) {
        SCOPED_TRACE(slotName);
        const engine::SceneObject* slot = spawned->transform().find(slotName);
        ASSERT_NE(slot, nullptr);
        EXPECT_FALSE(slot->activeSelf());
        const auto* quad = slot->getComponent<engine::MeshRenderer>();
        ASSERT_NE(quad, nullptr);
        EXPECT_EQ(quad->mesh, "DecalQuad");
        const engine::Vec3 at = slot->transform().localPosition();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(at[axis], bodyMin[axis] - 0.02f) << "axis " << axis;
            EXPECT_LE(at[axis], bodyMax[axis] + 0.02f) << "axis " << axis;
        }
    }
    const float doorX = spawned->transform().find("DecalSlot_Right")->transform().localPosition().x;
    EXPECT_EQ(spawned->transform().find("DecalSlot_Left")->transform().localPosition().x, -doorX) << "mirrored doors";
    EXPECT_GT(doorX, bodyMax.x - 0.15f) << "on the side of the body, not inside it";

    spawned->object().addComponent<vehicle::DriftAutopilot>();
    float drivenMetres = 0.0f;
    float driftSeconds = 0.0f;
    engine::Vec3 last = spawned->transform().position();
    for (int i = 0; i < static_cast<int>(25.0f / kFrameSeconds); ++i) {
        frames(1);
        drivenMetres += engine::distance(spawned->transform().position(), last);
        last = spawned->transform().position();
        if (spawned->driftingNow()) driftSeconds += kFrameSeconds;
    }
    EXPECT_GT(drivenMetres, 150.0f);
    EXPECT_GT(driftSeconds, 3.0f) << "long enough for a drift to count";
    EXPECT_GT(engine::rotate(spawned->transform().rotation(), {0, 1, 0}).y, 0.9f) << "on its wheels";
    EXPECT_THAT(problemLines(log), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, CatalogueCar,
                         ::testing::Values(CarCase{"DriftCar", 0}, CarCase{"Hatchback", 1}, CarCase{"GripCar", 2},
                                           CarCase{"Pickup", 3}, CarCase{"Muscle", 4}, CarCase{"Supercar", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The catalogue as a whole ---------------------------------------------------

class CatalogueTest : public RaceFixture {
protected:
    CatalogueTest() { startRace(); }

    engine::MeshLibrary meshes{engine.assets().directory()};

    const std::vector<SelectablePlayerCars>& cars() const { return TX_PlayerCars::Instance()->playerCars; }

    vehicle::VehicleController& spawnRow(std::size_t row, engine::Vec3 at) {
        vehicle::VehicleController* spawned = vehicle::VehicleSpawner::spawn(
            engine, *cars()[row].car, at, engine::identityRotation(), vehicle::SpawnOptions{});
        EXPECT_NE(spawned, nullptr);
        return *spawned;
    }
};

// The garage's bars show maximum engine torque over 1000, traction assist
// over 0.6 and brake torque over 5000, clamped: values inside those scales
// and different on every car give every car its own three bars.
TEST_F(CatalogueTest, EveryCarHasItsOwnTorqueAssistAndBrakeWithinTheBarsScales) {
    std::set<float> torques, assists, brakes, masses;
    for (std::size_t row = 0; row < cars().size(); ++row) {
        const vehicle::VehicleController& spawned = spawnRow(row, {10.0f * static_cast<float>(row), 0.0f, 60.0f});
        SCOPED_TRACE(spawned.object().name());
        EXPECT_GT(spawned.maxEngineTorque, 0.0f);
        EXPECT_LE(spawned.maxEngineTorque, 1000.0f);
        EXPECT_GT(spawned.tractionAssistStrength, 0.0f);
        EXPECT_LE(spawned.tractionAssistStrength, 0.6f);
        EXPECT_GT(spawned.brakeTorque, 0.0f);
        EXPECT_LE(spawned.brakeTorque, 5000.0f);
        EXPECT_TRUE(torques.insert(spawned.maxEngineTorque).second) << "torque shared with another car";
        EXPECT_TRUE(assists.insert(spawned.tractionAssistStrength).second) << "assist shared with another car";
        EXPECT_TRUE(brakes.insert(spawned.brakeTorque).second) << "brake shared with another car";
        EXPECT_TRUE(masses.insert(spawned.rigid()->mass).second) << "mass shared with another car";
    }
}

// Six rims that look different (their own mesh and rim colour), each sold.
TEST_F(CatalogueTest, TheWheelCatalogueOffersRimsOfTheirOwnLook) {
    const TX_SelectableWheels* catalogue = TX_SelectableWheels::Instance();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_GE(catalogue->wheels.size(), 6u);
    std::set<std::string> rimMeshes;
    std::set<std::vector<float>> rimColours;
    for (const Wheels& row : catalogue->wheels) {
        ASSERT_NE(row.wheel, nullptr);
        SCOPED_TRACE(row.wheel->name());
        EXPECT_GT(row.price, 0);
        engine::SceneObject* copy = engine.instantiate(*row.wheel, {0, -50, 0}, engine::identityRotation());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy->getComponent<vehicle::WheelModel>(), nullptr);
        auto* rim = copy->getComponent<engine::MeshRenderer>();
        ASSERT_NE(rim, nullptr);
        ASSERT_NE(meshes.find(rim->mesh), nullptr);
        EXPECT_TRUE(rimMeshes.insert(rim->mesh).second);
        const engine::Color colour = rim->material(1).color;
        EXPECT_TRUE(rimColours.insert({colour.r, colour.g, colour.b}).second);
    }
    EXPECT_THAT(problemLines(log), ::testing::IsEmpty());
}

// A wheel fits a car when the change of radius stays within half the
// suspension's travel, and, fitted, the car stands on all four wheels with
// the suspension working (neither on its bump stops nor hanging) and its
// body clear of the ground.
TEST_F(CatalogueTest, EveryCatalogueWheelFitsEveryCatalogueCar) {
    const TX_SelectableWheels* wheels = TX_SelectableWheels::Instance();
    ASSERT_NE(wheels, nullptr);
    struct Fitted {
        engine::Ref<vehicle::VehicleController> car;
        std::string label;
    };
    std::vector<Fitted> fitted;
    for (std::size_t row = 0; row < cars().size(); ++row) {
        for (std::size_t w = 0; w < wheels->wheels.size(); ++w) {
            const engine::Template& wheel = *wheels->wheels[w].wheel;
            vehicle::VehicleController& spawned =
                spawnRow(row, {-150.0f + 8.0f * static_cast<float>(w), 0.5f, -150.0f + 10.0f * static_cast<float>(row)});
            const std::string label = spawned.object().name() + " on " + wheel.name();
            const engine::WheelCollider& stock = *spawned.wheelColliders().front();
            const float stockRadius = stock.radius;
            EXPECT_EQ(vehicle::changeWheels(spawned, wheel, /*applyRadius=*/true), 4) << label;
            EXPECT_LE(std::abs(stock.radius - stockRadius), stock.suspensionDistance / 2.0f) << label;
            fitted.push_back({&spawned, label});
        }
    }
    gameSeconds(3.0f);

    for (const Fitted& f : fitted) {
        SCOPED_TRACE(f.label);
        ASSERT_TRUE(f.car);
        const vehicle::VehicleController& car = *f.car;
        for (const engine::WheelCollider* wheel : car.wheelColliders()) {
            EXPECT_TRUE(wheel->isGrounded());
            EXPECT_GT(wheel->compression(), 0.02f);
            EXPECT_LT(wheel->compression(), wheel->suspensionDistance - 0.02f);
        }
        const auto* box = car.object().getComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const float bodyBottom = car.transform().position().y + box->center.y - box->size.y / 2.0f;
        EXPECT_GT(bodyBottom, 0.05f) << "ground clearance";
    }
}

}  // namespace
}  // namespace racetest
