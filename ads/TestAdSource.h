#pragma once
// A source for tests and trial runs whose behaviour is set: the share of
// loads it fills, how long a load takes, and loads made to fail. Its fills
// are drawn from its own seeded generator, so a run repeats exactly. It
// records what it was asked, for the tests' checks.

#include "ads/AdSource.h"
#include "ads/PendingLoads.h"

#include <cstdint>
#include <random>

namespace ads {

struct TestAdSettings {
    float fillRate = 1.0f;          // 0..1: the share of loads that deliver an advert
    float loadDelaySeconds = 0.0f;  // real seconds per load
    std::uint32_t seed = 1;
    AdCreative creative{.subject = AdSubject::Car, .title = "Test advert", .caption = "", .target = "test"};
};

class TestAdSource : public AdSource {
public:
    static constexpr std::string_view kNoFill = "no fill";

    explicit TestAdSource(TestAdSettings settings = {}) : settings_(std::move(settings)), random_(settings_.seed) {}

    // Changes take effect from the next load on.
    TestAdSettings& settings() { return settings_; }

    // The next count loads of each of kinds fail with error, whatever the fill rate.
    void failNextLoads(AdKind kinds, int count, std::string error) {
        for (Failures& f : failures_)
            if (includes(kinds, f.kind)) f = {f.kind, count, error};
    }

    std::string_view name() const override { return "test"; }
    void startLoad(AdKind kind) override;
    std::vector<AdLoadResult> advance(float realSeconds) override;
    void open(const AdCreative& creative) override { opened.push_back(creative.target); }

    // What it was asked: kinds in order of their loads, targets tapped.
    std::vector<AdKind> loadsStarted;
    std::vector<std::string> opened;

private:
    TestAdSettings settings_;
    std::mt19937 random_;
    PendingLoads pending_;
    struct Failures {
        AdKind kind;
        int left = 0;
        std::string error;
    };
    Failures failures_[3] = {{AdKind::Interstitial}, {AdKind::Banner}, {AdKind::RewardedVideo}};
};

}  // namespace ads
