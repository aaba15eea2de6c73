#pragma once
// The garage button of one siren alternative (AddOnChoiceButton).

#include "game/garage/AddOnChoiceButton.h"
#include "game/garage/TX_VehicleUpgrade_SirenManager.h"

class TX_UI_Siren final : public AddOnChoiceButton<TX_VehicleUpgrade_SirenManager> {
public:
    static void describe(engine::TypeBuilder<TX_UI_Siren>& type) { describeShop(type); }

protected:
    std::string_view kind() const override { return "siren"; }
};
