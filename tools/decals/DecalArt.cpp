/*
 * Paints six decals and rasterises them. Each painter takes one point of the picture and returns
 * its colour, mostly by comparing distances to segments, circles or polygon outlines with a
 * thickness. decalCatalogue() pairs the painters with file names, and renderDecal() calls one
 * painter sixteen times per pixel and averages the answers. The painters keep no state, so points
 * can be asked for in any order.
 */
#include "tools/decals/DecalArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace decals {
namespace {

struct P {
    float x, y;
};

// Every member defaults to zero, so a clear sample has alpha 0 and adds nothing to the sums in
// renderDecal().
constexpr Rgba kClear{};
constexpr Rgba kWhite{0.96f, 0.96f, 0.94f, 1.0f};
constexpr Rgba kInk{0.06f, 0.06f, 0.07f, 1.0f};

// Projects p onto the line through a and b and clamps the position t to the segment, which gives
// strokes drawn with it round ends. The ends must differ, as the squared length is the divisor.
float distanceToSegment(P p, P a, P b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Even-odd rule.
template <std::size_t N>
bool inside(P p, const std::array<P, N>& polygon) {
    bool in = false;
    // j trails i and starts at the last corner, so the closing edge is tested as well.
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
        const P a = polygon[i], b = polygon[j];
        // The first condition holds only for edges that cross the height of p. It also rules out
        // horizontal edges, for which the division would be by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// The distance has no sign and is the same on both sides of the edge; callers use inside() to tell
// them apart.
template <std::size_t N>
float distanceToOutline(P p, const std::array<P, N>& polygon) {
    float nearest = 1e9f;
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) nearest = std::min(nearest, distanceToSegment(p, polygon[i], polygon[j]));
    return nearest;
}

// A racing number: a white roundel with a black rim and a bold 7.
Rgba number(float u, float v) {
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    if (r > 0.48f) return kClear;
    if (r > 0.43f) return kInk;
    const P p{u, v};
    // The limit is half the stroke's width, so the bar is 0.11 thick. The stem starts close to the
    // bar's right end, which joins the two.
    const bool bar = distanceToSegment(p, {0.33f, 0.30f}, {0.67f, 0.30f}) < 0.055f;
    const bool stem = distanceToSegment(p, {0.64f, 0.32f}, {0.43f, 0.74f}) < 0.06f;
    return bar || stem ? kInk : kWhite;
}

// Twin racing stripes, white with dark pinstripes, running top to bottom.
Rgba stripes(float u, float) {
    // The left stripe is white from 0.27 to 0.45 with ink out to 0.25 and 0.47. The right one
    // begins at 0.53, which leaves a clear gap in the middle.
    for (float centre : {0.36f, 0.64f}) {
        const float d = std::abs(u - centre);
        if (d < 0.09f) return kWhite;
        if (d < 0.11f) return kInk;
    }
    return kClear;
}

// Flame tongues licking up from the bottom edge, yellow at the root to red at the tips.
Rgba flames(float u, float v) {
    const float height = 1.0f - v;  // 0 at the bottom edge
    const float tongues = 0.5f + 0.5f * std::cos(u * 6.2831853f * 3.5f + 0.6f);
    const float flicker = 0.06f * std::sin(u * 41.0f) + 0.04f * std::sin(u * 17.0f + 1.3f);
    // With tongues in 0..1 and flicker within 0.1 either way, reach stays between 0.15 and 0.95,
    // so no flame is cut off by the top edge.
    const float reach = 0.25f + 0.6f * std::pow(tongues, 1.6f) + flicker;
    if (height > reach) return kClear;
    const float t = height / std::max(reach, 1e-3f);  // 0 at the root, 1 at the tip
    if (reach - height < 0.02f) return {0.45f, 0.03f, 0.02f, 1.0f};
    // Green falls from 0.95 at the root to 0.10 at the tip, and blue from 0.35 to 0, which it
    // reaches before the tip.
    return {1.0f, std::clamp(0.95f - 0.85f * t, 0.05f, 1.0f), std::clamp(0.35f - 0.6f * t, 0.0f, 1.0f), 1.0f};
}

// The game's own badge: a slanted dark plate with a sliding S and three speed bars.
Rgba logo(float u, float v) {
    const std::array<P, 4> plate{{{0.18f, 0.22f}, {0.96f, 0.22f}, {0.82f, 0.78f}, {0.04f, 0.78f}}};
    const P p{u, v};
    if (!inside(p, plate)) return kClear;
    if (distanceToOutline(p, plate) < 0.025f) return {0.98f, 0.55f, 0.05f, 1.0f};
    // The S: two half rings on a slant.
    const P slanted{u + (v - 0.5f) * 0.25f, v};
    // Both rings have radius 0.11 and their centres are 0.22 apart, so they touch at (0.52, 0.5).
    // Dropping the upper ring's lower right quarter and the lower ring's upper left quarter leaves
    // an S. The slant of 0.25 equals that of the plate's sides, 0.14 across for 0.56 down.
    const float upper = std::hypot(slanted.x - 0.52f, slanted.y - 0.39f);
    const float lower = std::hypot(slanted.x - 0.52f, slanted.y - 0.61f);
    const bool upperArc = std::abs(upper - 0.11f) < 0.035f && !(slanted.x > 0.52f && slanted.y > 0.39f);
    const bool lowerArc = std::abs(lower - 0.11f) < 0.035f && !(slanted.x < 0.52f && slanted.y < 0.61f);
    if (upperArc || lowerArc) return {0.98f, 0.55f, 0.05f, 1.0f};
    for (float row : {0.38f, 0.5f, 0.62f})
        if (std::abs(v - row) < 0.018f && slanted.x > 0.12f && slanted.x < 0.3f) return kWhite;
    return {0.1f, 0.11f, 0.14f, 1.0f};
}

// A lightning bolt, yellow with a dark edge.
Rgba lightning(float u, float v) {
    const std::array<P, 7> bolt{{{0.58f, 0.04f}, {0.26f, 0.55f}, {0.47f, 0.55f}, {0.36f, 0.96f},
                                 {0.76f, 0.40f}, {0.54f, 0.40f}, {0.70f, 0.04f}}};
    const P p{u, v};
    // The dark edge straddles the outline, 0.02 outside and 0.025 inside.
    if (!inside(p, bolt)) return distanceToOutline(p, bolt) < 0.02f ? kInk : kClear;
    return distanceToOutline(p, bolt) < 0.025f ? kInk : Rgba{1.0f, 0.86f, 0.1f, 1.0f};
}

// A waving chequered flag of 6 x 6 squares.
Rgba checker(float u, float v) {
    const float wave = 0.05f * std::sin(u * 6.2831853f * 1.2f);
    const float y = v + wave;
    if (u < 0.05f || u > 0.95f || y < 0.15f || y > 0.85f) return kClear;
    // For u = 0.30 and y = 0.40 the column is 1 and the row 2; the sum is odd, so the square is
    // white.
    const int column = static_cast<int>((u - 0.05f) / 0.15f);
    const int row = static_cast<int>((y - 0.15f) / (0.7f / 6.0f));
    return (column + row) % 2 == 0 ? kInk : kWhite;
}

}  // namespace

const std::vector<DecalRecipe>& decalCatalogue() {
    static const std::vector<DecalRecipe> catalogue{
        {"decal_number.png", number},       {"decal_stripes.png", stripes},     {"decal_flames.png", flames},
        {"decal_logo.png", logo},           {"decal_lightning.png", lightning}, {"decal_checker.png", checker},
    };
    return catalogue;
}

std::vector<std::uint8_t> renderDecal(const DecalRecipe& recipe, int size) {
    constexpr int kSamples = 4;  // per axis
    // Widening before the multiplication keeps the product out of int; 256 pixels a side need
    // 262144 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Averaged with premultiplied alpha, so clear samples do not darken edges.
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid within the pixel, at 0.125,
                    // 0.375, 0.625 and 0.875.
                    const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / size;
                    const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / size;
                    const Rgba c = recipe.paint(u, v);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const auto byte = [](float value) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
            };
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            // Dividing the colour sums by a, not by 16, restores straight alpha. With 8 of 16
            // samples white, red is 7.68 / 8 = 0.96, stored as 245, and alpha is 0.5, stored as
            // 128.
            const float coverage = a / (kSamples * kSamples);
            out[0] = a > 0.0f ? byte(r / a) : 0;
            out[1] = a > 0.0f ? byte(g / a) : 0;
            out[2] = a > 0.0f ? byte(b / a) : 0;
            out[3] = byte(coverage);
        }
    }
    return pixels;
}

}  // namespace decals
