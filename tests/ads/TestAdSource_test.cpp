// The test source does what it is set to: its fill rate, its delay and its
// forced failures, repeatably for one seed.

#include "ads/TestAdSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ads::AdKind;
using ads::TestAdSource;

// Outcomes of count instant loads: "ok" or the error.
std::vector<std::string> outcomes(TestAdSource& source, int count, AdKind kind = AdKind::Interstitial) {
    std::vector<std::string> out;
    // Each load is finished before the next one starts, so the list follows the order of the
    // loads.
    for (int i = 0; i < count; ++i) {
        source.startLoad(kind);
        // Advancing by zero seconds finishes a load only when the source has no delay, so callers
        // must leave loadDelaySeconds unset.
        for (const ads::AdLoadResult& result : source.advance(0.0f)) out.push_back(result.creative ? "ok" : result.error);
    }
    return out;
}

// Both bounds are inclusive, so Never and Always demand an exact count.
struct FillCase {
    const char* name;
    float fillRate;
    int minFilled;
    int maxFilled;  // of 400
};

class FillRateTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillRateTest, FillsItsShareOfLoads) {
    // The seed is left at its default, so the count does not change from run to run. A quarter of
    // 400 is 100, and the bounds of 70 and 130 leave room for the spread of the draws.
    TestAdSource source({.fillRate = GetParam().fillRate});
    const std::vector<std::string> seen = outcomes(source, 400);
    const auto filled = std::count(seen.begin(), seen.end(), "ok");
    EXPECT_GE(filled, GetParam().minFilled);
    EXPECT_LE(filled, GetParam().maxFilled);
    // Every load that was not filled must carry the no-fill error, so no other failure can hide in
    // the remainder.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string(TestAdSource::kNoFill)), 400 - filled);
}

INSTANTIATE_TEST_SUITE_P(Rates, FillRateTest,
                         ::testing::Values(FillCase{"Never", 0.0f, 0, 0}, FillCase{"Quarter", 0.25f, 70, 130},
                                           FillCase{"Always", 1.0f, 400, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TestAdSourceTest, OneSeedRepeatsItsFills) {
    TestAdSource first({.fillRate = 0.5f, .seed = 9});
    TestAdSource second({.fillRate = 0.5f, .seed = 9});
    // The lists are compared place by place, so the same number of fills in another order would
    // fail.
    EXPECT_EQ(outcomes(first, 50), outcomes(second, 50));
}

TEST(TestAdSourceTest, ALoadFinishesAfterItsDelay) {
    TestAdSource source({.loadDelaySeconds = 0.3f});
    source.startLoad(AdKind::Banner);
    // After 0.2 of the 0.3 seconds the load is still open, and the next 0.1 completes it.
    EXPECT_TRUE(source.advance(0.2f).empty());
    ASSERT_EQ(source.advance(0.1f).size(), 1u);
    EXPECT_TRUE(source.advance(1.0f).empty()) << "one answer per load";
}

TEST(TestAdSourceTest, ForcedFailuresHitOnlyTheirKindAndRunOut) {
    TestAdSource source;
    source.failNextLoads(AdKind::Interstitial, 2, "timed out");
    // The banner load comes first to show that it neither fails nor uses up one of the two
    // failures set for interstitials.
    EXPECT_EQ(outcomes(source, 1, AdKind::Banner), std::vector<std::string>{"ok"});
    EXPECT_EQ(outcomes(source, 3), (std::vector<std::string>{"timed out", "timed out", "ok"}));
}

}  // namespace
