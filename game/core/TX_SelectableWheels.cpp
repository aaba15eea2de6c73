/*
 * Fetches the wheel catalogue by its asset name through the shared lookup.
 */
#include "game/core/TX_SelectableWheels.h"

#include "game/core/SettingsAssetInstance.h"

TX_SelectableWheels* TX_SelectableWheels::Instance() {
    return settingsAssetInstance<TX_SelectableWheels>("TX_SelectableWheels");
}
