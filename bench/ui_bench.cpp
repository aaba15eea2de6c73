// The CPU side of drawing the interface, without a GPU: turning the HUD of
// "Gameplay_1" (with the on-screen touch controls over it) into the frame's
// draw list, glyphs already in the atlas; the pointer's hit test over that
// HUD; and laying out a paragraph of
// mixed Latin and Cyrillic rich text. Allocations per call are reported.

#include "app/GameEngine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RichText.h"
#include "engine/ui/paint/UiCanvasPainter.h"
#include "engine/ui/paint/UiDrawList.h"
#include "engine/ui/paint/UiFontFaces.h"
#include "engine/ui/paint/UiGlyphAtlas.h"
#include "engine/ui/paint/UiTextLayout.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void reportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_call"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}

// Gameplay_1 under way with its HUD and the on-screen controls; null, with the
// benchmark skipped, when the game engine cannot be made.
std::unique_ptr<engine::Engine> gameplayHud(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    auto engine = app::createGameEngine(engine::makeMemoryPreferenceStore());
    if (!engine) {
        state.SkipWithError("no game engine");
        return nullptr;
    }
    engine->loadScene(engine->sceneIndex("Gameplay_1"));
    engine->runFrames(200, 1.0f / 60.0f);
    engine->instantiate("OnScreenControls", {0, 0, 0}, engine::identityRotation());
    engine->runFrames(2, 1.0f / 60.0f);
    return engine;
}

void BM_PaintGameplayHud(benchmark::State& state) {
    auto engine = gameplayHud(state);
    if (!engine) return;
    engine::UiFontFaces faces;
    engine::UiGlyphAtlas atlas;
    engine::UiCanvasPainter painter(faces, atlas);
    engine::UiDrawList list;
    painter.paint(*engine, 1.0f, list);  // fills the atlas
    const long long before = bench::allocationCount();
    for (auto _ : state) {
        list.clear();
        painter.paint(*engine, 1.0f, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
    reportAllocations(state, before);
}
BENCHMARK(BM_PaintGameplayHud);

// The pointer's hit test over the same HUD, the pointer resting where no
// element catches it (as it rests through a race): every live image tested.
void BM_HoverTestOverGameplayHud(benchmark::State& state) {
    auto engine = gameplayHud(state);
    if (!engine) return;
    engine::PointerInput& pointer = engine->install<engine::PointerInput>(*engine);
    const engine::Vec2 resting = engine->screen().size() * 0.5f;
    for (auto _ : state) benchmark::DoNotOptimize(pointer.raycast(resting));
}
BENCHMARK(BM_HoverTestOverGameplayHud);

void BM_LayoutRichParagraph(benchmark::State& state) {
    const engine::UiFontFaces faces;
    const std::vector<engine::RichTextRun> runs = engine::RichText::parse(
        "<b>Миссия выполнена!</b> You earned <color=#FFD700>1 250</color> coins and "
        "<size=28>3</size> diamonds. Полиция потеряла след, the open road is yours again.",
        {1, 1, 1, 1}, 20.0f);
    const long long before = bench::allocationCount();
    for (auto _ : state) {
        auto glyphs = engine::UiTextLayout::layout(runs, {{100, 100}, {500, 400}}, engine::TextAlignment::UpperLeft,
                                                   faces);
        benchmark::DoNotOptimize(glyphs.data());
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_LayoutRichParagraph);

}  // namespace
