/*
 * Turns each load whose delay has run out into a result, serving all kinds of advert from one
 * shared position in the catalogue.
 */
#include "ads/HouseAdSource.h"

namespace ads {

std::vector<AdLoadResult> HouseAdSource::advance(float realSeconds) {
    std::vector<AdLoadResult> results;
    for (AdKind kind : pending_.advance(realSeconds)) {
        const std::vector<AdCreative> entries = catalogue_ ? catalogue_() : std::vector<AdCreative>{};
        if (entries.empty()) {
            results.push_back({kind, std::nullopt, "the catalogue has nothing to advertise"});
            continue;
        }
        // The catalogue may have shrunk since next_ was stored, hence the remainder here: 4 with 3
        // entries serves entry 1.
        results.push_back({kind, entries[next_ % entries.size()], {}});
        next_ = (next_ + 1) % entries.size();
    }
    return results;
}

}  // namespace ads
