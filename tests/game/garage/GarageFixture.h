/*
 * Builds a showroom menu in code and drives it at a fixed frame step, so that tests can press its
 * methods and read back widgets, stored preferences and log lines. The constructor installs the
 * modules and registers the component types; openGarage then registers the scene, loads it and
 * runs a frame. The accessors go through the singletons and object paths of that loaded scene, so
 * they are for use after it is open. Preferences that should affect the arrival have to be written
 * before it.
 */
#pragma once
// A garage built in code over the five-car catalogue in fixtures/showroom: a
// free car, a coin car at exactly the start balance (1000), a car with both
// prices (diamond 40), a car whose tuning is at or below zero and a coin car
// one coin above the start balance. The menu controller's buttons are plain
// objects with a text child, and the pop-up service has its three panels.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/TX_InfoDisplayer.h"
#include "game/garage/TX_MainMenuManager.h"
#include "game/garage/TX_ModHandler.h"
#include "vehicle/CustomizationPanel.h"
#include "vehicle/VehicleSceneManager.h"
#include "vehicle/VehicleTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace garagetest {

// A power of two is exact in binary floating point, so summed frame times pick up no rounding
// error.
inline constexpr float kFrameSeconds = 1.0f / 32.0f;
// The balances of a player with nothing stored yet: tests compare against them without writing
// either key first.
inline constexpr int kStartCoins = 1000;
inline constexpr int kStartDiamonds = 10;
// The values are catalogue indices, so their order has to match the showroom catalogue and the
// name list in PurchaseTest. RowCount follows the last row.
enum Row { Free = 0, Coin = 1, Diamond = 2, Dead = 3, Pricy = 4, RowCount = 5 };

// Starts from this header's own path, so the assets are found in the source tree whatever
// directory the test binary lies in.
inline std::string showroomAssets() {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "showroom").string();
}

class GarageFixture : public ::testing::Test {
protected:
    // Declared before the engine, so it is constructed first and destroyed last, and can capture
    // lines logged while the engine starts or shuts down.
    engine::LogCapture log;
    engine::Engine engine{engine::EngineConfig{showroomAssets()}};

    GarageFixture() {
        engine.install<engine::PhysicsWorld>(engine);
        engine.install<engine::AudioSystem>(engine);
        engine::registerEngineModuleTypes(engine.types());
        vehicle::registerVehicleTypes(engine.types());
        registerGameTypes(engine.types());
        nameGameLayers(engine.layers());
        // The counter is static and outlives a test. Left over from an earlier one, it would make
        // a first arrival look like a return and open the car selection panel.
        TX_MainMenuManager::playCount = 0;  // each test starts as a fresh launch
    }

    // A button: an object whose first text child is its label.
    static engine::SceneObject& button(engine::Engine& e, const std::string& name, engine::SceneObject& parent) {
        engine::SceneObject& b = e.createObject(name, &parent);
        // The marker text tells a label that was not written from one that was cleared to an empty
        // string.
        e.createObject("Label", &b).addComponent<engine::Text>().text = "untouched";
        return b;
    }

    int addGarageScene() {
        return engine.addScene("Garage", [](engine::Engine& e) {
            e.createObject("VehicleSceneManager").addComponent<vehicle::VehicleSceneManager>();
            engine::SceneObject& menu = e.createObject("Menu");
            engine::SceneObject& spawn = e.createObject("SpawnPoint");
            spawn.transform().setPosition({0.0f, 0.0f, 4.0f});

            engine::SceneObject& popUps = e.createObject("PopUps");
            auto& displayer = popUps.addComponent<TX_InfoDisplayer>();
            // The pairs hold the addresses of the displayer's fields, so one loop body fills both
            // the panel and its description text.
            for (auto [panel, text] : {std::pair{&displayer.notEnoughMoney, &displayer.notEnoughMoneyDescText},
                                       std::pair{&displayer.reward, &displayer.rewardDescText},
                                       std::pair{&displayer.info, &displayer.infoDescText}}) {
                engine::SceneObject& shown = e.createObject("Panel", &popUps);
                *text = &e.createObject("Description", &shown).addComponent<engine::Text>();
                shown.setActive(false);
                *panel = &shown;
            }

            engine::SceneObject& garage = e.createObject("Garage");
            garage.addComponent<vehicle::CustomizationPanel>();
            garage.addComponent<TX_ModHandler>();
            auto& manager = garage.addComponent<TX_MainMenuManager>();
            manager.spawnPoint = &spawn;
            for (auto [field, name] : {std::pair{&manager.carSelectMenu, "CarSelect"},
                                       std::pair{&manager.sceneSelectMenu, "SceneSelect"},
                                       std::pair{&manager.creditsMenu, "Credits"},
                                       std::pair{&manager.optionsMenu, "Options"},
                                       std::pair{&manager.loadingMenu, "Loading"}}) {
                engine::SceneObject& panel = e.createObject(name, &menu);
                panel.setActive(false);
                *field = &panel;
            }
            manager.currencyText = &e.createObject("Coins", &menu).addComponent<engine::Text>();
            manager.diamondsText = &e.createObject("Diamonds", &menu).addComponent<engine::Text>();
            manager.buyCarButton = &button(e, "BuyCoins", menu);
            manager.buyCarButtonDiamond = &button(e, "BuyDiamonds", menu);
            manager.selectCarButton = &button(e, "Select", menu);
            manager.modCarPanel = &e.createObject("ModPanel", &menu);
            manager.speed = &e.createObject("Speed", &menu).addComponent<engine::Slider>();
            manager.handling = &e.createObject("Handling", &menu).addComponent<engine::Slider>();
            manager.brake = &e.createObject("Brake", &menu).addComponent<engine::Slider>();
            manager.loadingBar = &e.createObject("LoadingBar", &menu).addComponent<engine::Slider>();
        });
    }

    // Loads the garage and runs its first frame (the cars are made and one is shown).
    void openGarage() {
        // A call registers a further scene. A test that comes back to the same garage calls
        // addGarageScene once and reuses the index.
        engine.loadScene(addGarageScene());
        frames(1);
    }

    void frames(int count) { engine.runFrames(count, kFrameSeconds); }

    static TX_MainMenuManager& menu() { return *TX_MainMenuManager::Instance(); }
    engine::SceneObject& object(const std::string& path) const {
        // Hidden panels and buttons are looked up too, so inactive objects have to be included.
        engine::SceneObject* found = engine.findObject(path, /*includeInactive=*/true);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    bool shown(const std::string& path) const { return object(path).activeSelf(); }
    std::string label(const std::string& path) const {
        return object(path + "/Label").getComponent<engine::Text>()->text;
    }
    std::string popUpText() const {
        return TX_InfoDisplayer::Instance()->notEnoughMoneyDescText->text;
    }
    bool popUpShown() const { return TX_InfoDisplayer::Instance()->notEnoughMoney->activeSelf(); }
    engine::PreferenceStore& store() { return engine.preferences(); }
    // Steps forward until the row is on show, relying on SelectNext to wrap, so a row before the
    // current one is reached as well. Rows passed on the way are really shown and leave traces:
    // going from Free to Diamond passes Coin, which writes its price on the coin button. The row
    // must lie in 0 to RowCount - 1, or the loop does not end.
    void showRow(int row) {
        while (menu().selectedPlayerCarIndex != row) menu().SelectNext();
    }
};

}  // namespace garagetest
