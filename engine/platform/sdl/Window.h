#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context,
// resizable, switchable to desktop fullscreen (F11 or Alt+Enter). Each event
// it pumps goes to every listener, in the order they were added. The
// drawable size (pixels of the framebuffer) is what the interface screen
// (Screen.h) is set to, at opening and after every resize.
//
// Needs a display: open() gives null and one log line when neither DISPLAY
// nor WAYLAND_DISPLAY is set, when SDL's video cannot start or when no
// OpenGL 3.3 core context can be made.

#include "engine/Math.h"

#include <SDL2/SDL_events.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class Engine;

struct WindowOptions {
    std::string title = "Sideways";
    int width = 1280;   // pixels, the window's client area
    int height = 720;
    bool hidden = false;      // tests draw without showing anything
    bool fullscreen = false;
    bool vsync = false;       // the frame pacing follows Time::targetFrameRate instead
};

class Window {
public:
    using EventListener = std::function<void(const SDL_Event&)>;

    // Null (and a log line) when there is no display to open it on.
    static std::unique_ptr<Window> open(Engine& engine, const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void addEventListener(EventListener listener);

    // Handles every waiting event; false once the window was asked to close.
    bool pumpEvents();
    bool closeRequested() const { return closeRequested_; }

    // Shows the frame drawn into the default framebuffer.
    void swap();
    void makeCurrent();

    Vec2 drawableSize() const;
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);

private:
    Window(Engine& engine, SDL_Window* window, void* context);
    void handle(const SDL_Event& event);
    void updateScreenSize();

    Engine& engine_;
    SDL_Window* window_;
    void* context_;  // SDL_GLContext
    bool fullscreen_ = false;
    bool closeRequested_ = false;
    std::vector<EventListener> listeners_;
};

}  // namespace engine
