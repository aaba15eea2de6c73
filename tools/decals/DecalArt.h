#pragma once
// The game's decal pictures, drawn procedurally: each decal is a function
// from a point of the picture (u right, v down, both 0..1) to a straight-alpha
// colour, rendered into square 8-bit RGBA images with 4 x 4 samples per pixel
// for smooth edges. Transparent where the decal leaves the car's paint.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace decals {

struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;  // 0..1, straight alpha
};

struct DecalRecipe {
    const char* file;  // PNG file name, also the material's texture name + ".png"
    std::function<Rgba(float u, float v)> paint;
};

// Every decal, in the order of the cars' decal materials.
const std::vector<DecalRecipe>& decalCatalogue();

// size x size pixels, rows from the top, 4 bytes a pixel.
std::vector<std::uint8_t> renderDecal(const DecalRecipe& recipe, int size);

inline constexpr int kDecalPixels = 256;

}  // namespace decals
