/*
 * Records SDL events as device state and turns that state into named axes and buttons once per
 * sample. handleEvent updates the held keys and each controller's axes and buttons. sampleInput
 * then walks the bound names, works out each value through axisValue or buttonHeld, and clears the
 * presses gathered since the last sample. Mouse and finger events don't wait for a sample: they
 * are converted to screen coordinates and reach the pointer at once.
 */
#include "engine/platform/sdl/SdlInput.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/platform/sdl/KeyBindings.h"
#include "engine/ui/PointerInput.h"
#include "engine/Screen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// SDL reports controller axes as signed 16-bit values.
float controllerAxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Rescales what lies beyond the dead zone, so the output starts from 0 at its edge instead of
// jumping, and still reaches 1. With a dead zone of 0.15, 0.15 gives 0, 0.575 gives 0.425 / 0.85 =
// 0.5, and 1 gives 1. deadZone must be below 1, or the division breaks down.
float withoutDeadZone(float value, float deadZone) {
    const float magnitude = std::abs(value);
    if (magnitude <= deadZone) return 0.0f;
    return std::copysign((magnitude - deadZone) / (1.0f - deadZone), value);
}

// The larger deflection of two sources.
float stronger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

}  // namespace

// Until a resize event or setWindowSize gives the real window size, the engine's screen size
// stands in for it, which makes the scale in fromWindow 1.
SdlInput::SdlInput(Engine& engine) : engine_(engine), windowSize_(engine.screen().size()) {
    // Without it SDL reports no controllers; keyboard, mouse and touch still work.
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersStarted_) Log::info(std::string("No game controller support: ") + SDL_GetError());
}

SdlInput::~SdlInput() {
    for (auto& [id, controller] : controllers_)
        if (controller.handle != nullptr) SDL_GameControllerClose(controller.handle);
    // Comes after the handles are closed, since they belong to the subsystem. SDL counts starts
    // and quits, so a start that failed must not be matched by a quit.
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::setWindowSize(Vec2 windowPoints) {
    // fromWindow divides by both sides of this size, so a zero must never be stored.
    if (windowPoints.x <= 0.0f || windowPoints.y <= 0.0f) {
        Log::warning("SdlInput: window size must be positive; pointer mapping unchanged");
        return;
    }
    windowSize_ = windowPoints;
}

PointerState* SdlInput::pointerState() const {
    PointerInput* input = engine_.findRequired<PointerInput>();
    return input != nullptr ? &input->pointer() : nullptr;
}

void SdlInput::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: handleKey(event.key.keysym.scancode, true); break;
        case SDL_KEYUP: handleKey(event.key.keysym.scancode, false); break;
        case SDL_CONTROLLERDEVICEADDED: handleControllerAdded(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: handleControllerRemoved(event.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            // Only the latest value is kept: a stick moved and returned between two samples leaves
            // no trace, unlike a button tap.
            controllers_[event.caxis.which].axes[static_cast<SDL_GameControllerAxis>(event.caxis.axis)] =
                controllerAxisValue(event.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        {
            Controller& controller = controllers_[event.cbutton.which];
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            controller.held.insert(button);
            // The release below erases the button from held alone, so a tap that ends before the
            // next sample is still found here.
            controller.pressedSinceSample.insert(button);
            break;
        }
        case SDL_CONTROLLERBUTTONUP:
            controllers_[event.cbutton.which].held.erase(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            break;
        case SDL_MOUSEMOTION:
            // Touches arrive as fingers too; their mouse copies are skipped.
            if (PointerState* pointer = pointerState(); pointer != nullptr && event.motion.which != SDL_TOUCH_MOUSEID)
                pointer->moveTo(fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN: handleMouseButton(event.button, true); break;
        case SDL_MOUSEBUTTONUP: handleMouseButton(event.button, false); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event.tfinger); break;
        case SDL_WINDOWEVENT:
            // SDL sends this event for size changes made by the program as well as by the user,
            // and gives the size in window coordinates, the unit of mouse positions.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                setWindowSize(Vec2(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)));
            // Keys released while another window had focus never report it.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                heldKeys_.clear();
                // Without this, keyCounts would report a key pressed just before the focus loss as
                // held for one more sample.
                keysPressedSinceSample_.clear();
            }
            break;
        default: break;
    }
}

// SDL repeats key-down events while a key stays down; inserting into a set absorbs the repeats,
// and one key-up ends the hold.
void SdlInput::handleKey(SDL_Scancode key, bool down) {
    if (down) {
        heldKeys_.insert(key);
        keysPressedSinceSample_.insert(key);
    } else {
        heldKeys_.erase(key);
    }
}

void SdlInput::handleControllerAdded(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (handle == nullptr) {
        Log::warning(std::string("SdlInput: cannot open game controller: ") + SDL_GetError());
        return;
    }
    // The added event carries a device index, while the removal, axis and button events carry the
    // instance id, so the map is keyed by the id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    Controller& controller = controllers_[id];
    // SDL counts opens of the same device. If it is reported twice, dropping the earlier handle
    // after the new open leaves one open per map entry, to match the single close on removal.
    if (controller.handle != nullptr) SDL_GameControllerClose(controller.handle);
    controller.handle = handle;
    Log::info(std::string("Game controller connected: ") + SDL_GameControllerName(handle));
}

void SdlInput::handleControllerRemoved(SDL_JoystickID id) {
    const auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    if (it->second.handle != nullptr) SDL_GameControllerClose(it->second.handle);
    // Erasing the entry also drops its axes and held buttons, so a controller unplugged at full
    // throttle reads as rest in the next sample, and writeAxis passes that on.
    controllers_.erase(it);
    Log::info("Game controller disconnected");
}

void SdlInput::handleMouseButton(const SDL_MouseButtonEvent& event, bool down) {
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
    PointerState* pointer = pointerState();
    if (pointer == nullptr) return;
    // Moves first, so that the press or release happens at the event's own position rather than at
    // the last motion's.
    pointer->moveTo(fromWindow(static_cast<float>(event.x), static_cast<float>(event.y)));
    if (down)
        pointer->press();
    else
        pointer->release();
}

void SdlInput::handleFinger(const SDL_TouchFingerEvent& event) {
    // One pointer: the first finger down drives it until it lifts.
    if (event.type == SDL_FINGERDOWN && !fingerDown_) {
        fingerDown_ = true;
        pointerFinger_ = event.fingerId;
    } else if (!fingerDown_ || event.fingerId != pointerFinger_) {
        // A second finger's down event lands here too: fingerDown_ is already set, so the first
        // test fails, and its id differs from pointerFinger_.
        return;
    }
    PointerState* pointer = pointerState();
    if (pointer == nullptr) return;
    pointer->moveTo(fromTouch(event.x, event.y));
    if (event.type == SDL_FINGERDOWN) pointer->press();
    if (event.type == SDL_FINGERUP) {
        pointer->release();
        fingerDown_ = false;
    }
}

// Scales from window to screen size and flips y. With an 800x600 window and a 1600x1200 screen,
// (200, 150) becomes (400, 1200 - 300) = (400, 900).
Vec2 SdlInput::fromWindow(float x, float y) const {
    const Vec2 screen = engine_.screen().size();
    return {x * screen.x / windowSize_.x, screen.y - y * screen.y / windowSize_.y};
}

// Touch positions are already fractions of the window, so windowSize_ plays no part: on a
// 1600x1200 screen (0.25, 0.25) becomes (400, 900).
Vec2 SdlInput::fromTouch(float x, float y) const {
    const Vec2 screen = engine_.screen().size();
    return {x * screen.x, (1.0f - y) * screen.y};
}

bool SdlInput::keyCounts(SDL_Scancode key) const {
    return heldKeys_.contains(key) || keysPressedSinceSample_.contains(key);
}

// Sums the held keys before clamping: W and Up together give 2, cut to 1, while A and D cancel to
// 0. Each controller's reading then replaces the value only if its deflection is strictly larger,
// so on a tie the keys, or the earlier controller, win.
float SdlInput::axisValue(std::string_view axis) const {
    float keys = 0.0f;
    for (const KeyAxisBinding& binding : KeyBindings::keyAxes)
        if (binding.axis == axis && keyCounts(binding.key)) keys += binding.value;
    float value = std::clamp(keys, -1.0f, 1.0f);
    for (const auto& [id, controller] : controllers_)
        for (const PadAxisBinding& binding : KeyBindings::padAxes) {
            const auto it = controller.axes.find(binding.control);
            if (binding.axis == axis && it != controller.axes.end())
                value = stronger(value, withoutDeadZone(it->second, binding.deadZone));
        }
    return value;
}

// One source is enough: with Space and a pad's B both down, letting go of one keeps Handbrake
// held.
bool SdlInput::buttonHeld(std::string_view button) const {
    for (const KeyButtonBinding& binding : KeyBindings::keyButtons)
        if (binding.button == button && keyCounts(binding.key)) return true;
    for (const auto& [id, controller] : controllers_)
        for (const PadButtonBinding& binding : KeyBindings::padButtons)
            if (binding.button == button && (controller.held.contains(binding.control) ||
                                             controller.pressedSinceSample.contains(binding.control)))
                return true;
    return false;
}

// Compares with the value of the previous sample, taken as 0 the first time. Samples of 0, 1, 1,
// 0, 0 write nothing, 1, 1, 0 and nothing.
void SdlInput::writeAxis(Input& input, std::string_view axis) {
    const float value = axisValue(axis);
    const auto it = lastAxes_.try_emplace(std::string(axis), 0.0f).first;
    if (value != 0.0f || it->second != 0.0f) input.setAxis(axis, value);
    // Stored after the test above, which needs the previous value to notice the return to rest.
    it->second = value;
}

// The rule of writeAxis for buttons: true in each sample while held, false once after the release,
// then nothing.
void SdlInput::writeButton(Input& input, std::string_view button) {
    const bool held = buttonHeld(button);
    const auto it = lastButtons_.try_emplace(std::string(button), false).first;
    if (held || it->second) input.setButton(button, held);
    it->second = held;
}

void SdlInput::sampleInput(Input& input) {
    for (std::string_view axis : KeyBindings::axisNames()) writeAxis(input, axis);
    for (std::string_view button : KeyBindings::buttonNames()) writeButton(input, button);
    // Cleared after both loops, because axes and buttons alike read these presses. The held sets
    // stay, so a key still down counts again next time.
    keysPressedSinceSample_.clear();
    for (auto& [id, controller] : controllers_) controller.pressedSinceSample.clear();
}

}  // namespace engine
