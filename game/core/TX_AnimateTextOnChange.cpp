/*
 * Watches a label each frame and answers a changed text or colour with an animation, a tint or a
 * shake. onCreate finds the label and takes its text and colour as the first baseline; onStart
 * notes the resting pose that shakes return to. onFrame then compares the label with the stored
 * values, reacts or fades, and stores the new baseline last. Shakes run as separate sequences
 * beside it. StringToFloat is static and uses no component state.
 */
#include "game/core/TX_AnimateTextOnChange.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/animation/KeyframeAnimation.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"

#include <cctype>
#include <charconv>

namespace {

// Before this much game time has passed the scene is still setting its colours.
constexpr float kStartUpSeconds = 1.0f;
// Per second: how fast a tint fades back and a shake follows its target.
constexpr float kFadeBackRate = 10.0f;
// Multiplied by the frame time to give a lerp factor: at 0.02 s a frame a shake gets 1 and lands
// on its target, while a fade gets 0.2.
constexpr float kShakeFollowRate = 50.0f;
// Colours closer than this (squared, over all four components) count as equal.
constexpr float kColorChangeEpsilon = 1e-10f;
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

float squaredDistance(const engine::Color& a, const engine::Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool isSign(char c) { return c == '+' || c == '-'; }

}  // namespace

// For "1,250.5-" the trailing sign sets negative, the loop collects "1250.5" and the result is
// -1250.5.
float TX_AnimateTextOnChange::StringToFloat(std::string_view stringValue, float defaultValue) {
    std::string_view s = trimmed(stringValue);
    bool negative = false;
    // Only one sign is taken off, so the second one in "-5-" reaches the loop and gives
    // defaultValue.
    if (!s.empty() && isSign(s.front())) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    } else if (!s.empty() && isSign(s.back())) {
        negative = s.back() == '-';
        s.remove_suffix(1);
    }
    // Digits with thousands separators dropped; a separator may not start the
    // number, follow the decimal point or end it.
    std::string digits;
    bool seenPoint = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            digits += c;
        } else if (c == ',' && !seenPoint && !digits.empty() && i + 1 < s.size() &&
                   std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
            // Group sizes are not checked: "1,2,3" reads as 123.
            continue;
        } else {
            return defaultValue;
        }
    }
    if (digits.empty() || digits == ".") return defaultValue;
    float value = 0.0f;
    // std::from_chars ignores the locale, so the point is the decimal mark everywhere; a number
    // too large for a float gives defaultValue.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return defaultValue;
    return negative ? -value : value;
}

void TX_AnimateTextOnChange::onCreate() {
    text = object().getComponent<engine::Text>();
    anim = object().getComponent<engine::KeyframeAnimation>();
    if (const engine::Text* label = text.get()) {
        defColor = label->color;
        oldText = label->text;
        oldColor = label->color;
    } else {
        engine::Log::warning("TX_AnimateTextOnChange: no Text on this object; nothing to watch", &object());
    }
}

void TX_AnimateTextOnChange::onStart() {
    orgPosition = transform().localPosition();
    orgRotation = transform().localRotation();
    // Has to follow the two captures above, because a shake moves around orgPosition and ends on
    // it.
    if (shakeOnEnable) Shake();
}

void TX_AnimateTextOnChange::onFrame() {
    engine::Text* label = text.get();
    if (label == nullptr) return;
    if (engine().time().time() < kStartUpSeconds) {
        defColor = label->color;
        return;
    }
    engine::KeyframeAnimation* animation = anim.get();
    if (label->text != oldText) {
        reactToChange(*label);
    } else if (animation != nullptr && !animation->isPlaying() && !permanent) {
        // Skipped on the frame of a text change, so a new tint shows in full for that frame.
        label->color = engine::lerp(label->color, defColor, engine().time().deltaTime() * kFadeBackRate);
    }
    // Compared after the tint and the fade, so colour changes made by this component count too.
    if (shakeOnColorChange && squaredDistance(label->color, oldColor) >= kColorChangeEpsilon) Shake();
    oldText = label->text;
    oldColor = label->color;
}

void TX_AnimateTextOnChange::reactToChange(engine::Text& label) {
    if (engine::KeyframeAnimation* animation = anim.get(); animation != nullptr && !animation->isPlaying())
        animation->play();
    if (changeColorToRedOnLowerValue) {
        // Text without a number reads as 0, so going from "50" to "abc" turns red. While this
        // option is on, `color` is not used.
        if (StringToFloat(label.text, 0.0f) < StringToFloat(oldText, 0.0f)) label.color = kRed;
    } else if (changeColorOnChange) {
        label.color = color;
    }
    if (shake) Shake();
}

void TX_AnimateTextOnChange::Shake() { startSequence(shakeSequence()); }

engine::Sequence TX_AnimateTextOnChange::shakeSequence() {
    float elapsed = 0.0f;
    // Time is added before the wait, so with damageTime 0.1 and frames of 0.04 s the loop makes
    // three passes (0.04, 0.08, 0.12).
    while (elapsed < damageTime) {
        const float frameSeconds = engine().time().deltaTime();
        elapsed += frameSeconds;
        const float half = shakeRange / 2.0f;
        // A shakeRange of 20 gives offsets from -10 to 10 on each axis, applied to the resting
        // position so that the steps do not add up to a drift.
        const engine::Vec3 offset{engine().random().range(-half, half), engine().random().range(-half, half),
                                  engine().random().range(-half, half)};
        const engine::Vec3 from = transform().localPosition();
        transform().setLocalPosition(engine::lerp(from, orgPosition + offset, frameSeconds * kShakeFollowRate));
        co_await engine::NextFrame{};
    }
    // The last step can leave the label off its place, so the exact resting pose is put back; a
    // damageTime of 0 does only this.
    transform().setLocalPosition(orgPosition);
    transform().setLocalRotation(orgRotation);
}

void TX_AnimateTextOnChange::describe(engine::TypeBuilder<TX_AnimateTextOnChange>& type) {
    type.field("changeColorOnChange", &TX_AnimateTextOnChange::changeColorOnChange)
        .field("changeColorToRedOnLowerValue", &TX_AnimateTextOnChange::changeColorToRedOnLowerValue)
        .field("permanent", &TX_AnimateTextOnChange::permanent)
        .field("shake", &TX_AnimateTextOnChange::shake)
        .field("shakeOnEnable", &TX_AnimateTextOnChange::shakeOnEnable)
        .field("shakeOnColorChange", &TX_AnimateTextOnChange::shakeOnColorChange)
        .field("damageTime", &TX_AnimateTextOnChange::damageTime)
        .field("shakeRange", &TX_AnimateTextOnChange::shakeRange)
        .field("color", &TX_AnimateTextOnChange::color);
}
