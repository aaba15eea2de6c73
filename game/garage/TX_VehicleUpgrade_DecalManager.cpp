/*
 * Maps decal indexes to materials for the slots of a car, both when stored choices are restored
 * and when the player picks a new one. Each index is checked against the material list before it
 * is used, and lastSelected is set before the slot is told to show, because the slot stores that
 * field.
 */
#include "game/garage/TX_VehicleUpgrade_DecalManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/PreferenceKeys.h"
#include "game/garage/TX_VehicleUpgrade_Decal.h"

void TX_VehicleUpgrade_DecalManager::warnNotADecal(int index, const TX_VehicleUpgrade_Decal& slot,
                                                  std::string_view outcome) const {
    engine::Log::warning("Decal " + std::to_string(index) + " is not among the car's " +
                             std::to_string(materials.size()) + " decal materials; slot \"" + slot.object().name() +
                             "\" " + std::string(outcome),
                         &object());
}

void TX_VehicleUpgrade_DecalManager::Initialize() {
    for (const engine::Ref<TX_VehicleUpgrade_Decal>& each : decal) {
        TX_VehicleUpgrade_Decal* slot = each.get();
        if (slot == nullptr) continue;
        slot->lastSelected = engine().preferences().getInt(slot->slotKey(), PreferenceKeys::NoneSelected);
        if (isDecal(slot->lastSelected)) {
            // Restoring goes through the same call as a new choice, so it writes the stored index
            // back unchanged.
            slot->UpdateDecal(materials[static_cast<std::size_t>(slot->lastSelected)]);
            continue;
        }
        if (slot->lastSelected != PreferenceKeys::NoneSelected) warnNotADecal(slot->lastSelected, *slot, "stays empty");
        // Resets only the field in memory. With 10 materials and a stored 12, the slot is hidden
        // and lastSelected becomes -1, but the store keeps 12 because ShowEmpty() does not write.
        slot->lastSelected = PreferenceKeys::NoneSelected;
        slot->ShowEmpty();
    }
}

void TX_VehicleUpgrade_DecalManager::SetDecalMaterial(int index) {
    const int slotCount = static_cast<int>(decal.size());
    // An out-of-range selection and an empty reference in the list both end as null and share the
    // warning below. With 4 slots, a selectedIndex of 4 is already out of range.
    TX_VehicleUpgrade_Decal* slot =
        selectedIndex >= 0 && selectedIndex < slotCount ? decal[static_cast<std::size_t>(selectedIndex)].get() : nullptr;
    if (slot == nullptr) {
        engine::Log::warning("Decal slot " + std::to_string(selectedIndex) + " is not one of the car's " +
                                 std::to_string(slotCount) + " slots; no decal is placed",
                             &object());
        return;
    }
    // Must come before the isDecal() test, which rejects negative indexes and would turn clearing
    // a slot into a warning.
    if (index == PreferenceKeys::NoneSelected) {
        slot->lastSelected = index;
        slot->ClearDecal();
        return;
    }
    if (!isDecal(index)) {
        warnNotADecal(index, *slot, "keeps what it shows");
        return;
    }
    slot->lastSelected = index;
    slot->UpdateDecal(materials[static_cast<std::size_t>(index)]);
}

void TX_VehicleUpgrade_DecalManager::describe(engine::TypeBuilder<TX_VehicleUpgrade_DecalManager>& type) {
    type.field("decal", &TX_VehicleUpgrade_DecalManager::decal)
        .field("materials", &TX_VehicleUpgrade_DecalManager::materials)
        .field("nullMaterial", &TX_VehicleUpgrade_DecalManager::nullMaterial)
        .field("selectedIndex", &TX_VehicleUpgrade_DecalManager::selectedIndex);
}
