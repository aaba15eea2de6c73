/*
 * Shows, hides and stores the decal of a single slot. The manager decides which decal belongs here
 * and sets lastSelected; this class only applies the material and writes the preference. Hiding
 * also puts the null material back, so the old decal does not linger on the renderer.
 */
#include "game/garage/TX_VehicleUpgrade_Decal.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PreferenceKeys.h"
#include "game/garage/TX_VehicleUpgrade_DecalManager.h"

TX_VehicleUpgrade_DecalManager* TX_VehicleUpgrade_Decal::manager() {
    // Looked up on first need and then kept; a reference set in the scene takes precedence over
    // the search.
    if (!decalManager) decalManager = object().getComponentInParent<TX_VehicleUpgrade_DecalManager>();
    return decalManager.get();
}

engine::MeshRenderer* TX_VehicleUpgrade_Decal::look() const {
    return object().getComponentInChildren<engine::MeshRenderer>(true);
}

std::string TX_VehicleUpgrade_Decal::slotKey() const {
    return PreferenceKeys::decalSlot(object().transform().root()->name(), object().name());
}

void TX_VehicleUpgrade_Decal::show(const engine::Material& material) {
    engine::MeshRenderer* renderer = look();
    if (renderer == nullptr) {
        engine::Log::warning("The decal slot has no mesh renderer to show its decal on", &object());
        return;
    }
    renderer->material(0) = material;
}

void TX_VehicleUpgrade_Decal::UpdateDecal(const engine::Material& material) {
    // Activated first: the slot's creation, which runs inside, shows the null material.
    object().setActive(true);
    show(material);
    // Stores lastSelected, not anything derived from the material, so the caller must set it to
    // the matching index before calling UpdateDecal().
    engine().preferences().setInt(slotKey(), lastSelected);
}

void TX_VehicleUpgrade_Decal::ShowEmpty() {
    if (TX_VehicleUpgrade_DecalManager* owner = manager()) show(owner->nullMaterial);
    object().setActive(false);
}

void TX_VehicleUpgrade_Decal::ClearDecal() {
    // Only the stored value becomes -1 here; lastSelected is left to the caller, which sets it
    // first.
    engine().preferences().setInt(slotKey(), PreferenceKeys::NoneSelected);
    ShowEmpty();
}

void TX_VehicleUpgrade_Decal::onCreate() {
    if (TX_VehicleUpgrade_DecalManager* owner = manager()) show(owner->nullMaterial);
}

void TX_VehicleUpgrade_Decal::describe(engine::TypeBuilder<TX_VehicleUpgrade_Decal>& type) {
    type.field("decalManager", &TX_VehicleUpgrade_Decal::decalManager);
}
