#pragma once
// The garage button of one neon alternative. Neon stays bought per car and
// per colour: purchased while the key car root name + `key` exists (or
// `index` is -1). When enabled, `key` becomes the car's colour suffix of
// alternative `index` (0..5; any other index keeps the key set in the scene).
// A purchase stores that key and takes the coins in one store transaction,
// then shows the neon.

#include "game/garage/AddOnShopButton.h"

#include <string>

class TX_VehicleUpgrade_NeonManager;

class TX_UI_Neon final : public AddOnShopButton {
public:
    std::string key;  // the colour suffix

    void onEnable() override;

    static void describe(engine::TypeBuilder<TX_UI_Neon>& type);

protected:
    void refreshPurchased() override;
    void select() override;
    bool pay() override;
    std::string_view kind() const override { return "neon"; }

private:
    TX_VehicleUpgrade_NeonManager* manager() const;
};
