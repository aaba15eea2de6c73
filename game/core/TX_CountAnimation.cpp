/*
 * Turns the number in a label into a count that climbs to it. GetNumber parses the text into
 * originalValue and shows 0, onFrame moves targetValue towards it once actNow is set, and finish
 * shows the final number, tells the parent slide and disables the component. GetNumber has to run
 * before counting starts, or the count ends on whatever originalValue already holds.
 */
#include "game/core/TX_CountAnimation.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "game/core/TX_AnimateTextOnChange.h"
#include "game/options/TX_ButtonSlideAnimation.h"

#include <cmath>
#include <limits>
#include <string>

namespace {
// Closer than this to the target counts as arrived.
constexpr float kArrivedDistance = 0.05f;
// What a taken number shows until it counts.
const std::string kCountStart = "0";
}  // namespace

TX_CountAnimation::TX_CountAnimation() { handleMessage("GetNumber", [this] { GetNumber(); }); }

void TX_CountAnimation::onCreate() {
    text = object().getComponent<engine::Text>();
    if (!text) engine::Log::warning("TX_CountAnimation: no Text on this object; nothing to count", &object());
}

void TX_CountAnimation::GetNumber() {
    engine::Text* label = text.get();
    if (label == nullptr) return;
    // NaN marks a failed parse because the parser does not produce it from digits, whereas 0 is a
    // valid result.
    const float parsed = TX_AnimateTextOnChange::StringToFloat(label->text, std::numeric_limits<float>::quiet_NaN());
    if (std::isnan(parsed)) {
        engine::Log::warning("TX_CountAnimation: \"" + label->text + "\" is not a number; it is shown as it is",
                             &object());
        endedAnimation = true;
        return;
    }
    originalValue = parsed;
    label->text = kCountStart;
}

void TX_CountAnimation::onFrame() {
    if (!actNow || endedAnimation) return;
    const float step = kUnitsPerSecond * engine().time().unscaledDeltaTime();
    const float remaining = originalValue - targetValue;
    // Snaps to the target when it is within one step, so the count cannot overshoot: at 0.02 s a
    // frame a step is 300, and 1000 is reached through 300, 600 and 900.
    targetValue = std::fabs(remaining) <= step ? originalValue : targetValue + std::copysign(step, remaining);
    if (engine::Text* label = text.get()) label->text = engine::NumberFormat::fixed(targetValue, 0);
    if (originalValue - targetValue <= kArrivedDistance) finish();
}

void TX_CountAnimation::finish() {
    if (engine::Text* label = text.get()) label->text = engine::NumberFormat::fixed(originalValue, 0);
    // The slide that carries this number waits for the count to end.
    if (auto* slide = object().getComponentInParent<TX_ButtonSlideAnimation>()) slide->endedAnimation = true;
    endedAnimation = true;
    setEnabled(false);
}

void TX_CountAnimation::describe(engine::TypeBuilder<TX_CountAnimation>& type) {
    type.field("originalValue", &TX_CountAnimation::originalValue)
        .field("targetValue", &TX_CountAnimation::targetValue)
        .field("actNow", &TX_CountAnimation::actNow)
        .field("endedAnimation", &TX_CountAnimation::endedAnimation);
}
