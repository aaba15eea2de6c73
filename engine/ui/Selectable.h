#pragma once
// What buttons, toggles and sliders share: the interactable switch (also
// governed by the CanvasGroups above) and the look state that the drawing
// shows, from the pointer hovering and pressing.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

enum class SelectableLook { Normal, Highlighted, Pressed, Disabled };

// The tint of the control's image in each look.
struct SelectableColors {
    Color normal{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};

    static void describe(TypeBuilder<SelectableColors>& type) {
        type.field("normal", &SelectableColors::normal)
            .field("highlighted", &SelectableColors::highlighted)
            .field("pressed", &SelectableColors::pressed)
            .field("disabled", &SelectableColors::disabled);
    }
};

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    SelectableColors colors;

    // Own switch and every CanvasGroup above allow interaction.
    bool isInteractable() const;
    SelectableLook look() const;
    Color lookColor() const;

    void onPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void onPointerExit(const PointerEvent&) override { hovered_ = false; }
    void onPointerDown(const PointerEvent&) override { held_ = true; }
    void onPointerUp(const PointerEvent&) override { held_ = false; }
    void onDisable() override { hovered_ = held_ = false; }

private:
    bool hovered_ = false;
    bool held_ = false;
};

}  // namespace engine
