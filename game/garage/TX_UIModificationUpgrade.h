#pragma once
// One upgrade button of the garage: buys the next level of its class
// (engine, handling or brake) for the car on show at upgradePrice coins,
// the same price for every level. Its price tag shows the price, or
// "UPGRADED" once the class is at level 5. Too few coins or a class at 5:
// a click does nothing (no pop-up). The level and the coins land in one
// store transaction.

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine
class TX_ModApplier;

class TX_UIModificationUpgrade : public engine::Component {
public:
    enum class UpgradeClass { Speed = 0, Handling = 1, Brake = 2 };

    UpgradeClass upgradeClass = UpgradeClass::Speed;
    engine::Ref<TX_ModApplier> applier;  // the car being upgraded
    int upgradePrice = 0;                // coins per level
    bool fullyUpgraded = false;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::Image> priceImage;  // found at creation on priceLabel's object or its ancestors

    void OnClick();
    void BuyUpgrade();

    void onCreate() override;
    void onEnable() override;
    // After every frame update, so the tag reads the level the upgrade
    // manager mirrored this frame whichever of the two updates first.
    void onLateFrame() override;

    static void describe(engine::TypeBuilder<TX_UIModificationUpgrade>& type);

private:
    // The class's level on that applier's car; -1 without an upgrade manager.
    int levelOn(const TX_ModApplier* car) const;
};
