// Physics steps per second with 1, 8 and 32 drift cars driving circles on the
// test track, one core: one engine frame of one physics step per iteration,
// with the whole car model (controller, wheels, visible wheels). The
// allocs_per_step counter counts operator new calls during the timed steps,
// once the cars exist and have driven for 5 s (the target is none).

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/data/AssetLibrary.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "vehicle/PlayerCarInput.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSpawner.h"
#include "vehicle/VehicleTypes.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float kStep = engine::Time::kFixedDeltaTime;
// The cars wander over circles of some 30 m (throttle held, sliding now and
// then), so they stand 80 m apart, clear of the obstacles and the oval.
constexpr float kSpacing = 80.0f;

void carsDriving(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine;
    engine::registerEngineModuleTypes(engine.types());
    vehicle::registerVehicleTypes(engine.types());
    engine.install<engine::PhysicsWorld>(engine);
    engine.addScene("TestTrack");
    engine.loadScene(0);
    engine.step(kStep);

    const int cars = static_cast<int>(state.range(0));
    const engine::Template* drift = engine.assets().findTemplate("DriftCarChassis");
    for (int i = 0; i < cars; ++i) {
        const engine::Vec3 at{-200.0f - static_cast<float>(i % 6) * kSpacing, 0.0f,
                              static_cast<float>(i / 6) * kSpacing - 200.0f};
        vehicle::VehicleController* car = vehicle::VehicleSpawner::spawn(
            engine, *drift, at, engine::identityRotation(), {.controllable = true, .engineRunning = true});
        car->object().getComponent<vehicle::PlayerCarInput>()->setEnabled(false);
        car->input = {.throttle = 0.25f, .steer = 0.3f};
    }
    engine.runFrames(250, kStep);  // up to speed, past every first-use allocation

    const long long before = bench::allocationCount();
    for (auto _ : state) engine.step(kStep);
    const long long made = bench::allocationCount() - before;

    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["car_s_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * cars * kStep, benchmark::Counter::kIsRate);
    state.counters["allocs_per_step"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}

BENCHMARK(carsDriving)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
