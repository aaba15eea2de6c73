/*
 * Keeps the current and previous button states side by side, so a press or release edge is the
 * difference between them. beginSample has to run before a frame's new states are written: a write
 * made earlier would be copied into both maps and its edge lost.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {
namespace {

template <class Map, class Value>
Value lookup(const Map& map, std::string_view name, Value fallback) {
    const auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

float Input::axis(std::string_view name) const { return lookup(axes_, name, 0.0f); }
bool Input::button(std::string_view name) const { return lookup(pressed_, name, false); }
bool Input::buttonDown(std::string_view name) const { return button(name) && !lookup(previous_, name, false); }
bool Input::buttonUp(std::string_view name) const { return !button(name) && lookup(previous_, name, false); }

void Input::setAxis(std::string_view name, float value) { axes_[std::string(name)] = std::clamp(value, -1.0f, 1.0f); }
void Input::setButton(std::string_view name, bool pressed) { pressed_[std::string(name)] = pressed; }
void Input::tapButton(std::string_view name) { taps_[std::string(name)] = 1; }

void Input::beginSample() {
    previous_ = pressed_;
    // A tap starts at 1: the first pass presses the button and lowers the count to 0, the second
    // releases it and erases the entry.
    for (auto it = taps_.begin(); it != taps_.end();) {
        // A tap holds the button for one sampled frame, then lets it go.
        if (it->second > 0) {
            pressed_[it->first] = true;
            --it->second;
            ++it;
        } else {
            pressed_[it->first] = false;
            it = taps_.erase(it);
        }
    }
}

}  // namespace engine
