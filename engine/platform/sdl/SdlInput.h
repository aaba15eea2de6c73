#pragma once
// The SDL input devices. The window's event loop passes every event to
// handleEvent; the engine calls sampleInput in the input phase.
//
// Keyboard and game controllers write the frame's named axes and buttons
// (KeyBindings.h); SdlInput starts SDL's game-controller subsystem itself
// and opens each controller as SDL reports it connected. A device writes a
// name while it is in use (an axis off rest, a button held) and once more
// when it comes back to rest, so an idle keyboard never overwrites another
// source driving the same name (the on-screen controls, the scenario
// runner). Keyboard and controller together: the larger deflection wins.
// A key or button pressed and released between two samples (a quick tap, or
// a slow frame) still counts as held for the next sample, so no tap is lost.
//
// The mouse and the first finger down drive the interface pointer
// (PointerInput; without one installed they are dropped, logged once). SDL's
// window coordinates have y going down; the pointer's screen has y going up
// from the bottom-left and the engine's screen size (Screen.h), so positions
// are flipped and scaled from the window size (kept from resize events, or
// told with setWindowSize).

#include "engine/EngineSystem.h"
#include "engine/Math.h"

#include <SDL2/SDL_events.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class PointerState;

class SdlInput : public EngineSystem {
public:
    explicit SdlInput(Engine& engine);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void handleEvent(const SDL_Event& event);
    void sampleInput(Input& input) override;

    // The window's size in SDL window coordinates (what mouse events use).
    void setWindowSize(Vec2 windowPoints);

private:
    struct Controller {
        SDL_GameController* handle = nullptr;  // null for events without an opened device
        std::map<SDL_GameControllerAxis, float> axes;  // -1..1
        std::set<SDL_GameControllerButton> held;
        std::set<SDL_GameControllerButton> pressedSinceSample;
    };

    // The engine's pointer, or null (logged once) without a PointerInput.
    PointerState* pointerState() const;
    void handleKey(SDL_Scancode key, bool down);
    void handleControllerAdded(int deviceIndex);
    void handleControllerRemoved(SDL_JoystickID id);
    void handleMouseButton(const SDL_MouseButtonEvent& event, bool down);
    void handleFinger(const SDL_TouchFingerEvent& event);
    Vec2 fromWindow(float x, float y) const;
    Vec2 fromTouch(float x, float y) const;  // SDL touch: 0..1 from the top-left

    bool keyCounts(SDL_Scancode key) const;  // held now, or pressed since the last sample
    float axisValue(std::string_view axis) const;
    bool buttonHeld(std::string_view button) const;
    void writeAxis(Input& input, std::string_view axis);
    void writeButton(Input& input, std::string_view button);

    Engine& engine_;
    Vec2 windowSize_;
    std::set<SDL_Scancode> heldKeys_;
    std::set<SDL_Scancode> keysPressedSinceSample_;
    std::map<SDL_JoystickID, Controller> controllers_;
    SDL_FingerID pointerFinger_ = 0;
    bool fingerDown_ = false;
    bool controllersStarted_ = false;
    // What this device wrote last, to write once more on coming back to rest.
    std::map<std::string, float, std::less<>> lastAxes_;
    std::map<std::string, bool, std::less<>> lastButtons_;
};

}  // namespace engine
