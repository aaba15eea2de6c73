/*
 * Draws an advert's subject from flat circles, rectangles and rounded boxes placed as children of
 * the given area. Positions are fractions of that area, and round parts double their vertical
 * fraction, so they only look round when the area is twice as wide as high. Shapes are added back
 * to front, and the advert's colour is lightened or darkened to tell the parts apart.
 */
#include "ads/AdPicture.h"

#include "ads/AdElements.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ads {
namespace {

using engine::Color;
using engine::Vec2;

Color shade(Color c, float factor) {
    // Factors above 1 can overshoot, hence the clamp: red 0.85 * 1.35 = 1.1475 becomes 1. Alpha is
    // left as it is.
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

const Color kTyre{0.08f, 0.08f, 0.09f, 1.0f};
const Color kGlass{0.55f, 0.75f, 0.9f, 1.0f};
const Color kChrome{0.82f, 0.84f, 0.86f, 1.0f};

// A wheel centred at (x, y) of the area, radius r in area widths (the area
// is twice as wide as high, so the height fraction is 2r).
void wheel(engine::Engine& engine, engine::SceneObject& area, const std::string& name, float x, float y, float r,
           Color rim) {
    // For x = y = 0.24 and r = 0.09 the tyre spans 0.15 to 0.33 across and 0.06 to 0.42 up. In a
    // 200 x 100 area that is 36 by 36 pixels, a circle.
    addShape(engine, area, name + "Tyre", {x - r, y - 2 * r}, {x + r, y + 2 * r}, "circle", kTyre);
    const float rr = r * 0.62f;
    addShape(engine, area, name + "Rim", {x - rr, y - 2 * rr}, {x + rr, y + 2 * rr}, "circle", rim);
    const float hub = r * 0.2f;
    addShape(engine, area, name + "Hub", {x - hub, y - 2 * hub}, {x + hub, y + 2 * hub}, "circle", kTyre);
}

void car(engine::Engine& engine, engine::SceneObject& area, Color paint) {
    addShape(engine, area, "Shadow", {0.04f, 0.06f}, {0.96f, 0.14f}, "circle", Color{0, 0, 0, 0.35f});
    addShape(engine, area, "Cabin", {0.28f, 0.5f}, {0.7f, 0.84f}, "rounded", shade(paint, 0.8f));
    addShape(engine, area, "Window", {0.32f, 0.54f}, {0.66f, 0.78f}, "rounded", kGlass);
    // Laid over the glass to split it into two windows.
    addShape(engine, area, "Pillar", {0.485f, 0.54f}, {0.505f, 0.8f}, "", shade(paint, 0.8f));
    // Added after the cabin, so it covers the cabin's lower edge between 0.5 and 0.56 and the two
    // read as one shell.
    addShape(engine, area, "Body", {0.04f, 0.22f}, {0.96f, 0.56f}, "rounded", paint);
    addShape(engine, area, "Stripe", {0.06f, 0.36f}, {0.94f, 0.4f}, "", shade(paint, 1.35f));
    addShape(engine, area, "Headlight", {0.9f, 0.42f}, {0.955f, 0.5f}, "rounded", Color{1.0f, 0.95f, 0.7f, 1.0f});
    addShape(engine, area, "Taillight", {0.045f, 0.42f}, {0.09f, 0.5f}, "rounded", Color{0.9f, 0.1f, 0.1f, 1.0f});
    // The wheels come last, as they overlap the lower edge of the body. They sit 0.26 to either
    // side of the middle.
    wheel(engine, area, "RearWheel", 0.24f, 0.24f, 0.09f, kChrome);
    wheel(engine, area, "FrontWheel", 0.76f, 0.24f, 0.09f, kChrome);
}

void wheelAlone(engine::Engine& engine, engine::SceneObject& area, Color rim) {
    constexpr float kX = 0.5f, kY = 0.5f, kRadius = 0.22f;  // in area widths
    addShape(engine, area, "Shadow", {0.26f, 0.03f}, {0.74f, 0.12f}, "circle", Color{0, 0, 0, 0.35f});
    wheel(engine, area, "Wheel", kX, kY, kRadius, rim);
    // The same 0.62 that wheel() uses for the rim, so the ring lies on the rim's edge; change both
    // together.
    const float lip = kRadius * 0.62f;
    addShape(engine, area, "RimLip", {kX - lip, kY - 2 * lip}, {kX + lip, kY + 2 * lip}, "ring", shade(rim, 0.75f));
    // Five wheel nuts on a circle around the hub.
    constexpr float kNutCircle = kRadius * 0.36f, kNut = kRadius * 0.06f;
    for (int i = 0; i < 5; ++i) {
        const float angle = 1.5707964f + i * 1.2566371f;  // from the top, a fifth of a turn apart
        // The sine is doubled for the 2:1 area. Nut 1, at 162 degrees, lands at about (0.425,
        // 0.549). The circle's radius of 0.079 lies between the hub's 0.044 and the rim's 0.136.
        const float x = kX + kNutCircle * std::cos(angle), y = kY + 2 * kNutCircle * std::sin(angle);
        addShape(engine, area, "Nut" + std::to_string(i), {x - kNut, y - 2 * kNut}, {x + kNut, y + 2 * kNut}, "circle",
                 shade(rim, 0.55f));
    }
}

void upgrade(engine::Engine& engine, engine::SceneObject& area, Color color) {
    // Three bars rising left to right under an upward chevron: more of something.
    const float heights[] = {0.35f, 0.55f, 0.78f};
    for (int i = 0; i < 3; ++i) {
        // Bars 0.1 wide start at 0.3, 0.44 and 0.58, leaving gaps of 0.04; their shades rise from
        // 0.7 to 1.0 of the colour.
        const float x = 0.3f + 0.14f * i;
        addShape(engine, area, "Bar" + std::to_string(i), {x, 0.1f}, {x + 0.1f, 0.1f + heights[i]}, "rounded",
                 shade(color, 0.7f + 0.15f * i));
    }
    // An upward arrow: a shaft under a head stepped from wide to narrow.
    addShape(engine, area, "ArrowShaft", {0.745f, 0.42f}, {0.785f, 0.68f}, "", kChrome);
    for (int step = 0; step < 4; ++step) {
        // Half widths go 0.075, 0.057, 0.039, 0.021 while each step starts where the last one
        // ended, from 0.66 up to 0.9. The shaft reaches 0.68, so it overlaps the first step
        // without a gap.
        const float halfWidth = 0.075f - 0.018f * step, bottom = 0.66f + 0.06f * step;
        addShape(engine, area, "ArrowHead" + std::to_string(step), {0.765f - halfWidth, bottom},
                 {0.765f + halfWidth, bottom + 0.06f}, "", kChrome);
    }
}

}  // namespace

// Only adds children: drawing twice into the same area would stack a second picture on the first.
void AdPicture::draw(engine::Engine& engine, engine::SceneObject& area, const AdCreative& creative) {
    switch (creative.subject) {
        case AdSubject::Car: car(engine, area, creative.color); break;
        case AdSubject::Wheel: wheelAlone(engine, area, creative.color); break;
        case AdSubject::Upgrade: upgrade(engine, area, creative.color); break;
    }
}

}  // namespace ads
