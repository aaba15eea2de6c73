// What the garage sells reaches the race: a player buys an engine level, a
// colour, a wheel set and a decal on the game's own garage scene, opens a race
// through scene select, and the car the race spawns carries all four; the
// store holds exactly the keys those purchases name.

#include "app/GameEngine.h"
#include "app/scenario/Scenario.h"
#include "app/scenario/ScenarioRunner.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/TX_SelectableWheels.h"
#include "game/garage/TX_ModApplier.h"
#include "game/garage/TX_VehicleUpgrade_Engine.h"
#include "game/garage/TX_VehicleUpgrade_UpgradeManager.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehiclePreferences.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace {

// Buys four upgrades in the garage by script, starts a race and inspects the car that spawns
// there. The JSON steps are parsed into a Scenario, which the ScenarioRunner plays on the game's
// engine. The test then reads that same engine, comparing the car's torque, paint, wheels and
// decal with the purchases and the preference store's keys with a complete list.
constexpr const char* kGarageThenRace = R"json({
    "startScene": 0,
    "steps": [
        {"frames": 2},
        {"click": "Menu/TopBar/Nav/Cars"},
        {"frames": 2},
        {"call": "TX_ModHandler.ChooseClass", "argument": {"ref": "Menu/CarSelect/ModPanel/Panels/Upgrade"}},
        {"click": "Menu/CarSelect/ModPanel/Panels/Upgrade/BuyEngine"},
        {"call": "TX_ModHandler.ChooseClass", "argument": {"ref": "Menu/CarSelect/ModPanel/Panels/Paint"}},
        {"frames": 2},
        {"click": "Menu/CarSelect/ModPanel/Panels/Paint/Red"},
        {"frames": 2},
        {"click": "Menu/CarSelect/ModPanel/Panels/Paint/Red"},
        {"call": "TX_ModHandler.ChooseClass", "argument": {"ref": "Menu/CarSelect/ModPanel/Panels/Wheels"}},
        {"frames": 2},
        {"click": "Menu/CarSelect/ModPanel/Panels/Wheels/Wheel4"},
        {"frames": 2},
        {"click": "Menu/CarSelect/ModPanel/Panels/Wheels/Wheel4"},
        {"call": "TX_ModHandler.ChooseClass", "argument": {"ref": "Menu/CarSelect/ModPanel/Panels/Decals"}},
        {"frames": 2},
        {"click": "Menu/CarSelect/ModPanel/Panels/Decals/Slot0"},
        {"click": "Menu/CarSelect/ModPanel/Panels/Decals/Decal3/Buy"},
        {"frames": 2},
        {"click": "Menu/CarSelect/Select"},
        {"click": "Menu/TopBar/Nav/Race"},
        {"click": "Menu/SceneSelect/Tracks/Gameplay1"},
        {"frames": 3},
        {"expect": {"scene": 1, "active": "DriftCar(Clone)", "is": true}}
    ]})json";

TEST(GarageLooksInARace, TheSpawnedCarCarriesTheBoughtLevelColourWheelAndDecal) {
    // The store starts out empty and lives in memory, so every key found at the end was written
    // during this run.
    std::unique_ptr<engine::Engine> game = app::createGameEngine(engine::makeMemoryPreferenceStore());
    ASSERT_TRUE(game);
    const app::Scenario scenario = app::Scenario::parse(nlohmann::json::parse(kGarageThenRace));
    app::ScenarioRunner runner(*game, scenario);
    const app::ScenarioResult result = runner.run();
    // Stops here if a step failed, as the car may then be missing or lack a purchase. The message
    // shows the detail of the last step that has a result.
    ASSERT_TRUE(result.passed()) << result.steps.back().detail;

    engine::SceneObject* root = game->findObject("DriftCar(Clone)");
    ASSERT_NE(root, nullptr);
    const auto* car = root->getComponent<vehicle::VehicleController>();
    auto* applier = root->getComponent<TX_ModApplier>();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(applier, nullptr);
    engine::PreferenceStore& store = game->preferences();

    // Engine level 1 of 5: a fifth of the way from the car's own torque to its ceiling.
    const TX_VehicleUpgrade_Engine& engineUpgrade = *applier->upgradeManager()->engine.get();
    EXPECT_EQ(engineUpgrade.level(), 1);
    // The step is measured from the car's own torque, not from zero. If the ceiling lay 50 above
    // it, level 1 would add 10.
    EXPECT_NEAR(car->maxEngineTorque,
                engineUpgrade.defEngine() + (engineUpgrade.maxEngine() - engineUpgrade.defEngine()) / 5.0f, 0.01f);

    // The colour is read back from the store, so the test does not repeat the value of the paint
    // button. A missing key would give the default colour here, but the key comparison at the end
    // would catch that.
    const engine::Color red = vehicle::getColor(store, "DriftCar(Clone)BodyColor", {});
    const engine::Color body = root->getComponent<engine::MeshRenderer>()->materials.at(0).color;
    // The material holds the stored colour darkened to seven tenths, so a stored red of 1.0 shows
    // as 0.7.
    EXPECT_FLOAT_EQ(body.r, red.r * 0.7f);
    EXPECT_FLOAT_EQ(body.g, red.g * 0.7f);

    // Index 4 is the set bought with the Wheel4 button and stored as OwnedWheel4. The fitted wheel
    // is a copy, so its name ends in "(Clone)".
    const std::string wheel = TX_SelectableWheels::Instance()->wheels.at(4).wheel->name() + "(Clone)";
    // Each collider is checked by itself, so a car with the new wheel on only some corners fails,
    // and the message names the corner.
    for (const engine::WheelCollider* collider : car->wheelColliders())
        EXPECT_NE(collider->object().transform().find(wheel), nullptr) << collider->object().name();

    // The script's Slot0 is the bonnet, and Decal3 is the one whose texture is decal_logo. The
    // slot object must be active as well as textured, or the decal would not be seen.
    const engine::SceneObject* bonnet = root->transform().find("DecalSlot_Bonnet");
    ASSERT_NE(bonnet, nullptr);
    EXPECT_TRUE(bonnet->activeSelf());
    EXPECT_EQ(bonnet->getComponent<engine::MeshRenderer>()->materials.at(0).texture, "decal_logo");

    // Showing each car applies and stores its colour and levels; the four
    // purchases add their ownership and per-car choice keys, nothing else.
    std::set<std::string> expected = {"Currency",         "DriftCarOwned", "OwnedColor0",
                                      "SelectedLevelIndex", "SelectedPlayerCarIndex",
                                      "OwnedColor1",      "OwnedWheel4",   "DriftCar(Clone)SelectedWheel",
                                      "Decal_3",          "DriftCar(Clone)DecalSlot_Bonnet"};
    // Six cars with four keys each add 24 names to the ten above, 34 in all. Cars that were never
    // bought are included, so a car added to the garage needs its name here too.
    for (const char* car : {"DriftCar", "Hatchback", "GripCar", "Pickup", "Muscle", "Supercar"})
        for (const char* key : {"BodyColor", "EngineLevel", "BrakeLevel", "HandlingLevel"})
            expected.insert(std::string(car) + "(Clone)" + key);
    std::set<std::string> keys;
    // Collecting the keys in a set makes the comparison independent of the order in which the
    // store lists them.
    for (const engine::PreferenceStore::Entry& entry : store.entries()) keys.insert(entry.key);
    // Equality works both ways: a purchase that was not saved fails, and so does any extra key.
    EXPECT_EQ(keys, expected);
}

}  // namespace
