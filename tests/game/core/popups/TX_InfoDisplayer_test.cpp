// The garage's pop-up service: which panel a request opens, when the panels
// close, and the close button.

#include "engine/Engine.h"
#include "engine/EntryPoints.h"
#include "engine/Log.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/TX_InfoDisplayer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using InfoType = TX_InfoDisplayer::InfoType;

// A binary fraction, so 3 s of game time is exactly 96 frames.
constexpr float kDisplayerFrameSeconds = 1.0f / 32.0f;
constexpr int kDisplayerFramesPerSecond = 32;

// A purchase's message as the garage words it.
const std::string kMissingCoins = "You have to earn 1250 more coins to buy this car";

// Index of each panel in PopUpCanvas::panels, in InfoType order.
constexpr int kNotEnoughMoney = 0;
constexpr int kReward = 1;
constexpr int kInfo = 2;

// A canvas with the three hidden pop-up panels, each holding its message
// text, and the displayer wired to them.
class PopUpCanvas : public ::testing::Test {
protected:
    // Declared before the engine and so destroyed after it: the capture still exists while the
    // engine shuts down.
    engine::LogCapture log;
    engine::Engine engine;
    std::array<engine::SceneObject*, 3> panels{};
    std::array<engine::Text*, 3> texts{};
    TX_InfoDisplayer* displayer = nullptr;

    void SetUp() override {
        engine::registerEngineModuleTypes(engine.types());
        engine::SceneObject& canvas = engine.createObject("PopUpCanvas");
        canvas.addComponent<engine::Canvas>();
        const std::array<const char*, 3> names{"NotEnoughMoneyPanel", "RewardPanel", "InfoPanel"};
        for (int i = 0; i < 3; ++i) {
            panels[i] = &engine.createObject(names[i], &canvas);
            panels[i]->addComponent<engine::RectTransform>();
            engine::SceneObject& description = engine.createObject("Description", panels[i]);
            description.addComponent<engine::RectTransform>();
            texts[i] = &description.addComponent<engine::Text>();
            // Hidden once its children are built, so every test starts with all three panels
            // closed.
            panels[i]->setActive(false);
        }
        displayer = &canvas.addComponent<TX_InfoDisplayer>();
        displayer->notEnoughMoney = panels[kNotEnoughMoney];
        displayer->reward = panels[kReward];
        displayer->info = panels[kInfo];
        displayer->notEnoughMoneyDescText = texts[kNotEnoughMoney];
        displayer->rewardDescText = texts[kReward];
        displayer->infoDescText = texts[kInfo];
        // Lets the displayer go through its first frame with all its references set, before a test
        // makes a request.
        frames(1);
    }

    void frames(int count) { engine.runFrames(count, kDisplayerFrameSeconds); }

    // The flags come in the order of the panel indices, so they compare directly with a literal
    // such as {false, true, true}.
    std::array<bool, 3> shown() const {
        return {panels[0]->activeSelf(), panels[1]->activeSelf(), panels[2]->activeSelf()};
    }
};

using AllShown = std::array<bool, 3>;
constexpr AllShown kNoneShown{false, false, false};

TEST_F(PopUpCanvas, EachTypeShowsItsOwnPanelAndText) {
    struct Case {
        InfoType type;
        int panel;
    };
    for (const Case& c : {Case{InfoType::NotEnoughMoney, kNotEnoughMoney}, Case{InfoType::Rewarded, kReward},
                          Case{InfoType::Info, kInfo}}) {
        SCOPED_TRACE(c.panel);
        // The previous round leaves its panel open and its text filled. No frame runs in this
        // test, so no timed close can tidy up or interfere between rounds.
        for (int i = 0; i < 3; ++i) {
            panels[i]->setActive(false);
            texts[i]->text.clear();
        }

        displayer->ShowInfo("Not Enough Coins", kMissingCoins, c.type);

        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panels[i]->activeSelf(), i == c.panel) << "panel " << i;
            EXPECT_EQ(texts[i]->text, i == c.panel ? kMissingCoins : "") << "text " << i << "; the title is not shown";
        }
    }
}

TEST_F(PopUpCanvas, EveryRequestClosesAllPanelsThreeSecondsAfterItself) {
    struct Case {
        const char* name;
        bool secondRequestAfterTwoSeconds;
    };
    // In the second case the reward panel opens at 2 s and is hidden at 3 s by the first request's
    // close, after only one second. A new request does not put off a close that is already
    // running.
    for (const Case& c : {Case{"one request", false}, Case{"second request 2 s later", true}}) {
        SCOPED_TRACE(c.name);
        // The request itself leaves other panels alone, but its close hides every panel, including
        // this one.
        panels[kInfo]->setActive(true);  // opened earlier and still open
        displayer->ShowInfo("Not Enough Coins", kMissingCoins, InfoType::NotEnoughMoney);

        frames(2 * kDisplayerFramesPerSecond);
        if (c.secondRequestAfterTwoSeconds) displayer->ShowInfo("Reward", "500 coins", InfoType::Rewarded);
        // 64 + 31 = 95 frames, one short of the 96 that make 3 s.
        frames(kDisplayerFramesPerSecond - 1);
        EXPECT_TRUE(panels[kNotEnoughMoney]->activeSelf()) << "one frame before 3 s";
        EXPECT_EQ(panels[kReward]->activeSelf(), c.secondRequestAfterTwoSeconds);

        frames(1);
        EXPECT_EQ(shown(), kNoneShown) << "3 s after the first request every panel is hidden";

        // The second request's close is due at 5 s, or frame 160. Running to frame 192 also uses
        // it up, so it cannot reach into the next case.
        frames(3 * kDisplayerFramesPerSecond);  // the second request's own close finds nothing open
        EXPECT_EQ(shown(), kNoneShown);
    }
}

TEST_F(PopUpCanvas, CloseIsFrozenWhileTimeStandsStill) {
    displayer->ShowInfo("Not Enough Coins", kMissingCoins, InfoType::NotEnoughMoney);
    engine.time().setTimeScale(0.0f);
    // 320 frames pass, far more than the 96 a close needs, but with a time scale of 0 they add no
    // game time.
    frames(10 * kDisplayerFramesPerSecond);
    EXPECT_TRUE(panels[kNotEnoughMoney]->activeSelf()) << "the close counts game time";

    engine.time().setTimeScale(1.0f);
    // The full 3 s are still to run, because none of the frozen frames counted.
    frames(3 * kDisplayerFramesPerSecond);
    EXPECT_EQ(shown(), kNoneShown);
}

TEST_F(PopUpCanvas, CloseButtonHidesOnlyTheNotEnoughMoneyPanel) {
    // Makes the click action known under its name; it has to come before the invoke below.
    registerGameTypes(engine.types());
    // All three are opened so that the result tells a close of one panel from a close of all.
    for (engine::SceneObject* panel : panels) panel->setActive(true);

    // The close button's configured click action.
    ASSERT_TRUE(engine.entryPoints().invoke("TX_InfoDisplayer.CloseInfo", &displayer->object()));

    EXPECT_EQ(shown(), (AllShown{false, true, true}));
}

TEST_F(PopUpCanvas, UnknownTypeChangesNothing) {
    // Serves as a probe: had the unknown request started a close, this panel would be hidden by
    // the end.
    panels[kInfo]->setActive(true);

    displayer->ShowInfo("Title", "never shown", static_cast<InfoType>(7));
    // 4 s is a second longer than a close takes, so a close started by mistake would have
    // finished.
    frames(4 * kDisplayerFramesPerSecond);

    EXPECT_EQ(shown(), (AllShown{false, false, true})) << "no panel opened and no close started";
    for (const engine::Text* text : texts) EXPECT_EQ(text->text, "");
    EXPECT_TRUE(log.contains("pop-up type 7 is not a known type"));
}

TEST_F(PopUpCanvas, MissingPanelAndTextAreSkippedWithALogLine) {
    displayer->notEnoughMoney = nullptr;
    displayer->notEnoughMoneyDescText = nullptr;
    // An open panel that is still wired, to show that the missing one does not stop the timed
    // close from reaching the rest.
    panels[kReward]->setActive(true);

    displayer->ShowInfo("Not Enough Coins", kMissingCoins, InfoType::NotEnoughMoney);
    // Called directly as well, because the button's path logs its own line for the missing panel,
    // apart from the two lines of the request.
    displayer->CloseInfo();
    EXPECT_TRUE(log.contains("the panel for pop-up type 0 is not set"));
    EXPECT_TRUE(log.contains("the message text for pop-up type 0 is not set"));
    EXPECT_TRUE(log.contains("the not-enough-money panel is not set"));

    frames(3 * kDisplayerFramesPerSecond);
    EXPECT_EQ(shown(), kNoneShown) << "the close still hides the panels that are set";
}

TEST_F(PopUpCanvas, InstanceFollowsTheSceneDisplayer) {
    EXPECT_EQ(TX_InfoDisplayer::Instance(), displayer);

    engine.destroy(displayer->object());
    // The destroyed displayer is gone after the next frame, so the instance is read only then.
    frames(1);
    EXPECT_EQ(TX_InfoDisplayer::Instance(), nullptr);

    auto& next = engine.createObject("NextCanvas").addComponent<TX_InfoDisplayer>();
    EXPECT_EQ(TX_InfoDisplayer::Instance(), &next) << "looked up again once the cached one is gone";
}

}  // namespace
