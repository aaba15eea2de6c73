#pragma once
// The rewarded-advert button of the interface: the game offers no rewarded
// adverts, so the button hides its own object as soon as it is created and
// a click does nothing.

#include "engine/Component.h"

class TX_UI_RewardedAd : public engine::Component {
public:
    void OnClick();

    void onCreate() override;
};
