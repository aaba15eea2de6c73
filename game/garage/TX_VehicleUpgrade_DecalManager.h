#pragma once
// The decals of one car: its slots (`decal`, set in the car template), the
// decal materials (`materials`: a decal is an index into this list, and one
// index means one decal on every car, since owning "Decal_<index>" is shared
// by all cars) and the look of an empty slot (`nullMaterial`).
//
// Initialize() (from TX_ModApplier) shows in every slot the decal stored
// under root name + the slot's object name (-1 or missing: empty).
// SetDecalMaterial(index) puts decal index into slot selectedIndex (set by
// TX_ModHandler::SetDecalIndex), -1 clearing it. A decal index outside the
// materials or a slot index outside the slots changes nothing in the store:
// the slot stays or shows empty, with one warning.

#include "engine/Component.h"
#include "engine/render/Material.h"

#include <string_view>
#include <vector>

class TX_VehicleUpgrade_Decal;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_VehicleUpgrade_DecalManager : public engine::Component {
public:
    std::vector<engine::Ref<TX_VehicleUpgrade_Decal>> decal;
    std::vector<engine::Material> materials;
    engine::Material nullMaterial;
    int selectedIndex = 0;  // the slot the next decal choice fills

    void Initialize();
    void SetDecalMaterial(int index);

    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_DecalManager>& type);

private:
    bool isDecal(int index) const { return index >= 0 && index < static_cast<int>(materials.size()); }
    void warnNotADecal(int index, const TX_VehicleUpgrade_Decal& slot, std::string_view outcome) const;
};
