#pragma once
// One supplier of adverts behind the mediation layer (AdMediation.h). The
// layer asks its sources in priority order; a source that cannot fill a
// request says so and the next one is asked.
//
// Loading is asynchronous: startLoad() only begins a load, and the source
// reports its outcome from a later advance(). The layer hands results to the
// game one frame after the source reported them, so no result ever arrives
// in the frame its request was made, whatever delay a source uses.

#include "ads/AdCreative.h"
#include "ads/AdKind.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

struct AdLoadResult {
    AdKind kind = AdKind::None;
    std::optional<AdCreative> creative;  // empty: the load failed
    std::string error;                   // why it failed; empty on success
};

class AdSource {
public:
    virtual ~AdSource() = default;

    virtual std::string_view name() const = 0;
    // Begins loading one advert of a single kind. A source has at most one
    // load per kind in flight; the layer never starts a second.
    virtual void startLoad(AdKind kind) = 0;
    // Called once per frame with the real seconds since the previous call;
    // returns the loads that finished meanwhile.
    virtual std::vector<AdLoadResult> advance(float realSeconds) = 0;
    // The player tapped an advert this source delivered.
    virtual void open(const AdCreative& creative) = 0;
};

}  // namespace ads
