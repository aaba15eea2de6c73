// The waypoint manager's update pass with 10,000 registered targets of which
// 100 get a marker, called directly once per iteration (the throttle that
// runs it ten times a second is left out). Reported per pass: the
// allocations once the pool is warm (the target is none) and the markers shown.
//
// Two spreads of the targets: "far" keeps 9,900 beyond MaxVisibleDistance,
// so most targets cost a distance only; "in range" keeps all within range
// but 9,900 behind the camera with off-screen indicators off, so every
// target is also projected.

#include "app/GameEngine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/waypoint/WaypointSettings.h"
#include "game/waypoint/WaypointTarget.h"
#include "game/waypoint/WaypointUIManager.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Keelmark::Waypoint::WaypointSettings;
using Keelmark::Waypoint::WaypointTarget;
using Keelmark::Waypoint::WaypointUIManager;

constexpr int kTargets = 10000;
constexpr int kMarked = 100;

enum class Spread { Far, InRangeBehind };

struct Bench {
    std::unique_ptr<engine::Engine> engine;
    WaypointSettings settings;
    WaypointUIManager* manager = nullptr;
};

void fill(engine::RectTransform& rect) {
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
}

std::unique_ptr<Bench> makeBench(Spread spread) {
    engine::Log::setEchoToStderr(false);
    auto bench = std::make_unique<Bench>();
    bench->engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
    if (!bench->engine) return nullptr;
    engine::Engine& e = *bench->engine;
    WaypointSettings& settings = bench->settings;
    settings.MarkerPrefab = e.assets().findTemplate("WaypointMarker");
    settings.DisplayDistanceText = true;
    settings.EnableDistanceScaling = true;
    settings.MaxVisibleDistance = 1000.0f;
    settings.UseOffScreenIndicators = spread == Spread::Far;
    e.loadScene(e.addScene("WaypointBench", [&bench](engine::Engine& scene) {
        engine::SceneObject& cameraObject = scene.createObject("Camera");
        auto& camera = cameraObject.addComponent<engine::Camera>();
        engine::SceneObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        fill(canvas.addComponent<engine::RectTransform>());
        engine::SceneObject& markers = scene.createObject("Markers", &canvas);
        fill(markers.addComponent<engine::RectTransform>());
        engine::SceneObject& managerObject = scene.createObject("Waypoints");
        managerObject.setActive(false);
        WaypointUIManager& manager = managerObject.addComponent<WaypointUIManager>();
        manager.settings = &bench->settings;
        manager.waypointCamera = &camera;
        manager.markerParentCanvas = markers.getComponent<engine::RectTransform>();
        managerObject.setActive(true);
        bench->manager = &manager;
    }));
    e.step(1.0f / 60.0f);
    for (int i = 0; i < kTargets; ++i) {
        engine::SceneObject& object = e.createObject("Target" + std::to_string(i));
        const float across = static_cast<float>(i % 10) * 8.0f - 36.0f;
        if (i < kMarked)
            object.transform().setPosition({across, 0.0f, 60.0f + static_cast<float>(i)});  // ahead, in view
        else if (spread == Spread::Far)
            object.transform().setPosition({across, 0.0f, 2000.0f + static_cast<float>(i)});
        else
            object.transform().setPosition({across, 0.0f, -50.0f - static_cast<float>(i % 900)});
        WaypointTarget& target = object.addComponent<WaypointTarget>();
        target.ActivateOnStart = false;
        target.ActivateWaypoint();
    }
    for (int pass = 0; pass < 3; ++pass) bench->manager->UpdatePass();  // warms the pool and the labels
    return bench;
}

void BM_WaypointPass(benchmark::State& state, Spread spread) {
    auto bench = makeBench(spread);
    if (!bench || bench->manager == nullptr || !bench->manager->isInitialized()) {
        state.SkipWithError("the waypoint manager did not start");
        return;
    }
    const long long allocationsBefore = bench::allocationCount();
    long long passes = 0;
    for (auto _ : state) {
        bench->manager->UpdatePass();
        ++passes;
    }
    state.counters["targets"] = static_cast<double>(bench->manager->targets().size());
    state.counters["markers"] = static_cast<double>(bench->manager->markerCount());
    state.counters["allocs_per_pass"] =
        static_cast<double>(bench::allocationCount() - allocationsBefore) / static_cast<double>(passes ? passes : 1);
}
BENCHMARK_CAPTURE(BM_WaypointPass, far, Spread::Far)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WaypointPass, in_range_behind, Spread::InRangeBehind)->Unit(benchmark::kMicrosecond);

}  // namespace
