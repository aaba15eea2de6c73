// SDL devices fed with synthetic events (no window, no SDL start-up): keys and
// controller controls become named axes and buttons, the mouse and touch
// become interface pointer events with y flipped to the bottom-left origin.

#include "tests/engine/ui/UiFixture.h"

#include "engine/platform/sdl/SdlInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Slider.h"

#include <SDL2/SDL_touch.h>

#include <initializer_list>
#include <memory>

namespace enginetest {
namespace {

using engine::Vec2;

// Keys are told apart by scancode, the physical position on the keyboard, not by the character
// typed. The other fields stay 0.
SDL_Event keyEvent(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = key;
    return event;
}

// Axis values run from -32768 to 32767. The controller id matches the one in padButtonEvent, so
// both kinds of event come from one pad.
SDL_Event padAxisEvent(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = 7;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

SDL_Event padButtonEvent(SDL_GameControllerButton button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = 7;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// Window coordinates: y grows downwards from the top-left.
SDL_Event mouseEvent(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union in which motion and button events have different layouts, so the fields
    // must be written through the member that fits the type. A which of SDL_TOUCH_MOUSEID marks a
    // mouse event that SDL made from a touch.
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

// Finger positions are fractions of the window from 0 to 1, not pixels, with y also growing
// downwards.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

class SdlInputTest : public UiFixture {
protected:
    engine::SdlInput& sdl = engine.install<engine::SdlInput>(engine);
    // After the device, as the window host installs them.
    engine::PointerInput& pointerInput = engine.install<engine::PointerInput>(engine);

    // All events are handled before the one frame runs, so they count as happening within that
    // frame. An empty list just lets a frame pass.
    void send(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& event : events) sdl.handleEvent(event);
        frames(1);
    }
    float axis(const char* name) { return engine.input().axis(name); }
};

TEST_F(SdlInputTest, HeldKeysDriveTheAxes) {
    // Case has to stay an aggregate: an initializer_list only points at its array, and aggregate
    // initialisation keeps that array alive as long as cases. With a constructor the arrays would
    // be gone before the loop reads them.
    struct Case {
        const char* label;
        std::initializer_list<SDL_Scancode> held;
        float throttle, brake, steer;
    };
    const Case cases[] = {
        {"nothing", {}, 0, 0, 0},
        {"up arrow", {SDL_SCANCODE_UP}, 1, 0, 0},
        {"W with up arrow stays at full", {SDL_SCANCODE_W, SDL_SCANCODE_UP}, 1, 0, 0},
        {"S brakes", {SDL_SCANCODE_S}, 0, 1, 0},
        {"A steers left", {SDL_SCANCODE_A}, 0, 0, -1},
        {"right arrow steers right", {SDL_SCANCODE_RIGHT}, 0, 0, 1},
        {"left and right cancel", {SDL_SCANCODE_LEFT, SDL_SCANCODE_D}, 0, 0, 0},
        {"throttle while steering", {SDL_SCANCODE_W, SDL_SCANCODE_D}, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The keys of a row go down together before a single frame, so two keys for one axis are
        // combined: W and up arrow give 1, not 2, and left with right gives -1 + 1 = 0.
        for (SDL_Scancode key : c.held) sdl.handleEvent(keyEvent(key, true));
        frames(1);
        EXPECT_FLOAT_EQ(axis("Throttle"), c.throttle);
        EXPECT_FLOAT_EQ(axis("Brake"), c.brake);
        EXPECT_FLOAT_EQ(axis("Steer"), c.steer);
        for (SDL_Scancode key : c.held) sdl.handleEvent(keyEvent(key, false));
        frames(1);
        EXPECT_FLOAT_EQ(axis("Throttle"), 0.0f) << "released keys bring the axes back to rest";
        EXPECT_FLOAT_EQ(axis("Steer"), 0.0f);
    }
}

TEST_F(SdlInputTest, KeysAndControllerButtonsPressNamedButtons) {
    struct Case {
        const char* label;
        SDL_Event down, up;
        const char* button;
    };
    const Case cases[] = {
        {"space", keyEvent(SDL_SCANCODE_SPACE, true), keyEvent(SDL_SCANCODE_SPACE, false), "Handbrake"},
        {"enter", keyEvent(SDL_SCANCODE_RETURN, true), keyEvent(SDL_SCANCODE_RETURN, false), "Submit"},
        {"escape", keyEvent(SDL_SCANCODE_ESCAPE, true), keyEvent(SDL_SCANCODE_ESCAPE, false), "Pause"},
        {"C", keyEvent(SDL_SCANCODE_C, true), keyEvent(SDL_SCANCODE_C, false), "ChangeCamera"},
        {"R", keyEvent(SDL_SCANCODE_R, true), keyEvent(SDL_SCANCODE_R, false), "ResetCar"},
        {"pad back", padButtonEvent(SDL_CONTROLLER_BUTTON_BACK, true), padButtonEvent(SDL_CONTROLLER_BUTTON_BACK, false),
         "ResetCar"},
        {"pad B", padButtonEvent(SDL_CONTROLLER_BUTTON_B, true), padButtonEvent(SDL_CONTROLLER_BUTTON_B, false),
         "Handbrake"},
        {"pad start", padButtonEvent(SDL_CONTROLLER_BUTTON_START, true),
         padButtonEvent(SDL_CONTROLLER_BUTTON_START, false), "Pause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The press is reported as down for its first frame only; the empty send below moves on to
        // the next one, where the button is merely held.
        send({c.down});
        EXPECT_TRUE(engine.input().buttonDown(c.button));
        send({});
        EXPECT_TRUE(engine.input().button(c.button)) << "held across frames";
        EXPECT_FALSE(engine.input().buttonDown(c.button));
        send({c.up});
        EXPECT_TRUE(engine.input().buttonUp(c.button));
        // Down and up arrive before the same frame. The press is reported in that frame and the
        // release in the next, so neither is lost to code that polls once a frame.
        send({c.down, c.up});
        EXPECT_TRUE(engine.input().buttonDown(c.button)) << "a tap within one frame still presses";
        send({});
        EXPECT_TRUE(engine.input().buttonUp(c.button));
    }
}

TEST_F(SdlInputTest, ControllerAxesHaveADeadZoneAndTheStrongerSourceWins) {
    struct Case {
        const char* label;
        std::initializer_list<SDL_Event> events;
        const char* axisName;
        float expected;
    };
    // 3000 is about 9% of the stick's range and has to read as 0. In the last row the stick is
    // about half way left and the key gives 1; the stronger one is taken whole, not added to the
    // other.
    const Case cases[] = {
        {"full right trigger", {padAxisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)}, "Throttle", 1.0f},
        {"left trigger", {padAxisEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)}, "Brake", 1.0f},
        {"stick inside the dead zone", {padAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 3000)}, "Steer", 0.0f},
        {"stick full left", {padAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, -32768)}, "Steer", -1.0f},
        {"half stick left loses to the right key",
         {padAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, -16000), keyEvent(SDL_SCANCODE_D, true)}, "Steer", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        send(c.events);
        EXPECT_NEAR(axis(c.axisName), c.expected, 1e-4f);
        // Every control used by the rows goes back to rest, whichever this row moved, so no value
        // reaches the next row.
        send({padAxisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0), padAxisEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0),
              padAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 0), keyEvent(SDL_SCANCODE_D, false)});
    }
}

TEST_F(SdlInputTest, AnIdleKeyboardLeavesOtherSourcesAlone) {
    send({keyEvent(SDL_SCANCODE_UP, true)});
    // The keyboard has now driven the axis and let it go; from the next frame on it must not write
    // its rest value again.
    send({keyEvent(SDL_SCANCODE_UP, false)});
    engine.input().setAxis("Throttle", 0.5f);  // an on-screen pedal, say
    engine.input().setButton("Handbrake", true);
    // A device that wrote 0 for idle controls each frame would wipe out both values here.
    frames(2);
    EXPECT_FLOAT_EQ(axis("Throttle"), 0.5f);
    EXPECT_TRUE(engine.input().button("Handbrake"));
}

TEST_F(SdlInputTest, LosingFocusReleasesHeldKeys) {
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send({keyEvent(SDL_SCANCODE_UP, true)});
    // No key-up is sent, so the focus event alone has to release the key.
    send({focusLost});
    EXPECT_FLOAT_EQ(axis("Throttle"), 0.0f);
}

// A button at the top-left of the 1280 x 720 screen and a slider along the bottom.
class SdlPointerTest : public SdlInputTest {
protected:
    // Measured from the bottom left it covers y 620 to 720, which is window y 0 to 100. Each
    // object is declared ahead of its component because members are initialised in order.
    engine::SceneObject& buttonObject = box("Button", canvasObject, {0, 620}, {200, 100});
    engine::Button& button = buttonObject.addComponent<engine::Button>();
    // The slider is 1000 wide from x = 0, so the tests below expect a value of x / 1000.
    engine::SceneObject& sliderObject = box("Slider", canvasObject, {0, 0}, {1000, 50});
    engine::Slider& slider = sliderObject.addComponent<engine::Slider>();
    int clicks = 0;

    void SetUp() override {
        buttonObject.addComponent<engine::Image>();
        sliderObject.addComponent<engine::Image>();
        button.addListener([this] { ++clicks; });
    }
};

TEST_F(SdlPointerTest, MouseAndTouchClickWithYFlipped) {
    struct Case {
        const char* label;
        std::initializer_list<SDL_Event> events;
        int clicks;
    };
    // On the 720 high screen, window y 50 becomes 720 - 50 = 670, on the button, and 670 becomes
    // 50, off it. The finger at (0.05, 0.05) lands at x 64, y 720 - 36 = 684, on it; the one at
    // (0.9, 0.5) is at (1152, 360), clear of it.
    const Case cases[] = {
        // Window y 50 is 50 pixels below the top: inside the top-left button.
        {"mouse press and release on it",
         {mouseEvent(SDL_MOUSEBUTTONDOWN, 100, 50), mouseEvent(SDL_MOUSEBUTTONUP, 100, 50)}, 1},
        {"unflipped y would be on it; flipped it is not",
         {mouseEvent(SDL_MOUSEBUTTONDOWN, 100, 670), mouseEvent(SDL_MOUSEBUTTONUP, 100, 670)}, 0},
        {"mouse copies of touches are skipped",
         {mouseEvent(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_TOUCH_MOUSEID),
          mouseEvent(SDL_MOUSEBUTTONUP, 100, 50, SDL_TOUCH_MOUSEID)}, 0},
        {"finger tap", {fingerEvent(SDL_FINGERDOWN, 1, 0.05f, 0.05f), fingerEvent(SDL_FINGERUP, 1, 0.05f, 0.05f)}, 1},
        {"a second finger does not drive the pointer",
         {fingerEvent(SDL_FINGERDOWN, 1, 0.9f, 0.5f), fingerEvent(SDL_FINGERDOWN, 2, 0.05f, 0.05f),
          fingerEvent(SDL_FINGERUP, 2, 0.05f, 0.05f), fingerEvent(SDL_FINGERUP, 1, 0.9f, 0.5f)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        clicks = 0;
        // Press and release come in one frame and must still make a click.
        send(c.events);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(SdlPointerTest, MouseDragsASliderInAScaledWindow) {
    // A window of half the interface size: window pixels count double.
    sdl.setWindowSize({640, 360});
    // In a 640 x 360 window x doubles to 100 and y becomes (360 - 350) * 2 = 20, inside the
    // slider's 0 to 50; the value is 100 / 1000.
    send({mouseEvent(SDL_MOUSEBUTTONDOWN, 50, 350)});  // screen (100, 20)
    EXPECT_NEAR(slider.value(), 0.1f, 1e-4f);
    send({mouseEvent(SDL_MOUSEMOTION, 400, 340)});  // dragged to screen x 800
    EXPECT_NEAR(slider.value(), 0.8f, 1e-4f);
    send({mouseEvent(SDL_MOUSEBUTTONUP, 400, 340)});
    // This is screen x 200, which would set 0.2 if the drag were still on.
    send({mouseEvent(SDL_MOUSEMOTION, 100, 340)});
    EXPECT_NEAR(slider.value(), 0.8f, 1e-4f) << "moving after the release drags nothing";
}

}  // namespace
}  // namespace enginetest
