// The house source: serves the game's catalogue in turn after a short load,
// fails on an empty catalogue, and hands a tapped advert to the opener.

#include "ads/HouseAdSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ads::AdCreative;
using ads::AdKind;
using ads::HouseAdSource;

// Checks how HouseAdSource answers loads and passes on taps. The source takes two callbacks, one
// that returns the catalogue and one that receives the tapped advert. A load begins with startLoad
// and its result comes out of a later advance call, which the tests feed with seconds by hand.
std::vector<AdCreative> catalogue(std::vector<std::string> targets) {
    std::vector<AdCreative> out;
    // The title is set before the target is moved from. The other way round it would read an
    // emptied string.
    for (std::string& target : targets) out.push_back({.title = target, .target = std::move(target)});
    return out;
}

TEST(HouseAdSourceTest, ServesTheCatalogueInTurnAfterItsLoadTime) {
    HouseAdSource source([] { return catalogue({"DriftCar", "OwnedWheel3", "Engine"}); }, {});
    std::vector<std::string> served;
    // Four loads over three entries show the wrap back to DriftCar. Banner and interstitial
    // alternate, so the expected list also proves that both kinds share one turn.
    for (int i = 0; i < 4; ++i) {
        source.startLoad(i % 2 == 0 ? AdKind::Banner : AdKind::Interstitial);
        // Half the load time must give nothing. The full load time added next brings the total to
        // one and a half, past the end of the load.
        EXPECT_TRUE(source.advance(HouseAdSource::kLoadSeconds * 0.5f).empty());
        const std::vector<ads::AdLoadResult> results = source.advance(HouseAdSource::kLoadSeconds);
        ASSERT_EQ(results.size(), 1u);
        ASSERT_TRUE(results[0].creative);
        served.push_back(results[0].creative->target);
    }
    EXPECT_EQ(served, (std::vector<std::string>{"DriftCar", "OwnedWheel3", "Engine", "DriftCar"}));
}

TEST(HouseAdSourceTest, AnEmptyCatalogueFailsTheLoad) {
    HouseAdSource source([] { return std::vector<AdCreative>{}; }, {});
    source.startLoad(AdKind::Interstitial);
    const std::vector<ads::AdLoadResult> results = source.advance(1.0f);
    // A failed load still gives one result, with an empty creative and the reason in error.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].creative);
    EXPECT_EQ(results[0].error, "the catalogue has nothing to advertise");
}

TEST(HouseAdSourceTest, ATapGoesToTheOpener) {
    std::vector<std::string> opened;
    // The lambda holds a reference to opened, which is declared before the source and so outlives
    // it.
    HouseAdSource source([] { return catalogue({"GripCar"}); },
                         [&](const AdCreative& creative) { opened.push_back(creative.target); });
    source.open(catalogue({"GripCar"})[0]);
    EXPECT_EQ(opened, std::vector<std::string>{"GripCar"});
}

}  // namespace
