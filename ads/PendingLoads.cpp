/*
 * Counts down the loads in flight and hands back the kinds that have run out.
 */
#include "ads/PendingLoads.h"

#include <algorithm>

namespace ads {

std::vector<AdKind> PendingLoads::advance(float realSeconds) {
    std::vector<AdKind> finished;
    for (Load& load : loads_) {
        load.secondsLeft -= realSeconds;
        if (isDue(load.secondsLeft)) finished.push_back(load.kind);
    }
    // Uses the same test as the loop, so a load is reported once and then gone.
    std::erase_if(loads_, [](const Load& load) { return isDue(load.secondsLeft); });
    return finished;
}

}  // namespace ads
