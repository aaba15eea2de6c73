#pragma once
// The size of the screen the canvases and cameras cover, in pixels. Screen
// points are pixels from the bottom-left corner: (0, 0) is the bottom-left
// pixel corner, (width, height) the top-right. Each engine has one
// (Engine::screen()); the window backend sets the real size, a headless
// engine keeps the default 1280 x 720.

#include "engine/Math.h"

namespace engine {

class Screen {
public:
    static constexpr float kDefaultWidth = 1280.0f;
    static constexpr float kDefaultHeight = 720.0f;

    Vec2 size() const { return size_; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    // A size that is not positive in both directions is refused with a log line.
    void setSize(Vec2 pixels);

private:
    Vec2 size_{kDefaultWidth, kDefaultHeight};
};

}  // namespace engine
