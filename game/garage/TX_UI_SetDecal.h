#pragma once
// One decal choice of the garage's decal panel, for decal material index
// (the same decal on every car). SetDecal() puts it into the selected slot of
// the car on show, owned or not: the purchase gate is buyButton, shown
// exactly while the decal is not owned. Buy() takes price coins and stores
// "Decal_<index>" in one store transaction, puts the decal into the selected
// slot at once and plays purchaseSound; with too few coins it shows the
// shortfall instead. Index -1 is the choice that clears the slot.

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace engine {
class AudioClip;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_UI_SetDecal : public engine::Component {
public:
    int index = 0;         // decal material index
    int price = 5000;      // coins
    bool purchased = false;
    engine::ObjectRef buyButton;                     // may be left empty
    engine::Ref<engine::Text> priceText;             // may be left empty
    const engine::AudioClip* purchaseSound = nullptr;  // may be left empty

    void CheckPurchase();
    void SetDecal();
    void Buy();

    void onEnable() override;

    static void describe(engine::TypeBuilder<TX_UI_SetDecal>& type);
};
