#pragma once
// Every sound of the game as a recipe that renders it: mono, 22050 Hz,
// deterministic (same bytes on every run). Loops are rendered to join their
// end to their start without a click.
//
// The engine loop is a four-cylinder engine at kEngineLoopRpm (two firings per
// turn, 90 Hz); played at pitch rpm / kEngineLoopRpm it follows the engine.

#include "engine/audio/WavFile.h"

#include <span>

namespace synth {

class LoopBuffer;

inline constexpr float kEngineLoopRpm = 2700.0f;

struct SoundRecipe {
    const char* file;  // under assets/sounds/
    bool loops;
    LoopBuffer (*render)();
};

std::span<const SoundRecipe> soundCatalogue();

// The recipe rendered to 16-bit samples.
engine::WavFile renderWav(const SoundRecipe& recipe);

}  // namespace synth
