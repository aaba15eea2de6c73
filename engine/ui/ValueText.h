#pragma once
// A label that shows a number (or any value) formatted: the text is formatted
// again only when the value differs from the one last shown, or when someone
// else has written the label since. A per-frame read-out (the HUD's points,
// coins, clock) costs one comparison on the frames where nothing changed.
//
//     engine::ValueText<float> points;
//     points.show(label, scorer.currentDriftPoints, [](float v) { return NumberFormat::fixed(v, 0); });

#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class Value>
class ValueText {
public:
    // Shows format(value) in label, formatting only when label or value
    // differs from the last call; a label overwritten since gets the text
    // formatted last. A null label is skipped. Values are compared with ==,
    // so a NaN is formatted every time (it never equals itself).
    template <class Format>
    void show(Text* label, const Value& value, Format&& format) {
        if (label == nullptr) return;
        if (label != label_ || !shown_ || !(*shown_ == value)) {
            text_ = std::forward<Format>(format)(value);
            shown_ = value;
            label_ = label;
        }
        if (label->text != text_) label->text = text_;
    }

private:
    const Text* label_ = nullptr;  // compared only, never read through
    std::optional<Value> shown_;
    std::string text_;
};

}  // namespace engine
