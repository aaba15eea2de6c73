/*
 * Settles a load's outcome when its delay ends, not when it starts: a failure queued for its kind
 * comes first, then a random draw against the fill rate.
 */
#include "ads/TestAdSource.h"

#include <algorithm>
#include <iterator>

namespace ads {

void TestAdSource::startLoad(AdKind kind) {
    loadsStarted.push_back(kind);
    pending_.start(kind, settings_.loadDelaySeconds);
}

std::vector<AdLoadResult> TestAdSource::advance(float realSeconds) {
    std::vector<AdLoadResult> results;
    for (AdKind kind : pending_.advance(realSeconds)) {
        // The result is dereferenced unchecked, so kind must be one of the three single kinds
        // listed in failures_.
        if (Failures& f = *std::find_if(std::begin(failures_), std::end(failures_),
                                         [kind](const Failures& each) { return each.kind == kind; });
            f.left > 0) {
            --f.left;
            results.push_back({kind, std::nullopt, f.error});
            continue;
        }
        // The draw lies in [0, 1), so a rate of 1 fills every time and 0 never. Forced failures
        // skip the draw and leave the random sequence where it was.
        const bool filled = std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < settings_.fillRate;
        if (filled) results.push_back({kind, settings_.creative, {}});
        else results.push_back({kind, std::nullopt, std::string(kNoFill)});
    }
    return results;
}

}  // namespace ads
