// Per-frame cost of the component hooks: 10,000 components whose frame hook
// does nothing, stepped one frame per iteration. Divide the time per
// iteration by the component count for the cost per component per frame.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/modules/EngineModuleTypes.h"

#include <benchmark/benchmark.h>

namespace {

struct EmptyHook : engine::Component {
    void onFrame() override {}
};

void BM_FrameWithEmptyHooks(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::Engine engine;
    engine::registerEngineModuleTypes(engine.types());
    const auto count = static_cast<int>(state.range(0));
    const int perObject = 4;
    for (int i = 0; i < count / perObject; ++i) {
        auto& object = engine.createObject("Object");
        for (int c = 0; c < perObject; ++c) object.addComponent<EmptyHook>();
    }
    engine.step(1.0f / 60.0f);  // starts them all
    for (auto _ : state) engine.step(1.0f / 60.0f);
    // items_per_second counts component-frames: 1e9 / it is ns per component.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithEmptyHooks)->Arg(10000);

}  // namespace
