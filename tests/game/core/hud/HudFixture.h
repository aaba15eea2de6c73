#pragma once
// A gameplay HUD built in code: the canvas object with its manager, the four
// panels and their texts, a race manager that never starts its own race (so
// the clock reads what the test writes) and a drift scorer on an inactive
// object, so that only the test writes its values. Frames last 1/64 s, an
// exact binary fraction.

#include "tests/game/core/GameAssetsFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "game/core/TX_CountAnimation.h"
#include "game/core/TX_GameplayManager.h"
#include "game/core/TX_PlayerManager.h"
#include "game/core/TX_UICanvasManager.h"

#include <string>

namespace hudtest {

inline constexpr float kFrameSeconds = 1.0f / 64.0f;

class HudFixture : public gametest::GameAssetsTest {
protected:
    TX_GameplayManager* race = nullptr;
    TX_PlayerManager* scorer = nullptr;
    TX_UICanvasManager* hud = nullptr;
    engine::SceneObject* hudObject = nullptr;

    HudFixture() : GameAssetsTest("") {
        engine.addScene("Hud");
        engine.loadScene(0);
        frames();  // the load completes in the next frame
        race = &engine.createObject("Race Manager").addComponent<TX_GameplayManager>();
        race->setEnabled(false);  // no race of its own: the test drives the events

        engine::SceneObject& car = engine.createObject("Car");
        car.setActive(false);
        scorer = &car.addComponent<TX_PlayerManager>();

        hudObject = &engine.createObject("HUD");
        hudObject->setActive(false);  // wire the fields before the manager's creation
        hudObject->addComponent<engine::Canvas>();
        hud = &hudObject->addComponent<TX_UICanvasManager>();

        engine::SceneObject& gamePlay = panel("GamePlay", *hudObject);
        hud->gamePlayPanel = &gamePlay;
        hud->currentPoints = &text("CurrentPoints", gamePlay);
        hud->currentCoins = &text("CurrentCoins", gamePlay);
        hud->currentMP = &text("CurrentMP", gamePlay);
        hud->totalDiamonds = &text("TotalDiamonds", gamePlay);
        hud->countDown = &text("CountDown", gamePlay);
        hud->comboSlider = &engine.createObject("ComboSlider", &gamePlay).addComponent<engine::Slider>();
        hud->currentPointsPanel = &panel("CurrentPointsPanel", gamePlay);

        engine::SceneObject& popUp = panel("TotalPointsPanel", gamePlay);
        popUp.setActive(false);
        auto& popUpAnimation = popUp.addComponent<engine::UiAnimator>();
        popUpAnimation.animateScale = true;
        popUpAnimation.keyframes = {{.time = 0.0f, .scale = {0.0f, 0.0f}}, {.time = 0.25f, .scale = {1.0f, 1.0f}}};
        hud->totalPointsPanel = &popUp;
        hud->totalPointsText.push_back(&text("PopUpPoints", popUp));

        engine::SceneObject& gameOver = panel("GameOver", *hudObject);
        hud->gameOverPanel = &gameOver;
        hud->totalPointsText.push_back(&countedText("ResultPoints", gameOver));
        // The coins and metres carry their units, so they cannot count.
        hud->totalAwardText.push_back(&text("ResultCoins", gameOver));
        hud->totalDriftDistanceText.push_back(&text("ResultDistance", gameOver));

        hud->replayPanel = &panel("Replay", *hudObject);
        hud->optionsPanel = &panel("Options", *hudObject);
        hudObject->setActive(true);
    }

    void frames(int count = 1) { engine.runFrames(count, kFrameSeconds); }

    static bool shown(const engine::ObjectRef& object) { return object->activeSelf(); }
    static const std::string& textOf(const engine::Ref<engine::Text>& label) { return label->text; }

    engine::SceneObject& resultLabel(const char* name) {
        return *engine.findObject(std::string("HUD/GameOver/") + name, true);
    }

private:
    engine::SceneObject& panel(const char* name, engine::SceneObject& parent) {
        return engine.createObject(name, &parent);
    }
    engine::Text& text(const char* name, engine::SceneObject& parent) {
        return engine.createObject(name, &parent).addComponent<engine::Text>();
    }
    engine::Text& countedText(const char* name, engine::SceneObject& parent) {
        engine::SceneObject& label = engine.createObject(name, &parent);
        engine::Text& shownText = label.addComponent<engine::Text>();
        label.addComponent<TX_CountAnimation>();
        return shownText;
    }
};

}  // namespace hudtest
