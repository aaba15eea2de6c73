#pragma once
// A label: a UTF-8 string drawn in its object's RectTransform.

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// Where the text sits in its rectangle.
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    std::string text;  // UTF-8, kept byte for byte
    float fontSize = 14.0f;  // pixels
    TextAlignment alignment = TextAlignment::UpperLeft;

    template <class T>
    static void describeText(TypeBuilder<T>& type) {
        type.field("text", &Text::text)
            .field("color", &Text::color)
            .field("fontSize", &Text::fontSize)
            .field("alignment", &Text::alignment);
    }
    static void describe(TypeBuilder<Text>& type) { describeText(type); }
};

}  // namespace engine
