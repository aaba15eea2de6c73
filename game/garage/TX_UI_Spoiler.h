#pragma once
// The garage button of one spoiler alternative (AddOnChoiceButton).

#include "game/garage/AddOnChoiceButton.h"
#include "game/garage/TX_VehicleUpgrade_SpoilerManager.h"

class TX_UI_Spoiler final : public AddOnChoiceButton<TX_VehicleUpgrade_SpoilerManager> {
public:
    static void describe(engine::TypeBuilder<TX_UI_Spoiler>& type) { describeShop(type); }

protected:
    std::string_view kind() const override { return "spoiler"; }
};
