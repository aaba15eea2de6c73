/*
 * Looks the tuning asset up by name through the shared helper.
 */
#include "game/core/TX_Settings.h"

#include "game/core/SettingsAssetInstance.h"

TX_Settings* TX_Settings::Instance() { return settingsAssetInstance<TX_Settings>("TX_Settings"); }
