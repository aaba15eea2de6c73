#pragma once
// The settings asset "TX_Ads". Kept as authored data only: the advertising
// component runs without consulting it.

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeRegistry.h"

class TX_Ads : public engine::SettingsAsset {
public:
    bool adMobAds = false;

    // The loaded asset, or null (with the asset library's error line).
    static TX_Ads* Instance();

    static void describe(engine::TypeBuilder<TX_Ads>& type) { type.field("adMobAds", &TX_Ads::adMobAds); }
};
