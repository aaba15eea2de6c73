#pragma once
// Whatever draws the frames can save the last one. The drawing backend
// implements this; a headless engine has none (ScreenCapture::of is null).

#include <string>

namespace engine {

class Engine;

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;

    // Writes the last finished frame, interface included, as a PNG file,
    // creating its folder when needed. False (and a log line) on failure.
    virtual bool saveScreenshot(const std::string& pngPath) = 0;

    // The engine's capture, or null when nothing draws.
    static ScreenCapture* of(const Engine& engine);
};

}  // namespace engine
