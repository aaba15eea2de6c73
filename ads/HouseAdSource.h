#pragma once
// Adverts for the game itself: its cars, wheels and upgrades, from a
// catalogue the game supplies, with pictures drawn by the interface renderer.
// It needs no network and fills every request (after a short load, as any
// source has) while the catalogue has an entry; an empty catalogue fails the
// load. Entries are served in turn, so consecutive adverts differ. A tap
// passes the advert to the game's opener (which takes the player to the
// item in the garage).

#include "ads/AdSource.h"
#include "ads/PendingLoads.h"

#include <cstddef>
#include <functional>

namespace ads {

class HouseAdSource : public AdSource {
public:
    using Catalogue = std::function<std::vector<AdCreative>()>;  // read at each load: the data may change
    using Opener = std::function<void(const AdCreative&)>;

    static constexpr float kLoadSeconds = 0.25f;  // real seconds

    HouseAdSource(Catalogue catalogue, Opener opener) : catalogue_(std::move(catalogue)), opener_(std::move(opener)) {}

    std::string_view name() const override { return "house"; }
    void startLoad(AdKind kind) override { pending_.start(kind, kLoadSeconds); }
    std::vector<AdLoadResult> advance(float realSeconds) override;
    void open(const AdCreative& creative) override {
        if (opener_) opener_(creative);
    }

private:
    Catalogue catalogue_;
    Opener opener_;
    PendingLoads pending_;
    std::size_t next_ = 0;  // the entry served next
};

}  // namespace ads
