/*
 * Puts a text label with the watching widget into an otherwise empty scene, changes the label's
 * text and checks how the widget reacts frame by frame. The fixture builds the label, lets the
 * caller set the options, activates it and runs past the start-up second; each scene test then
 * writes a new text and steps on. Covered are the red tint for a lower value, its fade when an
 * animation component is present, the position shake, and the number parsing, which needs no
 * scene.
 */
#include "tests/game/core/GameAssetsFixture.h"

#include "engine/animation/KeyframeAnimation.h"
#include "engine/ui/Text.h"
#include "game/core/TX_AnimateTextOnChange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Watched texts past the first second of game time, when changes start to
// count. Frames last 1/64 s.
class AnimateTextTest : public gametest::GameAssetsTest {
protected:
    AnimateTextTest() : GameAssetsTest("") {
        engine.addScene("Text");
        engine.loadScene(0);
        frames(1);
    }

    // A white text holding initialText with the widget, which the caller
    // configures before the widget is created; the start-up second passes.
    template <class Configure>
    TX_AnimateTextOnChange& watch(const std::string& initialText, Configure configure, bool withAnimation = false) {
        engine::SceneObject& label = engine.createObject("Label");
        // Kept inactive while it is put together, so the position, text, colour and options are
        // all in place by the time it is activated.
        label.setActive(false);
        label.transform().setLocalPosition({5.0f, 6.0f, 0.0f});
        auto& text = label.addComponent<engine::Text>();
        text.text = initialText;
        text.color = kWhite;
        if (withAnimation) label.addComponent<engine::KeyframeAnimation>();  // no keys: never playing
        auto& widget = label.addComponent<TX_AnimateTextOnChange>();
        configure(widget);
        label.setActive(true);
        // 80 frames of 1/64 s are 1.25 s, beyond the first second in which a change does not count
        // yet.
        frames(80);
        return widget;
    }
    TX_AnimateTextOnChange& watchForLowerValues(const std::string& initialText, bool withAnimation = false) {
        return watch(initialText, [](TX_AnimateTextOnChange& w) { w.changeColorToRedOnLowerValue = true; },
                     withAnimation);
    }

    void frames(int n) { engine.runFrames(n, 1.0f / 64.0f); }
};

TEST_F(AnimateTextTest, ALowerNumberTurnsRedAndStaysRedWithoutAnAnimation) {
    const struct {
        const char* from;
        const char* to;
        engine::Color expected;
    } cases[] = {{"120", "80", kRed}, {"80", "120", kWhite}, {"80", "80.0", kWhite}, {"5", "ready", kRed}};
    // 80 and 80.0 differ as text but not as numbers, so the label stays white, while a word after
    // 5 counts as a drop. Each round adds a further label to the same scene.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        engine::Text& text = *watchForLowerValues(c.from).text;
        text.text = c.to;
        frames(1);
        EXPECT_EQ(text.color, c.expected);
        frames(64);  // nothing to wait for: the tint is kept
        EXPECT_EQ(text.color, c.expected);
    }
}

TEST_F(AnimateTextTest, AnAnimationAtRestFadesTheTintBackToTheDefaultColour) {
    engine::Text& text = *watchForLowerValues("120", true).text;
    text.text = "80";
    frames(1);
    EXPECT_EQ(text.color, kRed);
    frames(64);
    // Only green and blue are compared, since red and white share a red channel of 1.
    EXPECT_NEAR(text.color.g, 1.0f, 1e-3f);
    EXPECT_NEAR(text.color.b, 1.0f, 1e-3f);
}

TEST_F(AnimateTextTest, AShakeJittersThePositionAndRestoresItAfterDamageTime) {
    auto& widget = watch("1", [](TX_AnimateTextOnChange& w) {
        w.shake = true;
        w.damageTime = 0.125f;  // 8 frames
    });
    const engine::Vec3 rest{5.0f, 6.0f, 0.0f};
    widget.text->text = "2";
    // Two of the shake's 8 frames, so the label is still displaced.
    frames(2);
    const engine::Vec3 jittered = widget.transform().localPosition();
    EXPECT_NE(jittered, rest);
    EXPECT_LE(std::fabs(jittered.x - rest.x), widget.shakeRange / 2.0f);
    // Twelve frames in all, past the 8; the exact comparison demands the resting position itself,
    // not one near it.
    frames(10);
    EXPECT_EQ(widget.transform().localPosition(), rest);
}

TEST(AnimateTextStringToFloat, ReadsSignsSeparatorsAndBlanks) {
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {"2500", 2500.0f},  {" 1,250.5 ", 1250.5f}, {"-80", -80.0f}, {"80-", -80.0f}, {"+3", 3.0f},
        {".5", 0.5f},       {"12.", 12.0f},         {"", -1.0f},     {"abc", -1.0f},  {"13 $", -1.0f},
        {"1.2.3", -1.0f},   {"--1", -1.0f},         {",5", -1.0f},   {"-", -1.0f},    {"1,000,000", 1e6f},
    };
    // -1 is the fallback handed in, and no readable case has that value, so a rejected text cannot
    // pass for a parsed one. A minus may lead or trail, but a leading comma or a second dot
    // rejects the whole text.
    for (const auto& c : cases) EXPECT_EQ(TX_AnimateTextOnChange::StringToFloat(c.text, -1.0f), c.expected) << c.text;
}

}  // namespace
