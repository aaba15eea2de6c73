#pragma once
// A value between minValue and maxValue, set by code or by pressing and
// dragging along the slider's width (left is minValue). The value is always
// kept inside the range (a reversed range is first put in order) and, with
// wholeNumbers, rounded to the nearest integer. Every change of the value
// notifies: the run-time onValueChanged event with the new value, then the
// configured actions (onValueChangedActions); a set that leaves the value as
// it was notifies nobody.

#include "engine/Event.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

#include <vector>

namespace engine {

class Slider : public Selectable {
public:
    Event<float> onValueChanged;
    std::vector<UiAction> onValueChangedActions;  // configured in scene data

    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value) { value_ = constrain(value); }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Both re-constrain the value (and notify if it changes).
    void setRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool whole);
    // Where the value lies in the range, 0..1; 0 for an empty range.
    float normalizedValue() const { return inverseLerp(minValue_, maxValue_, value_); }
    void setNormalizedValue(float t) { setValue(lerpUnclamped(minValue_, maxValue_, clamp01(t))); }

    void onCreate() override;
    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override { followPointer(event); }

    static void describe(TypeBuilder<Slider>& type) {
        type.field("interactable", &Slider::interactable)
            .field("colors", &Slider::colors)
            .field("minValue", &Slider::minValue_)
            .field("maxValue", &Slider::maxValue_)
            .field("wholeNumbers", &Slider::wholeNumbers_)
            .field("value", &Slider::value_)
            .field("onValueChanged", &Slider::onValueChangedActions);
    }

private:
    float constrain(float value) const;
    void followPointer(const PointerEvent& event);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

}  // namespace engine
