#pragma once
// Registers the interface components and their row types under their
// data-file names: Canvas, RectTransform, CanvasGroup, Text, RichTextLabel,
// Image, Button, Toggle, Slider, UiAnimator; UiAction, UiKeyframe,
// SelectableColors; the enum TextAlignment.

namespace engine {

class TypeRegistry;

void registerUiTypes(TypeRegistry& types);

}  // namespace engine
