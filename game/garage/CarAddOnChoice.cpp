/*
 * Shows at most one of a car's alternative add-on objects and keeps the chosen index in the
 * preference store. showStored() reads the index and hands it to show(), which validates it before
 * touching any object; store() writes without that check.
 */
#include "game/garage/CarAddOnChoice.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/PreferenceKeys.h"

CarAddOnChoice::CarAddOnChoice(const engine::Component& manager, std::string_view kind, std::string selectionKey)
    : manager_(manager), kind_(kind), selectionKey_(std::move(selectionKey)) {}

// With 3 alternatives, -1 (none), 0, 1 and 2 pass, while -2 and 3 fail.
bool CarAddOnChoice::isChoice(int index, std::size_t alternativeCount) {
    return index == PreferenceKeys::NoneSelected || (index >= 0 && static_cast<std::size_t>(index) < alternativeCount);
}

// Walks up the parents, testing each object's own switch. Reaching the root without meeting top
// gives false; parents above top are not considered.
bool CarAddOnChoice::switchedOnBelow(const engine::SceneObject& object, const engine::SceneObject& top) {
    for (const engine::SceneObject* o = &object; o != &top; o = o->transform().parent()) {
        if (o == nullptr || !o->activeSelf()) return false;
    }
    return top.activeSelf();
}

void CarAddOnChoice::warnNoSuchAlternative(int index, std::size_t alternativeCount) const {
    engine::Log::warning("The car has " + std::to_string(alternativeCount) + " " + std::string(kind_) +
                             " alternatives and none with index " + std::to_string(index) + "; no " +
                             std::string(kind_) + " is shown",
                         &manager_.object());
}

// A stored index that no longer fits falls back to none: with 3 alternatives a stored 5 is warned
// about and -1 returned, but the key keeps its 5.
int CarAddOnChoice::showStored(const std::vector<engine::SceneObject*>& alternatives) const {
    const int stored = manager_.engine().preferences().getInt(selectionKey_, PreferenceKeys::NoneSelected);
    if (show(alternatives, stored)) return stored;
    show(alternatives, PreferenceKeys::NoneSelected);
    return PreferenceKeys::NoneSelected;
}

bool CarAddOnChoice::show(const std::vector<engine::SceneObject*>& alternatives, int index) const {
    if (!isChoice(index, alternatives.size())) {
        warnNoSuchAlternative(index, alternatives.size());
        return false;
    }
    // All go off before one goes on, so no earlier choice stays visible. Null entries are skipped,
    // and choosing one still returns true.
    for (engine::SceneObject* alternative : alternatives)
        if (alternative != nullptr) alternative->setActive(false);
    if (index != PreferenceKeys::NoneSelected)
        if (engine::SceneObject* shown = alternatives[static_cast<std::size_t>(index)]) shown->setActive(true);
    return true;
}

void CarAddOnChoice::store(int index) const { manager_.engine().preferences().setInt(selectionKey_, index); }
