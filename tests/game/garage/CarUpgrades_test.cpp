// The three performance upgrades: how a level moves its controller value from
// the car's own value to the ceiling, which stored levels are taken, and that
// the levels really change how the starter car drives.

#include "GarageCarFixture.h"

#include "game/core/PreferenceKeys.h"
#include "game/garage/TX_VehicleUpgrade_Brake.h"
#include "game/garage/TX_VehicleUpgrade_Engine.h"
#include "game/garage/TX_VehicleUpgrade_Handling.h"
#include "game/garage/TX_VehicleUpgrade_UpgradeManager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace garagetest {
namespace {

using vehicle::VehicleController;

// A bare car built in code: a root with a controller carrying the given
// values, and the upgrade manager with its three children.
class BareCarTest : public GarageCarFixture {
protected:
    VehicleController* controller = nullptr;
    TX_VehicleUpgrade_UpgradeManager* manager = nullptr;
    TX_VehicleUpgrade_Engine* engineUpgrade = nullptr;
    TX_VehicleUpgrade_Brake* brakeUpgrade = nullptr;
    TX_VehicleUpgrade_Handling* handlingUpgrade = nullptr;

    void build(float torque, float brakeTorque, float assist) {
        engine::SceneObject& root = engine.createObject("BareCar");
        controller = &root.addComponent<VehicleController>();
        controller->maxEngineTorque = torque;
        controller->brakeTorque = brakeTorque;
        controller->tractionAssistStrength = assist;
        engineUpgrade = &engine.createObject("Engine", &root).addComponent<TX_VehicleUpgrade_Engine>();
        brakeUpgrade = &engine.createObject("Brake", &root).addComponent<TX_VehicleUpgrade_Brake>();
        handlingUpgrade = &engine.createObject("Handling", &root).addComponent<TX_VehicleUpgrade_Handling>();
        manager = &root.addComponent<TX_VehicleUpgrade_UpgradeManager>();
    }
};

TEST_F(BareCarTest, EachLevelAddsAFifthOfTheWayFromTheCarsOwnValueToTheCeiling) {
    build(300.0f, 2000.0f, 0.1f);
    const struct {
        int level;
        float torque, brake;
    } rows[] = {{0, 300, 2000}, {1, 390, 2400}, {2, 480, 2800}, {3, 570, 3200}, {4, 660, 3600}, {5, 750, 4000}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        store().setInt("BareCarEngineLevel", row.level);
        store().setInt("BareCarBrakeLevel", row.level);
        manager->Initialize();
        EXPECT_FLOAT_EQ(controller->maxEngineTorque, row.torque);
        EXPECT_FLOAT_EQ(controller->brakeTorque, row.brake);
    }
}

// A car whose own value is above the ceiling lifts the ceiling on its first
// frame, and from then on every level gives the car's own value.
TEST_F(BareCarTest, ACeilingBelowTheCarsOwnValueRisesToIt) {
    build(300.0f, 2000.0f, 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(handlingUpgrade->maxHandling(), 0.5f);
    for (int level = 1; level <= 5; ++level) {
        manager->UpgradeHandling();
        EXPECT_FLOAT_EQ(controller->tractionAssistStrength, 0.5f) << "level " << level;
    }
    EXPECT_EQ(handlingUpgrade->handlingLevel(), 5);
}

TEST_F(BareCarTest, StoredLevelsAboveFiveAreReplacedAndStoredBackWhileNegativeOnesAreTaken) {
    build(300.0f, 2000.0f, 0.1f);
    const struct {
        int stored;
        int level;  // the level the upgrade then holds and stores
        float torque;
        int warnings;
    } rows[] = {{7, 0, 300, 1}, {-1, -1, 300, 0}, {5, 5, 750, 0}, {6, 5, 750, 1}, {2, 2, 480, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        log.clear();
        store().setInt("BareCarEngineLevel", row.stored);
        manager->Initialize();
        frames(1);
        EXPECT_EQ(manager->engineLevel, row.level);
        EXPECT_EQ(store().getInt("BareCarEngineLevel"), row.level);
        EXPECT_FLOAT_EQ(controller->maxEngineTorque, row.torque);
        EXPECT_EQ(warnings().size(), static_cast<std::size_t>(row.warnings)) << ::testing::PrintToString(warnings());
    }
}

TEST_F(BareCarTest, UpgradingStopsAtFiveButReappliesAndRestoresEveryTime) {
    build(300.0f, 2000.0f, 0.1f);
    for (int i = 0; i < 7; ++i) manager->UpgradeBrake();
    EXPECT_EQ(brakeUpgrade->brakeLevel(), 5);
    controller->brakeTorque = 1234.0f;
    store().deleteKey("BareCarBrakeLevel");
    manager->UpgradeBrake();
    EXPECT_FLOAT_EQ(controller->brakeTorque, 4000.0f);
    EXPECT_EQ(store().getInt("BareCarBrakeLevel", -9), 5);
}

TEST_F(BareCarTest, AManagerMissingAnUpgradeAppliesAndStoresNothing) {
    build(300.0f, 2000.0f, 0.1f);
    manager->brake = nullptr;
    brakeUpgrade->object().setActive(false);  // not gathered again either
    store().setInt("BareCarEngineLevel", 5);
    manager->Initialize();
    EXPECT_FLOAT_EQ(controller->maxEngineTorque, 300.0f);
    EXPECT_EQ(store().getInt("BareCarEngineLevel"), 5);
    EXPECT_THAT(warnings(), ::testing::Contains(::testing::HasSubstr("lacks its Engine, Brake or Handling")));
}

// The garage's applier sits on the car's root and may run before the
// upgrades on the children are created; they still start from the car's value.
TEST_F(BareCarTest, ALevelAppliedBeforeTheUpgradeIsCreatedStartsFromTheCarsOwnValue) {
    engine::SceneObject& root = engine.createObject("BareCar");
    auto& car = root.addComponent<VehicleController>();
    car.maxEngineTorque = 300.0f;
    engine::SceneObject& child = engine.createObject("Engine", &root);
    child.setActive(false);
    auto& upgrade = child.addComponent<TX_VehicleUpgrade_Engine>();
    store().setInt("BareCarEngineLevel", 5);
    upgrade.setEngineLevel(store().getInt("BareCarEngineLevel"));
    upgrade.UpdateStats();
    child.setActive(true);  // created now: the default stays the car's own value
    EXPECT_FLOAT_EQ(upgrade.defEngine(), 300.0f);
    upgrade.setEngineLevel(0);
    upgrade.UpdateStats();
    EXPECT_FLOAT_EQ(car.maxEngineTorque, 300.0f);
}

// ---- The catalogue cars --------------------------------------------------

class CatalogueCarUpgrades : public GarageCarFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(CatalogueCarUpgrades, StoredLevelsApplyOverTheTemplatesOwnValuesAndReapplyingTakesNoNewDefault) {
    const std::string root = std::string(GetParam()) + "(Clone)";
    store().setInt(PreferenceKeys::engineLevel(root), 5);
    store().setInt(PreferenceKeys::brakeLevel(root), 5);
    store().setInt(PreferenceKeys::handlingLevel(root), 5);
    VehicleController& car = spawn(GetParam());
    auto* manager = car.object().getComponentInChildren<TX_VehicleUpgrade_UpgradeManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->engine && manager->brake && manager->handling);
    const float ownTorque = manager->engine->defEngine();
    EXPECT_GT(manager->engine->maxEngine(), ownTorque) << "the ceiling must lie above the car's own torque";
    EXPECT_GT(manager->brake->maxBrake(), manager->brake->defBrake());
    EXPECT_GT(manager->handling->maxHandling(), manager->handling->defHandling());

    for (int application = 0; application < 2; ++application) {
        manager->Initialize();
        EXPECT_FLOAT_EQ(car.maxEngineTorque, manager->engine->maxEngine());
        EXPECT_FLOAT_EQ(manager->engine->defEngine(), ownTorque);
    }
    frames(1);
    EXPECT_EQ(manager->engineLevel, 5);
    EXPECT_EQ(manager->brakeLevel, 5);
    EXPECT_EQ(manager->handlingLevel, 5);
}

INSTANTIATE_TEST_SUITE_P(Templates, CatalogueCarUpgrades, ::testing::Values("DriftCar", "GripCar"));

// ---- Driving: the starter car, level 0 against level 5 ------------------

class UpgradedDriving : public ::testing::Test {
protected:
    // The starter car with every class at the given level, on a track of its own.
    struct Run : GarageCar {
        VehicleController* car = nullptr;

        explicit Run(int level) {
            car = &spawn("DriftCar");
            auto* manager = car->object().getComponentInChildren<TX_VehicleUpgrade_UpgradeManager>();
            for (int i = 0; i < level; ++i) {
                manager->UpgradeEngine();
                manager->UpgradeBrake();
                manager->UpgradeHandling();
            }
        }

        // Game seconds until the speed reaches kmh at full throttle; -1 past 30 s.
        float secondsTo(float kmh) {
            for (int i = 0; i < 1500; ++i) {
                if (car->speed() >= kmh) return static_cast<float>(i) * kStepSeconds;
                car->input = {.throttle = 1.0f};
                frames(1);
            }
            return -1.0f;
        }
        // Metres from kmh to a standstill at full brake.
        float stoppingMetres() {
            const engine::Vec3 start = car->transform().position();
            for (int i = 0; i < 1000 && car->forwardSpeed() > 0.1f; ++i) {
                car->input = {.brake = 1.0f};
                frames(1);
            }
            return engine::distance(start, car->transform().position());
        }
    };
};

TEST_F(UpgradedDriving, LevelFiveAcceleratesAndStopsTheStarterCarSoonerAndAssistsItsTractionMore) {
    Run stock(0), upgraded(5);
    const float stockSprint = stock.secondsTo(100.0f), upgradedSprint = upgraded.secondsTo(100.0f);
    ASSERT_GT(stockSprint, 0.0f);
    ASSERT_GT(upgradedSprint, 0.0f);
    const float stockStop = stock.stoppingMetres(), upgradedStop = upgraded.stoppingMetres();
    RecordProperty("zeroTo100_level0_s", std::to_string(stockSprint));
    RecordProperty("zeroTo100_level5_s", std::to_string(upgradedSprint));
    RecordProperty("hundredTo0_level0_m", std::to_string(stockStop));
    RecordProperty("hundredTo0_level5_m", std::to_string(upgradedStop));
    std::printf("0-100 km/h: %.2f s -> %.2f s; 100-0 km/h: %.1f m -> %.1f m; assist %.2f -> %.2f\n", stockSprint,
                upgradedSprint, stockStop, upgradedStop, stock.car->tractionAssistStrength,
                upgraded.car->tractionAssistStrength);
    // Clearly: level 5 takes the car to what its tyres can pass, the stock
    // car stays below that.
    EXPECT_LT(upgradedSprint, stockSprint - 0.5f);
    EXPECT_LT(upgradedStop, stockStop - 2.5f);
    EXPECT_GT(upgraded.car->tractionAssistStrength, stock.car->tractionAssistStrength + 0.2f);
}

}  // namespace
}  // namespace garagetest
