/*
 * Refuses unusable sizes and keeps the last good one.
 */
#include "engine/Screen.h"

#include "engine/Log.h"

#include <string>

namespace engine {

void Screen::setSize(Vec2 pixels) {
    // The negated test also refuses NaN, which fails every comparison.
    if (!(pixels.x > 0.0f && pixels.y > 0.0f)) {
        Log::error("Screen size " + std::to_string(pixels.x) + " x " + std::to_string(pixels.y) +
                   " refused; it stays " + std::to_string(size_.x) + " x " + std::to_string(size_.y));
        return;
    }
    size_ = pixels;
}

}  // namespace engine
