#pragma once
// The loads a source has in flight, each finishing after a delay of real
// time: the clock both built-in sources share (and the layer's close delay).

#include "ads/AdKind.h"

#include <vector>

namespace ads {

class PendingLoads {
public:
    // A load of kind that finishes delaySeconds from now (0: at the next advance).
    void start(AdKind kind, float delaySeconds) { loads_.push_back({kind, delaySeconds}); }
    // Moves the clock on; returns the kinds whose loads finished, in start order.
    std::vector<AdKind> advance(float realSeconds);

    // Frame times summed in floats miss a delay by a rounding error: a wait
    // with at most this much left is over.
    static constexpr float kDueSlackSeconds = 1e-5f;
    static bool isDue(float secondsLeft) { return secondsLeft <= kDueSlackSeconds; }

private:
    struct Load {
        AdKind kind;
        float secondsLeft;
    };
    std::vector<Load> loads_;
};

}  // namespace ads
