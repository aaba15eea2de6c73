/*
 * Turns a post's speed limit into box meshes that read as a number. limitText rounds or refuses
 * the limit, strokesFor lays out the strokes that strokesOf lists for each digit, and build()
 * replaces the pieces under the digits object. onStart makes the first build; onLateFrame calls
 * build() again when the post's limit no longer matches builtFor_.
 */
#include "game/openworld/SpeedLimitSign.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/NumberFormat.h"
#include "game/openworld/PoliceSpeedTrap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace {

// Proportions of one digit, as shares of its height.
constexpr float kDigitWidth = 0.56f;
constexpr float kStrokeThickness = 0.13f;
constexpr float kDigitGap = 0.16f;
// Metres the strokes stand out of the digits object's face.
constexpr float kStrokeDepth = 0.015f;
constexpr float kLargestShownLimit = 999.0f;

}  // namespace

std::optional<std::string> SpeedLimitSign::limitText(float speedLimit) {
    // Finiteness is tested before lround, which has no defined result for NaN or infinity. The
    // upper bound is judged after rounding and the lower one before: 999.4 shows as 999, 999.5 is
    // refused, and so is -0.4.
    if (!std::isfinite(speedLimit) || speedLimit < 0.0f || std::lround(speedLimit) > kLargestShownLimit)
        return std::nullopt;
    return engine::NumberFormat::integer(std::lround(speedLimit));
}

std::uint8_t SpeedLimitSign::strokesOf(char digit) {
    static constexpr std::array<std::uint8_t, 10> kDigits = {
        0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110, 0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
    };
    // Checked before indexing, so a character outside 0 to 9 draws nothing instead of reading past
    // the table.
    return digit >= '0' && digit <= '9' ? kDigits[static_cast<std::size_t>(digit - '0')] : 0;
}

std::vector<SpeedLimitSign::Stroke> SpeedLimitSign::strokesFor(const std::string& text) const {
    std::vector<Stroke> strokes;
    if (text.empty()) return strokes;
    const auto count = static_cast<float>(text.size());
    const float naturalWidth = digitHeight * (count * kDigitWidth + (count - 1.0f) * kDigitGap);
    // Digit width, gap and thickness derive from h, so scaling it alone fits the number. With the
    // default sizes "60" is 0.36 * 1.28 = 0.46 m wide and keeps full height; "100" would be 0.36 *
    // 2 = 0.72 m, so h becomes 0.36 * 0.56 / 0.72 = 0.28.
    const float h =
        naturalWidth > maximumWidth && naturalWidth > 0.0f ? digitHeight * maximumWidth / naturalWidth : digitHeight;
    const float w = h * kDigitWidth;
    const float t = h * kStrokeThickness;
    const float advance = w + h * kDigitGap;
    // Half the depth toward the reader, so each box has its back on the face at z = 0 and its
    // front at -0.015.
    const float z = -0.5f * kStrokeDepth;
    // Centres and sizes of the seven strokes of a digit centred at the origin.
    const std::array<Stroke, 7> shapes = {{
        {{0.0f, 0.5f * (h - t), z}, {w, t, kStrokeDepth}},                // top
        {{0.5f * (w - t), 0.25f * h, z}, {t, 0.5f * h, kStrokeDepth}},    // upper right
        {{0.5f * (w - t), -0.25f * h, z}, {t, 0.5f * h, kStrokeDepth}},   // lower right
        {{0.0f, -0.5f * (h - t), z}, {w, t, kStrokeDepth}},               // bottom
        {{-0.5f * (w - t), -0.25f * h, z}, {t, 0.5f * h, kStrokeDepth}},  // lower left
        {{-0.5f * (w - t), 0.25f * h, z}, {t, 0.5f * h, kStrokeDepth}},   // upper left
        {{0.0f, 0.0f, z}, {w, t, kStrokeDepth}},                          // middle
    }};
    // Centres are spread evenly about 0: three digits at h 0.28 advance by 0.2016, giving -0.2016,
    // 0 and 0.2016.
    const float firstCentre = -0.5f * (count - 1.0f) * advance;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t lit = strokesOf(text[i]);
        const float x = firstCentre + static_cast<float>(i) * advance;
        for (std::size_t stroke = 0; stroke < shapes.size(); ++stroke)
            if ((lit >> stroke) & 1u)
                strokes.push_back({shapes[stroke].centre + engine::Vec3(x, 0.0f, 0.0f), shapes[stroke].size});
    }
    return strokes;
}

void SpeedLimitSign::onStart() {
    const PoliceSpeedTrap* shown = post.get();
    if (shown == nullptr) {
        // Returning from here leaves builtFor_ empty, and onLateFrame skips a sign that has had no
        // first build.
        engine::Log::warning("SpeedLimitSign: no post to read the limit from; the plate stays blank", &object());
        return;
    }
    build(shown->speedLimit);
}

void SpeedLimitSign::onLateFrame() {
    const PoliceSpeedTrap* shown = post.get();
    if (shown == nullptr || !builtFor_) return;
    // Compared bit for bit, so a NaN limit is not rebuilt (and logged) every frame.
    if (std::bit_cast<std::uint32_t>(shown->speedLimit) != std::bit_cast<std::uint32_t>(*builtFor_))
        build(shown->speedLimit);
}

void SpeedLimitSign::build(float speedLimit) {
    // Recorded before the early returns below, so a limit that cannot be shown, or a missing
    // digits object, is logged once per change and not retried each frame.
    builtFor_ = speedLimit;
    // The old pieces go before the new limit is judged; this is what leaves the plate blank on a
    // refusal.
    for (const engine::ObjectRef& stroke : built_)
        if (engine::SceneObject* old = stroke.get()) engine().destroy(*old);
    built_.clear();
    engine::SceneObject* face = digits.get();
    if (face == nullptr) {
        engine::Log::warning("SpeedLimitSign: no digits object to build the number on", &object());
        return;
    }
    const std::optional<std::string> text = limitText(speedLimit);
    if (!text) {
        engine::Log::warning("SpeedLimitSign: the limit " + engine::NumberFormat::general(speedLimit) +
                                 " km/h cannot be shown; the plate stays blank",
                             &object());
        return;
    }
    for (const Stroke& stroke : strokesFor(*text)) {
        engine::SceneObject& piece = engine().createObject("Stroke", face);
        auto& mesh = piece.addComponent<engine::MeshRenderer>();
        mesh.mesh = "Box";
        mesh.center = stroke.centre;
        mesh.size = stroke.size;
        mesh.castShadows = false;
        mesh.materials = {strokeMaterial};
        built_.emplace_back(&piece);
    }
}

void SpeedLimitSign::describe(engine::TypeBuilder<SpeedLimitSign>& type) {
    type.field("post", &SpeedLimitSign::post)
        .field("digits", &SpeedLimitSign::digits)
        .field("digitHeight", &SpeedLimitSign::digitHeight)
        .range(0.01, 10.0)
        .field("maximumWidth", &SpeedLimitSign::maximumWidth)
        .range(0.01, 10.0)
        .field("strokeMaterial", &SpeedLimitSign::strokeMaterial);
}
