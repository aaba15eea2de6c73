// The on-screen controls template driven through the interface pointer: the
// scheme setting picks the panel, and pedals, wheel, joystick and tilt write
// the input axes and buttons the player car reads.

#include "VehicleFixture.h"

#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "vehicle/ControlScheme.h"

#include <initializer_list>
#include <string>

namespace vehicletest {
namespace {

using engine::Vec2;
using vehicle::ControlScheme;

// Plays the part of a finger on the screen: the helpers move and press a simulated pointer, step a
// frame, and the tests read the resulting axes and buttons from the engine's input. SetUp
// instantiates the controls template, and use() selects a scheme through the preference store and
// gives the template a frame to change panels. Positions come from the screen rectangles of named
// parts, so the tests follow the template's layout but depend on its object names.
class OnScreenControlsTest : public VehicleFixture {
protected:
    vehicle::ControlSchemeSetting setting{engine.preferences()};
    engine::PointerState& pointer = engine.install<engine::PointerInput>(engine).pointer();
    engine::SceneObject* controls = nullptr;

    void SetUp() override {
        controls = engine.instantiate("OnScreenControls", {0, 0, 0}, engine::identityRotation());
        ASSERT_NE(controls, nullptr);
    }

    void use(ControlScheme scheme) {
        setting.select(scheme);
        frames(1);
    }
    // The path is relative to the template's root. Hidden panels have to be found as well, because
    // the panel test reads the active flag of those that are switched off.
    engine::SceneObject& part(const std::string& path) {
        engine::SceneObject* found = engine.findObject("OnScreenControls(Clone)/" + path, true);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    Vec2 centreOf(const std::string& path) {
        return part(path).getComponent<engine::RectTransform>()->screenRect().center();
    }
    // The pointer moves before it is pressed, so the press begins on the target and not where the
    // last drag ended.
    void pressAt(Vec2 point) {
        pointer.moveTo(point);
        pointer.press();
        frames(1);
    }
    void dragTo(Vec2 point) {
        pointer.moveTo(point);
        frames(1);
    }
    void release() {
        pointer.release();
        frames(1);
    }
    float axis(const char* name) { return engine.input().axis(name); }
};

TEST_F(OnScreenControlsTest, TheSettingShowsOnePanelOrNone) {
    struct Case {
        bool mobileControls;
        ControlScheme scheme;
        const char* shown;  // null: none
    };
    const Case cases[] = {
        {true, ControlScheme::TouchButtons, "TouchButtons"}, {true, ControlScheme::Tilt, "Tilt"},
        {true, ControlScheme::SteeringWheel, "SteeringWheel"}, {true, ControlScheme::Joystick, "Joystick"},
        {false, ControlScheme::Joystick, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vehicle::controlSchemeName(c.scheme));
        setting.setMobileControlsEnabled(c.mobileControls);
        use(c.scheme);
        // All four panels are checked in every case, so a second panel left showing fails too.
        // With mobile controls off, none may show even though a scheme is still selected.
        for (const char* panel : {"TouchButtons", "Tilt", "SteeringWheel", "Joystick"})
            EXPECT_EQ(part(panel).activeSelf(), c.shown != nullptr && std::string(c.shown) == panel) << panel;
    }
}

TEST_F(OnScreenControlsTest, HoldingATouchButtonWritesItsAxisOrButtonUntilLetGo) {
    struct Case {
        const char* button;
        const char* name;
        float held;
    };
    const Case cases[] = {
        {"Throttle", "Throttle", 1.0f}, {"Brake", "Brake", 1.0f}, {"Left", "Steer", -1.0f},
        {"Right", "Steer", 1.0f}, {"Handbrake", "Handbrake", 1.0f},
    };
    use(ControlScheme::TouchButtons);
    // The handbrake is a button and the others are axes; turning it into 1 or 0 lets one table
    // cover both.
    const auto read = [this](const char* name) {
        return std::string(name) == "Handbrake" ? (engine.input().button(name) ? 1.0f : 0.0f) : axis(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        pressAt(centreOf(std::string("TouchButtons/") + c.button));
        EXPECT_FLOAT_EQ(read(c.name), c.held);
        dragTo({640, 400});  // sliding off keeps it held
        EXPECT_FLOAT_EQ(read(c.name), c.held);
        release();
        EXPECT_FLOAT_EQ(read(c.name), 0.0f);
    }
}

TEST_F(OnScreenControlsTest, HidingAPanelReleasesWhatItHeld) {
    use(ControlScheme::TouchButtons);
    pressAt(centreOf("TouchButtons/Throttle"));
    // The pointer is still down when the panel changes, so the throttle must be let go by the
    // hiding itself; otherwise the car would keep accelerating with no visible button to release.
    use(ControlScheme::Joystick);
    EXPECT_FLOAT_EQ(axis("Throttle"), 0.0f);
}

TEST_F(OnScreenControlsTest, IdleControlsLeaveTheAxesToOtherSources) {
    for (ControlScheme scheme : {ControlScheme::TouchButtons, ControlScheme::SteeringWheel, ControlScheme::Joystick}) {
        SCOPED_TRACE(vehicle::controlSchemeName(scheme));
        use(scheme);
        // Set once and then left for three frames: an idle control that wrote its own zero each
        // frame would wipe out the 0.4.
        engine.input().setAxis("Steer", 0.4f);  // the keyboard, say
        frames(3);
        EXPECT_FLOAT_EQ(axis("Steer"), 0.4f);
    }
}

// Steering is the angle turned divided by 180 degrees, so 90 gives 0.5. The drag goes round in
// steps of at most 90 degrees, which keeps the direction of each step unambiguous. At the end the
// pointer is left of the centre, the same place as a quarter turn to the left, so full right lock
// is only reached if the turn is added up from step to step.
TEST_F(OnScreenControlsTest, TheSteeringWheelSteersByTheAngleTurnedAndSpringsBack) {
    use(ControlScheme::SteeringWheel);
    const Vec2 centre = centreOf("SteeringWheel/Wheel");
    pressAt(centre + Vec2(0, 100));           // grabbed at the top
    dragTo(centre + Vec2(70.7f, 70.7f));      // 45 degrees clockwise
    dragTo(centre + Vec2(100, 0));            // 90
    EXPECT_NEAR(axis("Steer"), 0.5f, 0.01f);  // of 180 to full lock
    const Vec2 knob = part("SteeringWheel/Wheel/Knob").getComponent<engine::RectTransform>()->anchoredPosition;
    EXPECT_GT(knob.x, 90.0f) << "the knob rides on the right of the rim";
    dragTo(centre + Vec2(0, -100));           // 180
    dragTo(centre + Vec2(-100, 0));           // 270: held at full lock
    EXPECT_NEAR(axis("Steer"), 1.0f, 0.01f);
    release();
    // The 25 frames last 0.02 seconds each. Returning from 180 degrees at 720 per second takes
    // 0.25 seconds, so the wheel has time to spare.
    frames(25);  // half a second at 720 degrees per second
    EXPECT_FLOAT_EQ(axis("Steer"), 0.0f);
}

// Each offset is divided by the radius of 120: 60 up gives a throttle of 0.5, and -60 on both axes
// gives steering of -0.5 and a brake of 0.5. Since y feeds the throttle above the centre and the
// brake below it, the two are never expected together. An offset of 240 would be 2, and is held at
// 1.
TEST_F(OnScreenControlsTest, TheJoystickSteersWithXAndDrivesWithY) {
    struct Case {
        const char* label;
        Vec2 offset;  // from the pad's centre; its radius is 120
        float steer, throttle, brake;
    };
    const Case cases[] = {
        {"up", {0, 60}, 0.0f, 0.5f, 0.0f},
        {"down and left", {-60, -60}, -0.5f, 0.0f, 0.5f},
        {"beyond the rim", {240, 0}, 1.0f, 0.0f, 0.0f},
    };
    use(ControlScheme::Joystick);
    const Vec2 centre = centreOf("Joystick/Pad");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        pressAt(centre);
        dragTo(centre + c.offset);
        EXPECT_NEAR(axis("Steer"), c.steer, 1e-3f);
        EXPECT_NEAR(axis("Throttle"), c.throttle, 1e-3f);
        EXPECT_NEAR(axis("Brake"), c.brake, 1e-3f);
        release();
        EXPECT_FLOAT_EQ(axis("Steer"), 0.0f);
        EXPECT_FLOAT_EQ(axis("Throttle"), 0.0f);
    }
}

// Steering grows evenly from 15% to 60% of the half-width of 640. At x = 700 the offset is about
// 9%, inside the level zone, so it gives 0. At 37.5% it is (0.375 - 0.15) / (0.6 - 0.15) = 0.5.
// The left edge lies at 100%, past full lock, and stays at -1.
TEST_F(OnScreenControlsTest, TiltFollowsThePointersHorizontalPosition) {
    struct Case {
        float x;  // on the 1280-pixel screen
        float steer;
    };
    // Level within 15% of the half-width round the centre, full lock at 60%.
    const Case cases[] = {{640, 0.0f}, {700, 0.0f}, {640 + 0.6f * 640, 1.0f}, {0, -1.0f},
                          {640 + 0.375f * 640, 0.5f}};
    use(ControlScheme::Tilt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The pointer is only moved and never pressed, as this scheme reads its position alone.
        dragTo({c.x, 500});
        frames(1);
        EXPECT_NEAR(axis("Steer"), c.steer, 1e-3f);
    }
}

}  // namespace
}  // namespace vehicletest
