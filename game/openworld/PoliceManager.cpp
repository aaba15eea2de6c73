/*
 * Takes a list of the active posts once at start and later walks it to re-arm them, skipping
 * references that no longer resolve.
 */
#include "game/openworld/PoliceManager.h"

#include "engine/Engine.h"
#include "game/openworld/PoliceSpeedTrap.h"

void PoliceManager::onStart() {
    const std::vector<PoliceSpeedTrap*> found = engine().findComponents<PoliceSpeedTrap>();
    allTraps.assign(found.begin(), found.end());
}

void PoliceManager::ResetAllTraps() {
    for (const engine::Ref<PoliceSpeedTrap>& trap : allTraps)
        if (PoliceSpeedTrap* post = trap.get()) post->ResetTrap();
}
