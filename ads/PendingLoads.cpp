#include "ads/PendingLoads.h"

#include <algorithm>

namespace ads {
namespace {

// Frame times summed in floats miss a delay by a rounding error; a load
// that is due within this much counts as due.
constexpr float kDueSlackSeconds = 1e-5f;

bool due(float secondsLeft) { return secondsLeft <= kDueSlackSeconds; }

}  // namespace

std::vector<AdKind> PendingLoads::advance(float realSeconds) {
    std::vector<AdKind> finished;
    for (Load& load : loads_) {
        load.secondsLeft -= realSeconds;
        if (due(load.secondsLeft)) finished.push_back(load.kind);
    }
    std::erase_if(loads_, [](const Load& load) { return due(load.secondsLeft); });
    return finished;
}

}  // namespace ads
