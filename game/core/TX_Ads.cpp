/*
 * Fetches the advertising settings through the shared lookup helper, by asset name.
 */
#include "game/core/TX_Ads.h"

#include "game/core/SettingsAssetInstance.h"

TX_Ads* TX_Ads::Instance() { return settingsAssetInstance<TX_Ads>("TX_Ads"); }
