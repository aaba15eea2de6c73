/*
 * Fills a type registry with the interface's enum, row structs and components, and adds one entry
 * point that scene actions can call. The strings are the names that data files use, so renaming
 * one breaks the files that mention it. The entry point goes into the same registry that UiAction
 * decoding consults, so actions naming it pass the load check only after this function has run.
 */
#include "engine/ui/UiTypes.h"

#include "engine/EntryPoints.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/UiAnimator.h"

namespace engine {

void registerUiTypes(TypeRegistry& types) {
    // Data can name only the values listed here, so a new enumerator needs its own row.
    types.addEnum<TextAlignment>("TextAlignment", {{"UpperLeft", TextAlignment::UpperLeft},
                                                   {"UpperCenter", TextAlignment::UpperCenter},
                                                   {"UpperRight", TextAlignment::UpperRight},
                                                   {"MiddleLeft", TextAlignment::MiddleLeft},
                                                   {"MiddleCenter", TextAlignment::MiddleCenter},
                                                   {"MiddleRight", TextAlignment::MiddleRight},
                                                   {"LowerLeft", TextAlignment::LowerLeft},
                                                   {"LowerCenter", TextAlignment::LowerCenter},
                                                   {"LowerRight", TextAlignment::LowerRight}});
    // The element type of UiAnimator's keyframes list; its field names come from
    // UiKeyframe::describe.
    types.addStruct<UiKeyframe>("UiKeyframe");
    types.addStruct<SelectableColors>("SelectableColors");
    types.addComponent<Canvas>("Canvas");
    // The entry point added below switches the element's whole object, not just its RectTransform,
    // so the children go with it. Its bool parameter means an action calling it has to supply an
    // argument.
    types.addComponent<RectTransform>("RectTransform");
    // Shows or hides an interface element (a panel opened by a button, closed by its back button).
    types.entryPoints().add<RectTransform>("RectTransform.SetActive",
                                           [](RectTransform& element, bool active) { element.object().setActive(active); });
    types.addComponent<CanvasGroup>("CanvasGroup");
    types.addComponent<Text>("Text");
    types.addComponent<RichTextLabel>("RichTextLabel");
    types.addComponent<Image>("Image");
    types.addComponent<Button>("Button");
    types.addComponent<Toggle>("Toggle");
    types.addComponent<Slider>("Slider");
    types.addComponent<UiAnimator>("UiAnimator");
}

}  // namespace engine
