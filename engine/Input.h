#pragma once
// The input state of one frame: named axes (-1..1) and named buttons. Input
// sources (keyboard, gamepad, touch, the scenario runner) write the current
// state during the input phase; "went down this frame" and "went up this
// frame" compare it with the previous frame.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Input {
public:
    float axis(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;

    void setAxis(std::string_view name, float value);
    void setButton(std::string_view name, bool pressed);
    // Presses a button for exactly one frame (the next sampled one).
    void tapButton(std::string_view name);

private:
    friend class Engine;
    void beginSample();

    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, bool, std::less<>> pressed_;
    std::map<std::string, bool, std::less<>> previous_;
    std::map<std::string, int, std::less<>> taps_;  // frames left to hold
};

}  // namespace engine
