#pragma once
// One decal slot of a car, on the slot's own object (a thin quad just off the
// body); the slot's object name is part of its key, root name + slot name,
// which holds the decal material index shown there (-1: empty). Its look is
// the first mesh renderer on its object or its descendants.
//
// A slot showing a decal is active; an empty slot holds the decal manager's
// nullMaterial and is hidden (its object deactivated), so an empty slot
// draws nothing whatever the null material looks like.

#include "engine/Component.h"
#include "engine/render/Material.h"

#include <string>

class TX_VehicleUpgrade_DecalManager;

namespace engine {
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_VehicleUpgrade_Decal : public engine::Component {
public:
    engine::Ref<TX_VehicleUpgrade_DecalManager> decalManager;  // found on this object or its ancestors
    int lastSelected = -1;                                     // material index shown; -1: empty

    // Shows material and stores lastSelected for this slot.
    void UpdateDecal(const engine::Material& material);
    // Stores -1 for this slot and empties it.
    void ClearDecal();
    // Empties the slot without storing anything (a bad stored value stays).
    void ShowEmpty();

    // Root name + this slot's object name.
    std::string slotKey() const;

    void onCreate() override;

    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_Decal>& type);

private:
    TX_VehicleUpgrade_DecalManager* manager();
    engine::MeshRenderer* look() const;
    void show(const engine::Material& material);
};
