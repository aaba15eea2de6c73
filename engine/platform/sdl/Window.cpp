/*
 * Opens an SDL window with an OpenGL 3.3 core context, pumps its events and keeps the engine's
 * screen size equal to the drawable size. open goes through display check, video start, window and
 * context in that order, and a failure at any of them is logged and returns null. handle acts on
 * close, resize and fullscreen keys itself, then passes each event to the listeners.
 */
#include "engine/platform/sdl/Window.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// SDL's video starts once and stays up for the rest of the process: closing
// it closes the display connection and unloads the GL driver, and drivers
// loaded and unloaded again and again (one window per test) leak each time.
bool startVideo() {
    // The result is remembered either way: after a failed start, later calls return false without
    // trying again.
    static const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return started;
}

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

std::unique_ptr<Window> Window::open(Engine& engine, const WindowOptions& options) {
    if (!hasDisplay()) {
        Log::info("No display (DISPLAY and WAYLAND_DISPLAY are unset): no window");
        return nullptr;
    }
    if (!startVideo()) {
        Log::warning(std::string("SDL video could not start: ") + SDL_GetError() + "; no window");
        return nullptr;
    }
    // The attributes must be set before the window is created, since SDL picks the window's pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(options.width, 1), std::max(options.height, 1), flags);
    if (window == nullptr) {
        Log::warning(std::string("The window could not be created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Log::warning(std::string("No OpenGL 3.3 core context: ") + SDL_GetError());
        // No Window object owns the handle yet, so it has to be destroyed here.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // Applies to the current context, which SDL_GL_CreateContext has just made this one.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    std::unique_ptr<Window> opened(new Window(engine, window, context));
    // Set directly, as the window was already created with the fullscreen flag.
    opened->fullscreen_ = options.fullscreen;
    opened->updateScreenSize();
    return opened;
}

Window::Window(Engine& engine, SDL_Window* window, void* context)
    : engine_(engine), window_(window), context_(context) {}

// The context goes before the window it was created for; SDL's video stays up.
Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
}

void Window::addEventListener(EventListener listener) { listeners_.push_back(std::move(listener)); }

// Empties the whole queue even after a close request, so events behind it still reach the
// listeners. Once false, the result stays false, as closeRequested_ is not reset here.
bool Window::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handle(event);
    return !closeRequested_;
}

void Window::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) closeRequested_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateScreenSize();
    // Key repeats are skipped, or holding F11 would flip the mode back and forth. The key event
    // still goes on to the listeners.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool altEnter = key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || altEnter) setFullscreen(!fullscreen_);
    }
    for (const EventListener& listener : listeners_) listener(event);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

// Measured in pixels, which on a high-DPI display can exceed the window coordinates. The floor of
// 1 keeps the size usable as a divisor.
Vec2 Window::drawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
}

void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("Fullscreen could not be switched: ") + SDL_GetError());
        // fullscreen_ keeps its old value, so the next toggle asks for the same switch again.
        return;
    }
    fullscreen_ = on;
    updateScreenSize();
}

void Window::updateScreenSize() { engine_.screen().setSize(drawableSize()); }

}  // namespace engine
