#pragma once
// Listens for the application being paused or resumed, for rewarded
// adverts; the game offers none, so it does nothing. It stays so that
// scenes authored with it load.

#include "engine/Component.h"

class AdMobRewardCheck : public engine::Component {
public:
    void OnApplicationPause(bool paused);
};
