#include "ads/TestAdSource.h"

namespace ads {

void TestAdSource::startLoad(AdKind kind) {
    loadsStarted.push_back(kind);
    pending_.start(kind, settings_.loadDelaySeconds);
}

std::vector<AdLoadResult> TestAdSource::advance(float realSeconds) {
    std::vector<AdLoadResult> results;
    for (AdKind kind : pending_.advance(realSeconds)) {
        if (failuresLeft_ > 0) {
            --failuresLeft_;
            results.push_back({kind, std::nullopt, failure_});
            continue;
        }
        const bool filled = std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < settings_.fillRate;
        if (filled) results.push_back({kind, settings_.creative, {}});
        else results.push_back({kind, std::nullopt, std::string(kNoFill)});
    }
    return results;
}

}  // namespace ads
