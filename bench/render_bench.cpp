// A race on "Gameplay_1" drawn in a 1280 x 720 window at each quality level,
// with the options' shadows and bloom switches on (stored before the race, so
// that its applier sets them), the drift driver at the wheel: one iteration
// is one frame of 1/60 s. The
// counters give frames per second of wall-clock time and the share of the
// frame spent in physics (scene load, starts and the fixed steps), in game
// logic (input, frame and late updates, sequences) and in drawing (the
// draw phase: 3D pass, interface overlay, buffer swap). With add-ons 1 the
// player car carries yellow neon underglow (an area light), a flashing light
// bar (two lamps with their lights) and a spoiler.
//
// Needs a display (run under xvfb-run -s "-screen 0 1280x720x24" where there
// is none); under Xvfb Mesa renders in software, so the figures say little
// about a real GPU.

#include "app/GameEngine.h"
#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/Log.h"
#include "engine/platform/sdl/WindowHost.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/QualitySettings.h"
#include "game/core/PreferenceKeys.h"
#include "vehicle/DriftAutopilot.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Notes the time at the phase boundaries it can see: the input phase comes
// right after physics, and its after-late-frame hook right before drawing.
class PhaseClock : public engine::EngineSystem {
public:
    void sampleInput(engine::Input&) override { physicsDone = Clock::now(); }
    void afterLateFrame() override { logicDone = Clock::now(); }

    Clock::time_point physicsDone;
    Clock::time_point logicDone;
};

double seconds(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

void BM_DrivingFrame(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    auto engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
    PhaseClock& phases = engine->install<PhaseClock>();
    auto window = engine::WindowHost::install(*engine, {});
    if (!window) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    engine->find<engine::QualitySettings>()->setLevel(static_cast<int>(state.range(0)));
    // Everything the level offers: the options' shadows and bloom switches on.
    engine->preferences().setInt(PreferenceKeys::Shadows.name, 1);
    engine->preferences().setInt(PreferenceKeys::Bloom.name, 1);
    if (state.range(1) != 0) {
        const std::string car = PreferenceKeys::carRootName("DriftCar");
        engine->preferences().setInt(PreferenceKeys::selectedNeon(car), 3);
        engine->preferences().setInt(PreferenceKeys::selectedSiren(car), 0);
        engine->preferences().setInt(PreferenceKeys::selectedSpoiler(car), 0);
    }
    // Gameplay_1, the race; Gameplay_2, the open world with its police and traffic.
    engine->loadScene("Gameplay_" + std::to_string(state.range(2)));
    engine->runFrames(4 * 60, 1.0f / 60.0f);  // intro and count-down
    vehicle::VehicleController* car = vehicle::VehicleSceneManager::instance(*engine).activePlayerVehicle();
    if (car == nullptr) {
        state.SkipWithError("no player car in the race");
        return;
    }
    car->object().addComponent<vehicle::DriftAutopilot>();
    engine->runFrames(60, 1.0f / 60.0f);

    double physics = 0.0, logic = 0.0, drawing = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine->step(1.0f / 60.0f);
        const Clock::time_point end = Clock::now();
        physics += seconds(phases.physicsDone - start);
        logic += seconds(phases.logicDone - phases.physicsDone);
        drawing += seconds(end - phases.logicDone);
    }
    const double total = physics + logic + drawing;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["physics_share"] = physics / total;
    state.counters["logic_share"] = logic / total;
    state.counters["draw_share"] = drawing / total;
}
BENCHMARK(BM_DrivingFrame)
    ->ArgNames({"quality", "addons", "scene"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {1}})
    ->ArgsProduct({{0, 1, 2}, {0}, {2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(5.0);

}  // namespace
