// The interface animator: replay from the start, freezing while disabled,
// and the choice between game time and real time.

#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiAnimator.h"

namespace enginetest {
namespace {

using engine::Vec2;

// A pop-up that fades in from 0 to 1 and slides from x 0 to 100 over one second.
class UiAnimatorTest : public UiFixture {
protected:
    // The declaration order matters: the group and the animator are added to the popup, so it has
    // to exist first.
    engine::SceneObject& popup = box("Popup", canvasObject, {0, 0}, {50, 50});
    engine::CanvasGroup& group = popup.addComponent<engine::CanvasGroup>();
    engine::UiAnimator& animator = addAnimator();

    engine::UiAnimator& addAnimator() {
        auto& a = popup.addComponent<engine::UiAnimator>();
        // Keeps the animator still until a test calls replay, so every test picks its own starting
        // moment.
        a.playOnEnable = false;
        a.animateAlpha = a.animatePosition = a.animateScale = true;
        // Each keyframe gives time, position, scale and alpha.
        a.keyframes = {{1.0f, {100, 0}, {1, 1}, 1.0f}, {0.0f, {0, 0}, {0.5f, 0.5f}, 0.0f}};  // unsorted on purpose
        return a;
    }
    float x() const { return popup.getComponent<engine::RectTransform>()->anchoredPosition.x; }
};

TEST_F(UiAnimatorTest, ReplayStartsOverFromTheFirstMoment) {
    animator.replay();
    // No frame has run yet, so replay itself must apply the first keyframe.
    EXPECT_FLOAT_EQ(group.alpha, 0.0f) << "the first moment shows at once";
    // Halfway between the keyframes every value is the mean of both ends: alpha 0.5, x 50 and
    // scale (0.5 + 1) / 2 = 0.75.
    seconds(0.5f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(x(), 50.0f, 1e-2f);
    EXPECT_NEAR(popup.transform().localScale().x, 0.75f, 1e-3f);

    animator.replay();
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_TRUE(animator.isPlaying());
    // Runs past the end at one second. The values stop exactly on the last keyframe and do not
    // overshoot.
    seconds(1.2f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_FLOAT_EQ(x(), 100.0f);
    EXPECT_FALSE(animator.isPlaying()) << "it ends on the last keyframe";

    animator.replay();
    EXPECT_TRUE(animator.isPlaying()) << "a finished animation replays too";
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

TEST_F(UiAnimatorTest, DisablingFreezesItAndEnablingResumes) {
    animator.replay();
    seconds(0.2f);
    animator.setEnabled(false);
    const float frozen = group.alpha;
    // Half a second passes while disabled and must not count: 0.2 before and 0.2 after give an
    // alpha of 0.4, not 0.9.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(group.alpha, frozen);
    animator.setEnabled(true);
    seconds(0.2f);
    EXPECT_NEAR(group.alpha, 0.4f, 1e-3f);
}

TEST_F(UiAnimatorTest, PlayOnEnableReplaysEachTimeItIsEnabled) {
    animator.playOnEnable = true;
    animator.replay();
    seconds(0.6f);
    animator.setEnabled(false);
    // With playOnEnable set, enabling starts over at zero instead of resuming from 0.6.
    animator.setEnabled(true);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_FLOAT_EQ(animator.time(), 0.0f);
}

TEST_F(UiAnimatorTest, WhilePausedOnlyAnUnscaledAnimatorMoves) {
    struct Case {
        bool unscaledTime;
        float alphaAfterHalfASecond;
    };
    for (const Case c : {Case{false, 0.0f}, Case{true, 0.5f}}) {
        // A time scale of zero stops game time, while seconds still moves real time forward for
        // the unscaled case.
        engine.time().setTimeScale(0.0f);
        animator.unscaledTime = c.unscaledTime;
        // The same animator serves both cases, so it has to be brought back to its first moment.
        animator.replay();
        seconds(0.5f);
        EXPECT_NEAR(group.alpha, c.alphaAfterHalfASecond, 1e-3f) << "unscaled " << c.unscaledTime;
    }
}

TEST_F(UiAnimatorTest, LoopingWrapsAround) {
    animator.loop = true;
    animator.replay();
    seconds(1.5f);
    EXPECT_TRUE(animator.isPlaying());
    // 1.5 seconds wrap to 0.5 in the second round, where alpha is again 0.5.
    EXPECT_NEAR(group.alpha, 0.5f, 1e-2f);
}

TEST_F(UiAnimatorTest, NoKeyframesIsLoggedAndDoesNothing) {
    animator.keyframes.clear();
    // An unusual value, so that any write by the animator would show.
    group.alpha = 0.7f;
    animator.replay();
    seconds(0.1f);
    EXPECT_FALSE(animator.isPlaying());
    EXPECT_FLOAT_EQ(group.alpha, 0.7f);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace enginetest
