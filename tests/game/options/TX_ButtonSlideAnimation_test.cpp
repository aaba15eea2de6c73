// The slide-in label: off-screen placement, real-time motion while paused,
// the slide sound, chains and the hand-over to a count inside the label.

#include "tests/game/options/WidgetFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/core/TX_CountAnimation.h"
#include "game/options/TX_ButtonSlideAnimation.h"

#include <gtest/gtest.h>

namespace {

using SlideFrom = TX_ButtonSlideAnimation::SlideFrom;

// Labels in these tests are configured first and activated afterwards, so whatever a widget does
// on waking already sees its fields.
class SlideTest : public widgettest::WidgetFixture {
protected:
    TX_ButtonSlideAnimation& slide(const char* name, engine::Vec2 laidOut = {0.0f, 0.0f}) {
        engine::SceneObject& label = element(name, laidOut);
        auto& widget = label.addComponent<TX_ButtonSlideAnimation>();
        label.setActive(true);
        return widget;
    }
    static engine::Vec2 at(const TX_ButtonSlideAnimation& widget) { return widget.getRect->anchoredPosition; }
};

TEST_F(SlideTest, StartsOffScreenOnItsSide) {
    // The label is laid out at {30, 40}. A sideways slide replaces x with 2000 to one side and
    // keeps y at 40; a vertical one replaces y with 500 up or down and keeps x at 30.
    const struct {
        SlideFrom side;
        engine::Vec2 expected;
    } cases[] = {{SlideFrom::Left, {-2000, 40}}, {SlideFrom::Right, {2000, 40}},
                 {SlideFrom::Top, {30, 500}}, {SlideFrom::Buttom, {30, -500}}};
    for (const auto& c : cases) {
        engine::SceneObject& label = element("Label", {30, 40});
        label.addComponent<TX_ButtonSlideAnimation>().slideFrom = c.side;
        label.setActive(true);
        frames(1);
        EXPECT_EQ(label.getComponent<engine::RectTransform>()->anchoredPosition, c.expected)
            << static_cast<int>(c.side);
    }
}

TEST_F(SlideTest, FromTheLeftArrivesAfterFourTenthsOfASecondOfRealTimeWhilePaused) {
    TX_ButtonSlideAnimation& widget = slide("Points");
    frames(1);
    // With the time scale at zero no game time passes, so the arrival below can only come from
    // real time.
    engine.time().setTimeScale(0.0f);
    widget.Animate();
    // Each frame covers about 83.3 units, so 23 frames cover about 1917 and leave x near -83; the
    // 24th closes the gap.
    frames(23);  // 2000 units at 5000 per second: 24 frames of 1/60 s
    EXPECT_LT(at(widget).x, -1.0f);
    ASSERT_TRUE(widget.slidingAudioSource);
    EXPECT_TRUE(widget.slidingAudioSource->isPlaying());
    // Two parents up is the camera: the object between them is the container that the emitter
    // factory puts under its owner.
    EXPECT_EQ(widget.slidingAudioSource->object().transform().parent()->transform().parent(), &mainCamera->object());

    frames(1);
    EXPECT_EQ(at(widget), engine::Vec2(0.0f, 0.0f));
    EXPECT_TRUE(widget.endedAnimation);
    EXPECT_FALSE(widget.enabled());
    // The reference may be empty by now if the emitter is already gone, so it is tested before it
    // is used; a source that is still there but silent passes as well.
    EXPECT_FALSE(widget.slidingAudioSource && widget.slidingAudioSource->isPlaying());
}

TEST_F(SlideTest, AChainedSlideWaitsSilentlyForTheOtherToEnd) {
    TX_ButtonSlideAnimation& first = slide("First");
    engine::SceneObject& secondLabel = element("Second");
    auto& second = secondLabel.addComponent<TX_ButtonSlideAnimation>();
    second.playWhenThisEnds = &first;
    secondLabel.setActive(true);
    frames(1);
    // The second label is started first, on purpose: its start has to be remembered until the
    // first one has ended.
    second.Animate();
    frames(10);
    EXPECT_EQ(at(second).x, -2000.0f);
    EXPECT_FALSE(second.slidingAudioSource);

    first.Animate();
    frames(23);
    EXPECT_EQ(at(second).x, -2000.0f);
    EXPECT_FALSE(second.slidingAudioSource);
    frames(1);  // the first arrives; the second sets off in the same frame
    ASSERT_TRUE(first.endedAnimation);
    EXPECT_GT(at(second).x, -2000.0f);
    // The second label already moved once in the frame of the hand-over, so these 22 bring it to
    // 23 moves, one short of arrival.
    frames(22);
    EXPECT_FALSE(second.endedAnimation);
    frames(1);
    EXPECT_TRUE(second.endedAnimation);
    EXPECT_EQ(at(second).x, 0.0f);
}

TEST_F(SlideTest, ALabelHoldingACountEndsWhenTheCountEnds) {
    engine::SceneObject& label = element("Points");
    auto& widget = label.addComponent<TX_ButtonSlideAnimation>();
    // The count sits on a child of the label, so one broadcast to the label can reach both the
    // slide and the count.
    engine::SceneObject& number = engine.createObject("Value", &label);
    number.addComponent<engine::Text>().text = "2500";
    auto& count = number.addComponent<TX_CountAnimation>();
    label.setActive(true);
    frames(1);
    label.broadcastMessage("Animate");
    label.broadcastMessage("GetNumber");

    // These 24 frames are exactly the slide's length: the label is in place, but it does not
    // report its end while the count is still running.
    frames(24);
    EXPECT_EQ(at(widget).x, 0.0f);
    EXPECT_TRUE(count.actNow);
    EXPECT_FALSE(widget.endedAnimation);
    // 2500 / 15000 is a sixth of a second, which is 10 frames of 1/60 s.
    frames(10);  // 2500 at 15000 per second of real time
    EXPECT_TRUE(count.endedAnimation);
    EXPECT_TRUE(widget.endedAnimation);
    EXPECT_EQ(number.getComponent<engine::Text>()->text, "2500");
}

TEST_F(SlideTest, ActWhenEnabledReplaysOnEveryEnableAndStaysOn) {
    engine::SceneObject& label = element("Banner");
    auto& widget = label.addComponent<TX_ButtonSlideAnimation>();
    // Nothing calls Animate in this test; activation alone has to start the slide, so the flag is
    // set beforehand.
    widget.actWhenEnabled = true;
    label.setActive(true);
    frames(30);
    EXPECT_TRUE(widget.endedAnimation);
    // This differs from a slide started by Animate, which disables its widget on arrival. Here the
    // widget stays enabled and can replay.
    EXPECT_TRUE(widget.enabled());

    label.setActive(false);
    label.setActive(true);
    // No frame has run since the label was switched back on, so the jump off-screen and the
    // cleared end flag belong to the activation itself, not to a later update.
    EXPECT_EQ(at(widget).x, -2000.0f);
    EXPECT_FALSE(widget.endedAnimation);
    frames(30);
    EXPECT_EQ(at(widget).x, 0.0f);
}

}  // namespace
