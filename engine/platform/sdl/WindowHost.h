#pragma once
// Puts an engine in a window: opens the window, installs the drawing backend
// (SceneRenderer) with the interface overlay (UiRenderer) and the SDL input
// devices (SdlInput), pumps the window's events in the input phase of every
// frame, and saves a screenshot on F12. run() is the frame loop of the game;
// the scenario runner steps the engine itself and the window just follows,
// drawing only the frames its screenshots need (DrawSchedule::ForScreenshots).
//
// Without a display install() gives null (Window::open logs why) and the
// engine stays headless.

#include "engine/platform/sdl/Window.h"
#include "engine/render/ScreenCapture.h"

#include <memory>
#include <string>

namespace engine {

class Engine;
class SceneRenderer;

struct WindowHostOptions {
    WindowOptions window;
    std::string screenshotDirectory = "build/screenshots";  // F12 saves here
    DrawSchedule drawSchedule = DrawSchedule::EveryFrame;
};

class WindowHost {
public:
    static std::unique_ptr<WindowHost> install(Engine& engine, const WindowHostOptions& options);

    SceneRenderer& renderer() { return renderer_; }
    Window& window() { return *window_; }

    // Runs frames of real length until the window closes or the game asks
    // to quit, then shuts the engine down. Holds Time::targetFrameRate when
    // one is set.
    void run();

private:
    WindowHost(Engine& engine, std::shared_ptr<Window> window, SceneRenderer& renderer);

    Engine& engine_;
    std::shared_ptr<Window> window_;
    SceneRenderer& renderer_;
};

}  // namespace engine
