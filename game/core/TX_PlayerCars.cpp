/*
 * Fetches the car catalogue by its asset name through settingsAssetInstance.
 */
#include "game/core/TX_PlayerCars.h"

#include "game/core/SettingsAssetInstance.h"

TX_PlayerCars* TX_PlayerCars::Instance() { return settingsAssetInstance<TX_PlayerCars>("TX_PlayerCars"); }
