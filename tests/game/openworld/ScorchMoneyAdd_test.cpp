// Rewards: the coins paid into the profile, the read-out and the pop-up
// texts, the two sounds, and the two animations on game time.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/TX_API.h"
#include "game/openworld/ScorchMoneyAdd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives a reward component through whole frames of a small scene and checks what it pays, shows,
// plays and animates. The fixture builds the camera, the HUD texts and the component, and runs one
// frame before a test body starts. Tests then call a paying method, step game time with frames()
// or seconds(), and read the texts back through alpha() and height(). The balance comes from
// static calls, so it is compared with its value before the payment, not with a fixed sum.
constexpr float kFrameSeconds = 1.0f / 32.0f;  // a binary fraction: sums of frames carry no rounding

class Reward : public ::testing::Test {
protected:
    // Declared before the engine, so it is constructed first and destroyed last.
    engine::LogCapture log;
    engine::Engine engine;
    engine::AudioClip money;
    engine::AudioClip complete;
    ScorchMoneyAdd* reward = nullptr;
    engine::Text* readOut = nullptr;
    engine::SceneObject* completeText = nullptr;
    engine::SceneObject* popupText = nullptr;
    engine::SceneObject* camera = nullptr;

    Reward() {
        engine.install<engine::AudioSystem>(engine);
        registerGameTypes(engine.types());
        money.length = 0.5f;
        complete.length = 1.2f;
        camera = &engine.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
        engine::SceneObject& canvas = engine.createObject("HUD");
        canvas.addComponent<engine::Canvas>();
        readOut = &label(canvas, "Balance", {100.0f, 700.0f});
        completeText = &label(canvas, "MissionComplete", {640.0f, 400.0f}).object();
        popupText = &label(canvas, "MoneyPopup", {640.0f, 340.0f}).object();
        reward = &engine.createObject("Rewards").addComponent<ScorchMoneyAdd>();
        reward->currencyText = readOut;
        reward->missionCompleteText = completeText;
        reward->moneyPopupText = popupText;
        reward->moneySound = &money;
        reward->missionCompleteSound = &complete;
        // The component does its start-up work in this frame, so the tagged camera and the fields
        // above must be in place before it runs.
        frames(1);
    }

    // With both anchors at the origin, anchoredPosition equals the screen position. The anchor
    // test relies on this when it expects exactly (200, 150).
    engine::Text& label(engine::SceneObject& canvas, const std::string& name, engine::Vec2 at) {
        engine::SceneObject& object = engine.createObject(name, &canvas);
        auto& rect = object.addComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.anchoredPosition = at;
        return object.addComponent<engine::Text>();
    }

    void frames(int count) { engine.runFrames(count, kFrameSeconds); }
    // Rounds to the nearest whole frame, so the time that passes can differ a little from s: 0.45
    // s is 14.4 frames, runs as 14 and lasts 0.4375 s.
    void seconds(float s) { frames(static_cast<int>(s / kFrameSeconds + 0.5f)); }
    // label() adds no CanvasGroup, so a text without one counts as fully opaque.
    static float alpha(const engine::SceneObject* text) {
        const auto* group = text->getComponent<engine::CanvasGroup>();
        return group != nullptr ? group->alpha : 1.0f;
    }
    // The object must have a RectTransform, as those from label() do; the pointer is not checked.
    static float height(const engine::SceneObject* text) {
        return text->getComponent<engine::RectTransform>()->screenPosition().y;
    }
};

TEST_F(Reward, StartHidesBothTextsShowsTheBalanceAndTakesASourceOnTheCamera) {
    EXPECT_FALSE(completeText->activeSelf());
    EXPECT_FALSE(popupText->activeSelf());
    EXPECT_EQ(readOut->text, "$" + std::to_string(TX_API::GetCurrency()));
    ASSERT_NE(camera->getComponent<engine::AudioSource>(), nullptr);
    EXPECT_EQ(reward->audioSource.get(), camera->getComponent<engine::AudioSource>());
    // A blend of 0 is plain 2D sound, so distance does not change the volume.
    EXPECT_EQ(reward->audioSource->spatialBlend(), 0.0f);
    // The message says that an AudioSource was created on the camera; the fixture gave the camera
    // none.
    EXPECT_TRUE(log.contains("Создан AudioSource на камере"));
}

// Negative and zero amounts go through the same path as positive ones, and the minus sign lands
// after the dollar sign, as in "+$-250". No frame runs between the payment and the checks, so the
// read-out and the pop-up text must change inside the call itself.
TEST_F(Reward, AmountsArePaidAndShownAsGiven) {
    struct Case {
        int amount;
        const char* logLine;
        const char* popup;
    };
    const Case cases[] = {{1000, "Выдано $1000!", "+$1000"}, {-250, "Выдано $-250!", "+$-250"}, {0, "Выдано $0!", "+$0"}};
    for (const Case& c : cases) {
        // Read again for each case because the payments add up: the second case starts 1000 above
        // the first, the third 750 above it.
        const int before = TX_API::GetCurrency();
        if (c.amount == 1000) reward->AddMoney();  // the default amount
        else reward->AddMoneyWithAmount(c.amount);
        EXPECT_EQ(TX_API::GetCurrency(), before + c.amount);
        EXPECT_TRUE(log.contains(c.logLine)) << c.logLine;
        EXPECT_EQ(popupText->getComponent<engine::Text>()->text, c.popup);
        EXPECT_EQ(readOut->text, "$" + std::to_string(before + c.amount));
    }
}

TEST_F(Reward, BothSoundsStartTogetherOnTheSourceOrAtTheOriginWhenItIsDisabled) {
    reward->AddMoney();
    EXPECT_TRUE(reward->audioSource->isPlaying());
    EXPECT_TRUE(engine.findObject("One shot audio") == nullptr);

    // With its source disabled the component falls back to separate one-shot objects. The check
    // above has to come first, while none exist yet.
    reward->audioSource->setEnabled(false);
    reward->AddMoney();
    int atOrigin = 0;
    // Both one-shot objects carry the same name, so a search by name could not count them; two are
    // expected, one for each clip.
    for (const engine::SceneObject* object : engine.objects())
        if (object->name() == "One shot audio") {
            ++atOrigin;
            EXPECT_EQ(object->transform().position(), engine::Vec3(0.0f));
            // Unlike the camera's 2D source, these are fully 3D.
            EXPECT_EQ(object->getComponent<engine::AudioSource>()->spatialBlend(), 1.0f);
        }
    EXPECT_EQ(atOrigin, 2);
}

// The steps add up to 14, 46, 110 and 148 frames, or about 0.44, 1.44, 3.44 and 4.63 s. They land
// in the fade-in, the hold, the rise and after the end.
TEST_F(Reward, TheMissionCompleteTextFadesInHoldsThenRisesFortyUnitsFadingOut) {
    const float start = height(completeText);
    reward->AddMoney();
    EXPECT_TRUE(completeText->activeSelf());
    EXPECT_EQ(completeText->getComponent<engine::Text>()->color, (engine::Color{1.0f, 0.8f, 0.0f, 1.0f}));
    seconds(0.45f);
    EXPECT_NEAR(alpha(completeText), 0.5f, 0.05f) << "halfway through the 0.9 s fade-in";
    seconds(1.0f);
    EXPECT_FLOAT_EQ(alpha(completeText), 1.0f) << "holding";
    EXPECT_FLOAT_EQ(height(completeText), start);
    seconds(2.0f);  // 3.45 s: past the hold's end at 2.4 s, about halfway up
    // The rise runs from 2.4 s to about 4.5 s, so at 3.44 s roughly half of the forty units is
    // done; the limits of 10 units and 0.9 leave wide room.
    EXPECT_GT(height(completeText), start + 10.0f);
    EXPECT_LT(alpha(completeText), 0.9f);
    seconds(1.2f);
    EXPECT_FALSE(completeText->activeSelf()) << "gone after about 4.5 s";
    // An animation that runs to its end hides the text and puts its transparency back to 1,
    // whereas HideAllEffects leaves it where it was.
    EXPECT_FLOAT_EQ(alpha(completeText), 1.0f);
}

TEST_F(Reward, TheMoneyPopupRisesSixtyUnitsWithoutAHold) {
    const float start = height(popupText);
    reward->AddMoney();
    EXPECT_EQ(popupText->getComponent<engine::Text>()->color, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    seconds(0.5f + kFrameSeconds);
    // Just past the fade-in: t carries on from 0.5 s, so about 0.8 opaque
    // and 12 up (the first step counts the frame of the reward itself).
    EXPECT_NEAR(alpha(popupText), 0.8f, 0.05f);
    EXPECT_NEAR(height(popupText), start + 12.0f, 2.5f);
    // 61 more frames bring the total to 78, about 2.44 s, when the pop-up is still active and
    // within a unit of its full height. The six frames after that carry it past its end.
    seconds(1.9f);
    EXPECT_NEAR(height(popupText), start + 60.0f, 1.0f);
    seconds(0.2f);
    EXPECT_FALSE(popupText->activeSelf());
}

TEST_F(Reward, AnimationsStandStillAtTimeScaleZero) {
    reward->AddMoney();
    // Runs 70 frames, about 2.19 s, which lies inside the mission text's hold from 0.9 s to 2.4 s.
    seconds(2.2f);  // the mission text holding, the pop-up nearly done
    const float completeAlpha = alpha(completeText), completeHeight = height(completeText);
    const float popupAlpha = alpha(popupText), popupHeight = height(popupText);
    engine.time().setTimeScale(0.0f);
    // Frames still run here, 320 of them, but at scale 0 game time stands still, so exact equality
    // can be asked for.
    seconds(10.0f);
    EXPECT_EQ(alpha(completeText), completeAlpha);
    EXPECT_EQ(height(completeText), completeHeight);
    EXPECT_EQ(alpha(popupText), popupAlpha);
    EXPECT_EQ(height(popupText), popupHeight);
    EXPECT_TRUE(completeText->activeSelf());
    EXPECT_TRUE(popupText->activeSelf());
    engine.time().setTimeScale(1.0f);
    // Brings the game time to about 4.69 s, past the end of the longer animation, which shows that
    // both resume rather than stay frozen.
    seconds(2.5f);
    EXPECT_FALSE(completeText->activeSelf());
    EXPECT_FALSE(popupText->activeSelf());
}

TEST_F(Reward, AnchorsPlaceTheTextsBeforeTheyAnimate) {
    engine::SceneObject& anchor = engine.createObject("Anchor", engine.findObject("HUD"));
    auto& rect = anchor.addComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = {200.0f, 150.0f};
    // Set after the start-up frame, so the component has to look at its anchors when the reward is
    // paid. The positions are checked before another frame runs, when the pop-up has not begun to
    // rise.
    reward->missionCompleteAnchor = &anchor;
    reward->moneyPopupAnchor = &anchor;
    reward->AddMoney();
    EXPECT_EQ(completeText->getComponent<engine::RectTransform>()->screenPosition(), (engine::Vec2{200.0f, 150.0f}));
    EXPECT_EQ(popupText->getComponent<engine::RectTransform>()->screenPosition(), (engine::Vec2{200.0f, 150.0f}));
}

TEST_F(Reward, CoinsArePaidWhateverIsMissing) {
    struct Case {
        const char* name;
        void (*remove)(ScorchMoneyAdd&);
        // A null entry only skips the log check; it does not assert that nothing was logged.
        const char* warning;  // null: none
    };
    const Case cases[] = {
        {"texts", [](ScorchMoneyAdd& r) { r.missionCompleteText = nullptr; r.moneyPopupText = nullptr; }, nullptr},
        {"read-out", [](ScorchMoneyAdd& r) { r.currencyText = nullptr; }, nullptr},
        {"money clip", [](ScorchMoneyAdd& r) { r.moneySound = nullptr; }, "Звук денег не назначен!"},
        {"mission clip", [](ScorchMoneyAdd& r) { r.missionCompleteSound = nullptr; }, "Звук миссии не назначен!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& object = engine.createObject(std::string("Rewards without ") + c.name);
        ScorchMoneyAdd& partial = object.addComponent<ScorchMoneyAdd>();
        partial.currencyText = readOut;
        partial.missionCompleteText = completeText;
        partial.moneyPopupText = popupText;
        partial.moneySound = &money;
        partial.missionCompleteSound = &complete;
        c.remove(partial);
        // The part is already gone when this start-up frame runs, so start-up has to cope with the
        // gap as well as the payment.
        frames(1);
        const int before = TX_API::GetCurrency();
        partial.AddMoneyWithAmount(300);
        EXPECT_EQ(TX_API::GetCurrency(), before + 300);
        if (c.warning != nullptr) {
            EXPECT_TRUE(log.contains(c.warning));
        }
        // The cases share the fixture's two texts, so both animations are run out, past 4.5 s,
        // before the component is destroyed and the next one takes over.
        seconds(5.0f);
        engine.destroy(object);
    }
}

TEST_F(Reward, HideAllEffectsHidesTheTextsAndStopsTheAnimations) {
    reward->AddMoney();
    seconds(0.3f);
    reward->HideAllEffects();
    // Taken after hiding, about 0.31 s into the 0.9 s fade-in, so a fade still running would
    // change it during the next second.
    const float left = alpha(completeText);
    EXPECT_FALSE(completeText->activeSelf());
    EXPECT_FALSE(popupText->activeSelf());
    seconds(1.0f);
    EXPECT_EQ(alpha(completeText), left) << "the transparency stays where it was";
}

}  // namespace
