// sideways-synth [DIR]: renders every sound of the game and writes it to DIR
// (default: the repository's assets/sounds/), one line per file with its
// length, which the file's clip asset must state.

#include "tools/synth/SoundCatalogue.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: sideways-synth [DIR]   (default DIR: %s)\n", SIDEWAYS_SOUNDS_DIR);
        return 2;
    }
    const std::filesystem::path directory = argc == 2 ? argv[1] : SIDEWAYS_SOUNDS_DIR;
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    int failures = 0;
    for (const synth::SoundRecipe& recipe : synth::soundCatalogue()) {
        const engine::WavFile wav = synth::renderWav(recipe);
        const std::string path = (directory / recipe.file).string();
        std::string error;
        if (!wav.save(path, error)) {
            std::fprintf(stderr, "sideways-synth: %s %s\n", path.c_str(), error.c_str());
            ++failures;
            continue;
        }
        std::printf("%-22s %7.3f s%s\n", recipe.file, wav.seconds(), recipe.loops ? "  loop" : "");
    }
    return failures == 0 ? 0 : 1;
}
