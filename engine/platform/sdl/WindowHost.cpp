#include "engine/platform/sdl/WindowHost.h"

#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/Log.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/opengl/SceneRenderer.h"
#include "engine/render/opengl/UiRenderer.h"
#include "engine/ui/PointerInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <ctime>

namespace engine {
namespace {

// Pumps the window's events at the start of the input phase, so listeners
// (the SDL input devices) see them before they write the frame's input.
class WindowEventPump : public EngineSystem {
public:
    WindowEventPump(Engine& engine, std::shared_ptr<Window> window) : engine_(engine), window_(std::move(window)) {}

    void sampleInput(Input&) override {
        if (!window_->pumpEvents()) engine_.quit();
    }

private:
    Engine& engine_;
    std::shared_ptr<Window> window_;
};

// "<folder>/sideways-<date>-<time>-<frame>.png": never the same name twice.
void saveNumberedScreenshot(const Engine& engine, SceneRenderer& renderer, const std::string& folder) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    renderer.saveScreenshot(folder + "/sideways-" + stamp + "-" + std::to_string(engine.time().frameCount()) + ".png");
}

}  // namespace

std::unique_ptr<WindowHost> WindowHost::install(Engine& engine, const WindowHostOptions& options) {
    std::shared_ptr<Window> window = Window::open(engine, options.window);
    if (!window) return nullptr;
    engine.install<WindowEventPump>(engine, window);
    SdlInput& input = engine.install<SdlInput>(engine);
    // After the device input, so the pointer changes pumped in a frame are
    // dispatched in the same frame.
    engine.install<PointerInput>(engine);
    // The game installs the quality levels itself (its options switch them
    // in a headless run too); a bare engine gets them with its window.
    if (engine.find<QualitySettings>() == nullptr) engine.install<QualitySettings>();
    window->addEventListener([&input](const SDL_Event& event) { input.handleEvent(event); });
    SceneRenderer& renderer = engine.install<SceneRenderer>(engine, window, options.drawSchedule);
    auto interface = std::make_shared<UiRenderer>();
    renderer.addOverlay([interface, &engine](Vec2 pixels) { interface->draw(engine, pixels); });
    // Events are pumped inside the engine's frames, so the engine and its
    // renderer outlive every call of this listener.
    window->addEventListener([&engine, &renderer, folder = options.screenshotDirectory](const SDL_Event& event) {
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F12)
            saveNumberedScreenshot(engine, renderer, folder);
    });
    return std::unique_ptr<WindowHost>(new WindowHost(engine, window, renderer));
}

WindowHost::WindowHost(Engine& engine, std::shared_ptr<Window> window, SceneRenderer& renderer)
    : engine_(engine), window_(std::move(window)), renderer_(renderer) {}

void WindowHost::run() {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    float frameSeconds = 1.0f / 60.0f;  // the first frame has no measured length
    while (!engine_.quitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        engine_.step(frameSeconds);
        const int target = engine_.time().targetFrameRate();
        if (target > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
            const double wait = 1.0 / target - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        frameSeconds = static_cast<float>(static_cast<double>(now - previous) / ticksPerSecond);
        previous = now;
    }
    engine_.shutdown();
}

}  // namespace engine
