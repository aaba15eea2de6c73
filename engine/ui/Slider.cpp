/*
 * Keeps the slider's value in range and tells listeners about changes. Presses and drags become a
 * fraction of the width and end in setValue(), as do changes of range or rounding.
 */
#include "engine/ui/Slider.h"

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <utility>

namespace engine {

float Slider::constrain(float value) const {
    const float clamped = clamp(value, minValue_, maxValue_);
    return wholeNumbers_ ? std::round(clamped) : clamped;
}

void Slider::setValue(float value) {
    const float next = constrain(value);
    if (next == value_) return;
    // Stored before notifying, so a listener reads the new value, and one that sets the same value
    // again returns early.
    value_ = next;
    onValueChanged.raise(value_);
    UiAction::invokeAll(engine(), onValueChangedActions);
}

void Slider::setRange(float minValue, float maxValue) {
    if (minValue > maxValue) std::swap(minValue, maxValue);
    minValue_ = minValue;
    maxValue_ = maxValue;
    // Constrains the old value anew: 8 in a new range 0..5 becomes 5 and notifies.
    setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

void Slider::onCreate() {
    // Data files write the fields directly: put them in order quietly.
    if (minValue_ > maxValue_) std::swap(minValue_, maxValue_);
    value_ = constrain(value_);
}

void Slider::onPointerDown(const PointerEvent& event) {
    Selectable::onPointerDown(event);
    followPointer(event);
}

void Slider::followPointer(const PointerEvent& event) {
    const auto* rect = object().getComponent<RectTransform>();
    if (!isInteractable() || rect == nullptr) return;
    const UiRect area = rect->screenRect();
    if (area.size().x <= 0.0f) return;
    // From 100 to 300 pixels, a pointer at 150 gives 0.25; a drag beyond either end is clamped to
    // 0..1 by setNormalizedValue().
    setNormalizedValue((event.position.x - area.min.x) / area.size().x);
}

}  // namespace engine
