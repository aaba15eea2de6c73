/*
 * Lists the active posts once at start; resetting them all goes through the single-post reset,
 * whose null check also covers posts that are gone.
 */
#include "game/openworld/PolicePostManager.h"

#include "engine/Engine.h"
#include "game/openworld/PoliceSpeedTrap.h"

void PolicePostManager::onStart() {
    const std::vector<PoliceSpeedTrap*> found = engine().findComponents<PoliceSpeedTrap>();
    allPosts.assign(found.begin(), found.end());
}

void PolicePostManager::ResetAllPosts() {
    for (const engine::Ref<PoliceSpeedTrap>& entry : allPosts) ResetPost(entry.get());
}

void PolicePostManager::ResetPost(PoliceSpeedTrap* post) {
    if (post != nullptr) post->OnPoliceReturned();
}
