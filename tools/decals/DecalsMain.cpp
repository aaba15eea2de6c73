// sideways-decals [DIR]: draws every decal of the game and writes it as a PNG
// file to DIR (default: the repository's assets/textures/), one line per file.

#include "tools/decals/DecalArt.h"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: sideways-decals [DIR]   (default DIR: %s)\n", SIDEWAYS_TEXTURES_DIR);
        return 2;
    }
    const std::filesystem::path directory = argc == 2 ? argv[1] : SIDEWAYS_TEXTURES_DIR;
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    int failures = 0;
    for (const decals::DecalRecipe& recipe : decals::decalCatalogue()) {
        const std::vector<std::uint8_t> pixels = decals::renderDecal(recipe, decals::kDecalPixels);
        const std::string path = (directory / recipe.file).string();
        if (stbi_write_png(path.c_str(), decals::kDecalPixels, decals::kDecalPixels, 4, pixels.data(),
                           decals::kDecalPixels * 4) == 0) {
            std::fprintf(stderr, "sideways-decals: %s could not be written\n", path.c_str());
            ++failures;
            continue;
        }
        std::printf("%-22s %d x %d\n", recipe.file, decals::kDecalPixels, decals::kDecalPixels);
    }
    return failures == 0 ? 0 : 1;
}
