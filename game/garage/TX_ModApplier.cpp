/*
 * Finds a car's customisation managers on demand and has them put their state on the car each time
 * the component is enabled. Each accessor goes through one template that fills a cached
 * engine::Ref, so TX_ModHandler can ask for managers every frame. onEnable walks them in a fixed
 * order, skipping those the car lacks, and finally hands this car to the scene's upgrade buttons.
 */
#include "game/garage/TX_ModApplier.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "game/garage/CarAddOnChoice.h"
#include "game/garage/TX_UIModificationUpgrade.h"
#include "game/garage/TX_VehicleUpgrade_DecalManager.h"
#include "game/garage/TX_VehicleUpgrade_NeonManager.h"
#include "game/garage/TX_VehicleUpgrade_PaintManager.h"
#include "game/garage/TX_VehicleUpgrade_SirenManager.h"
#include "game/garage/TX_VehicleUpgrade_SpoilerManager.h"
#include "game/garage/TX_VehicleUpgrade_UpgradeManager.h"
#include "game/garage/TX_VehicleUpgrade_WheelManager.h"

// An empty result is not remembered: a car without the manager is searched again on each call, so
// one switched on later is still found. If several qualify, the first found is kept.
template <class Manager>
Manager* TX_ModApplier::cached(engine::Ref<Manager>& cache) {
    if (!cache) {
        const std::vector<Manager*> found = CarAddOnChoice::switchedOnIn<Manager>(object());
        if (!found.empty()) cache = found.front();
    }
    return cache.get();
}

TX_VehicleUpgrade_UpgradeManager* TX_ModApplier::upgradeManager() { return cached(_upgradeManager); }
TX_VehicleUpgrade_PaintManager* TX_ModApplier::paintManager() { return cached(_paintManager); }
TX_VehicleUpgrade_WheelManager* TX_ModApplier::wheelManager() { return cached(_wheelManager); }
TX_VehicleUpgrade_DecalManager* TX_ModApplier::decalManager() { return cached(_decalManager); }
TX_VehicleUpgrade_SpoilerManager* TX_ModApplier::spoilerManager() { return cached(_spoilerManager); }
TX_VehicleUpgrade_NeonManager* TX_ModApplier::neonManager() { return cached(_neonManager); }
TX_VehicleUpgrade_SirenManager* TX_ModApplier::sirenManager() { return cached(_sirenManager); }

void TX_ModApplier::onEnable() {
    if (TX_VehicleUpgrade_UpgradeManager* upgrades = upgradeManager()) upgrades->Initialize();
    if (TX_VehicleUpgrade_PaintManager* paint = paintManager()) paint->Initialize();
    if (TX_VehicleUpgrade_WheelManager* wheels = wheelManager()) wheels->Initialize();
    if (TX_VehicleUpgrade_DecalManager* decals = decalManager()) decals->Initialize();
    // Add-ons after the paint, so a shown spoiler takes the body colour just applied.
    if (TX_VehicleUpgrade_SpoilerManager* spoilers = spoilerManager()) spoilers->CheckUpgrades();
    if (TX_VehicleUpgrade_NeonManager* neon = neonManager()) neon->CheckUpgrades();
    if (TX_VehicleUpgrade_SirenManager* sirens = sirenManager()) sirens->CheckUpgrades();
    // A button's own onEnable takes the first applier in the scene; this assignment replaces it,
    // so the car enabled last owns the buttons.
    for (TX_UIModificationUpgrade* button : engine().findComponents<TX_UIModificationUpgrade>()) button->applier = this;
}

// Registers no fields, since the managers are looked up at run time.
void TX_ModApplier::describe(engine::TypeBuilder<TX_ModApplier>&) {}
