// The small interface widgets: fade, key confirmation, drag surface, hover
// tooltip, intro-skip toggle, camera-facing label and the rig's field of view.

#include "tests/game/options/WidgetFixture.h"

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Toggle.h"
#include "game/core/PreferenceKeys.h"
#include "game/garage/TX_ShowroomCamera.h"
#include "game/options/TX_SetFOVFromAnim.h"
#include "game/options/TX_TextToCameraRotation.h"
#include "game/options/TX_UIFade.h"
#include "game/options/TX_UIKeyEnter.h"
#include "game/options/TX_UIMobileDrag.h"
#include "game/options/TX_UIShowInfoOnMouseEnter.h"
#include "game/options/TX_UISkipIntro.h"
#include "vehicle/VehiclePreferences.h"

#include <gtest/gtest.h>

namespace {

using widgettest::WidgetFixture;

using FadeTest = WidgetFixture;

// Tries each widget alone in a small scene and reads the result from what it acts on: a group's
// alpha, a click count, an orbit angle, a panel's place, a stored number, a rotation or a field of
// view. Interface elements get their components first and are switched on afterwards, so that a
// widget wakes with its neighbours in place. Time moves only when a test runs frames, which makes
// frame counts and the time scale part of each expectation. Pointer tests feed positions and
// presses through an installed PointerInput.
TEST_F(FadeTest, FadesInOverASecondOfGameTimeAndEndsOpaque) {
    engine::SceneObject& panel = element("Panel");
    auto& group = panel.addComponent<engine::CanvasGroup>();
    panel.addComponent<TX_UIFade>().canvasGroup = &group;
    panel.setActive(true);
    // The first step comes at once, with the last frame's time.
    EXPECT_NEAR(group.alpha, 5 * widgettest::kFrameSeconds, 1e-6f);
    frames(30);
    EXPECT_GT(group.alpha, 0.5f);
    EXPECT_LT(group.alpha, 1.0f);
    frames(32);
    EXPECT_EQ(group.alpha, 1.0f);

    engine.time().setTimeScale(0.0f);
    frames(1);
    panel.setActive(false);  // every enable starts from transparent again
    panel.setActive(true);
    EXPECT_EQ(group.alpha, 0.0f);
}

TEST_F(FadeTest, StaysTransparentWhileTimeStands) {
    engine.time().setTimeScale(0.0f);
    // This frame makes the last frame's time zero. Without it the fade's immediate first step
    // would use the time of a normal frame and lift the alpha above zero.
    frames(1);
    engine::SceneObject& panel = element("Panel");
    auto& group = panel.addComponent<engine::CanvasGroup>();
    panel.addComponent<TX_UIFade>().canvasGroup = &group;
    panel.setActive(true);
    // Twice as many frames as a fade needs at normal speed, so it is the stopped clock that holds
    // the alpha at zero.
    frames(120);
    EXPECT_EQ(group.alpha, 0.0f);
    // The fade is still waiting, not ended: once time runs again it finishes within 62 frames, the
    // same count as 30 + 32 in the test above.
    engine.time().setTimeScale(1.0f);
    frames(62);
    EXPECT_EQ(group.alpha, 1.0f);
}

TEST_F(WidgetFixture, TheNamedInputButtonClicksTheButtonOncePerPress) {
    engine::SceneObject& object = element("Ok");
    auto& button = object.addComponent<engine::Button>();
    button.interactable = false;  // a key press does not ask
    object.addComponent<TX_UIKeyEnter>();
    object.setActive(true);
    int clicks = 0;
    button.addListener([&] { ++clicks; });
    frames(1);

    engine.input().tapButton("Submit");  // down in the next frame, up in the one after
    // Two frames cover the press and the release. The second tap thus starts from a released
    // button, and a total of 2 shows that each press counted once.
    frames(2);
    engine.input().tapButton("Submit");
    frames(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetFixture, DragsOnTheSurfaceOrbitTheShowroomCamera) {
    engine::SceneObject& target = engine.createObject("Stand");
    auto& showroom = mainCamera->object().addComponent<TX_ShowroomCamera>();
    showroom.target = &target;
    showroom.orbitingNow = false;
    showroom.orbitY = 20.0f;
    engine::SceneObject& surface = element("DragArea");
    // As large as the 1280 x 720 screen, so the press and the moves after it all fall on the
    // surface.
    surface.getComponent<engine::RectTransform>()->sizeDelta = {1280, 720};
    surface.addComponent<engine::Image>();
    surface.addComponent<TX_UIMobileDrag>();
    surface.setActive(true);

    engine::PointerState& pointer = engine.install<engine::PointerInput>(engine).pointer();
    pointer.moveTo(600, 300);
    pointer.press();
    pointer.moveTo(650, 300);  // past the drag threshold: the first drag, 50 px right
    // The pointer's y falls from 300 to 280, a change of -20, yet the pitch is expected to grow:
    // the vertical direction is turned round on its way to the camera.
    pointer.moveTo(650, 280);  // 20 px down
    pointer.release();
    frames(1);
    // The 50 px give 50 * 10 * 0.02 = 10, counted from an orbitX of 0. The 20 px give 4, taking
    // orbitY from 20 to 24. The move that passes the threshold counts in full.
    EXPECT_FLOAT_EQ(showroom.orbitX, 50 * 10 * 0.02f);
    EXPECT_FLOAT_EQ(showroom.orbitY, 20.0f + 20 * 10 * 0.02f);  // dragging down raises the pitch
}

TEST_F(WidgetFixture, TheShowroomCameraClampsItsPitchAndWarnsWithoutATarget) {
    // Whole turns come off before the limits apply. 370 becomes 10 and stays, where plain clamping
    // would give 35; -400 becomes -40 and is raised to 5. 20 is already in range, 40 is cut to 35
    // and 0 raised to 5.
    const struct {
        float angle, expected;
    } cases[] = {{370, 10}, {-400, 5}, {20, 20}, {40, 35}, {0, 5}};
    for (const auto& c : cases) EXPECT_EQ(TX_ShowroomCamera::ClampAngle(c.angle, 5, 35), c.expected) << c.angle;

    auto& showroom = mainCamera->object().addComponent<TX_ShowroomCamera>();
    // No target was set, so the first frame makes the component switch itself off and write the
    // warning.
    frames(1);
    EXPECT_FALSE(showroom.enabled());
    ASSERT_FALSE(log.lines().empty());
    // A position of 0 means the line begins with this text; what follows it is left open.
    EXPECT_EQ(log.lines().back().text.find("Camera target not found!"), 0u);
    EXPECT_EQ(log.lines().back().level, engine::LogLevel::Warning);
}

// The three pointers are null until place has run, so each test calls it before anything else.
class TooltipTest : public WidgetFixture {
protected:
    engine::SceneObject* tip = nullptr;
    TX_UIShowInfoOnMouseEnter* hover = nullptr;
    engine::SceneObject* panel = nullptr;

    void place(engine::Vec2 elementPosition) {
        panel = &element("InfoPanel");
        // Switched on deliberately: when the panel is found hidden after the frame below, it was
        // the widget that hid it.
        panel->setActive(true);
        tip = &element("Tip", elementPosition);
        tip->getComponent<engine::RectTransform>()->sizeDelta = {100, 40};
        tip->addComponent<engine::Image>();
        hover = &tip->addComponent<TX_UIShowInfoOnMouseEnter>();
        hover->info = panel;
        tip->setActive(true);
        frames(1);
    }
    engine::Vec2 panelAt() const { return panel->getComponent<engine::RectTransform>()->screenPosition(); }
};

TEST_F(TooltipTest, ShowsWhileHoveredAndFollowsThePointer) {
    // The element is 100 x 40, so it covers x 590 to 690 and y 340 to 380; the pointer goes to its
    // middle and later well outside it.
    place({0, 0});  // centred on the 1280 x 720 screen
    EXPECT_FALSE(panel->activeSelf());
    engine::PointerState& pointer = engine.install<engine::PointerInput>(engine).pointer();
    pointer.moveTo(640, 360);
    frames(1);
    EXPECT_TRUE(panel->activeSelf());
    // The panel's place is read one frame after it appears, once it has had a frame of following
    // the pointer.
    frames(1);
    EXPECT_EQ(panelAt(), engine::Vec2(640 + 135, 360 - 50));
    pointer.moveTo(10, 10);
    frames(1);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(TooltipTest, FlipsLeftOfThePointerForAnElementOffTheLeftOfTheScreen) {
    // The centre lies at 640 - 800 = -160, which puts the corners at x -210 and -110. Only the
    // sideways offset changes sign; the panel stays 50 px below the pointer.
    place({-800, 0});  // every corner at negative x
    EXPECT_EQ(hover->panelPosition({100, 200}), engine::Vec2(100 - 135, 200 - 50));
    tip->getComponent<engine::RectTransform>()->anchoredPosition = {-500, 0};  // partly on screen
    // At -500 the corners are at x 90 and 190, so the same pointer position now gives the
    // right-hand side.
    EXPECT_EQ(hover->panelPosition({100, 200}), engine::Vec2(100 + 135, 200 - 50));
}

TEST_F(WidgetFixture, TheIntroToggleShowsAndStoresTheSkipIntroSwitch) {
    const auto& key = PreferenceKeys::SkipIntro;
    // Stored before the element is switched on, so the toggle can only show it by reading the
    // store.
    vehicle::setBool(store(), key.name, true);
    engine::SceneObject& object = element("SkipIntro");
    auto& toggle = object.addComponent<engine::Toggle>();
    auto& skip = object.addComponent<TX_UISkipIntro>();
    object.setActive(true);
    EXPECT_TRUE(toggle.isOn());

    // Setting the toggle without notice keeps listeners out of it; the write to the store is then
    // the work of the explicit OnClick.
    toggle.setIsOnWithoutNotify(false);
    skip.OnClick();
    // The fallback of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(store().getInt(key.name, -1), 0);
    toggle.setIsOnWithoutNotify(true);
    skip.OnClick();
    EXPECT_EQ(store().getInt(key.name, -1), 1);
}

TEST_F(WidgetFixture, AWorldLabelTurnsWithTheMainCamera) {
    auto& label = engine.createObject("Label").addComponent<TX_TextToCameraRotation>();
    const engine::Quat turned = engine::fromEuler({10, 120, 0});
    mainCamera->transform().setRotation(turned);
    frames(1);
    // For unit quaternions a dot product of 1 means the same rotation; the tolerance takes up
    // rounding.
    EXPECT_NEAR(glm::dot(label.transform().rotation(), turned), 1.0f, 1e-6f);

    engine.destroy(mainCamera->object());
    frames(1);
    // The label still has the old camera's rotation, so it is reset to a different one. If the
    // next frame copied anything, the exact comparison would notice.
    label.transform().setRotation(engine::identityRotation());
    frames(1);  // no main camera: left alone
    EXPECT_EQ(label.transform().rotation(), engine::identityRotation());
}

TEST_F(WidgetFixture, TheRigCameraPassesItsFieldOfViewOnlyToACameraInsideTheRig) {
    engine::SceneObject& rig = engine.createObject("IntroRig");
    // The rig stays off while it is put together, so its cameras and the follower come alive at
    // the same time.
    rig.setActive(false);
    auto& animated = rig.addComponent<engine::Camera>();
    auto& follow = rig.addComponent<TX_SetFOVFromAnim>();
    engine::SceneObject& inner = engine.createObject("Inner", &rig);
    auto& innerCamera = inner.addComponent<engine::Camera>();
    rig.setActive(true);
    animated.fieldOfView = 35.0f;

    follow.targetCamera = mainCamera;  // outside the rig
    frames(1);
    // 60 is the main camera's own value; the 35 of the rig's camera must not reach it, as it is no
    // child of the rig.
    EXPECT_EQ(mainCamera->fieldOfView, 60.0f);
    follow.targetCamera = &innerCamera;
    frames(1);
    EXPECT_EQ(innerCamera.fieldOfView, 35.0f);
}

}  // namespace
