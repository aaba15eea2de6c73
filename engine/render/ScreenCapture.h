#pragma once
// Whatever draws the frames can save a picture of them. The drawing backend
// implements this; a headless engine has none
// (engine.find<ScreenCapture>() is null).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// When the drawing backend draws. The game draws every frame; a scripted run
// that only wants its screenshots draws none in the frame loop (it runs as
// fast as a headless one) and draws the current state when a picture is
// asked for. Drawing reads the state and keeps nothing of its own between
// frames, so both give the same picture of the same state.
enum class DrawSchedule { EveryFrame, ForScreenshots };

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;

    // Writes the current picture, interface included, as a PNG file,
    // creating its folder when needed: the last frame drawn, or with
    // DrawSchedule::ForScreenshots a frame drawn now. False (and a log line)
    // when nothing could be drawn or written.
    virtual bool saveScreenshot(const std::string& pngPath) = 0;

    // The last frame drawn, RGBA rows from the top; empty before the first.
    virtual std::vector<std::uint8_t> readFrame() const = 0;

    // True when an RGBA picture shows nothing: no pixels, or every pixel of
    // one colour (alpha aside, as the PNG files drop it). A broken drawing
    // path gives such a picture: a cleared screen without a scene or an
    // interface on it.
    static bool isBlank(const std::vector<std::uint8_t>& rgba);
};

}  // namespace engine
