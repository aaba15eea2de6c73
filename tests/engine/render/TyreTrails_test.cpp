// The tyre smoke and skid-mark pools, headless: a long drift never grows them
// past their caps, the freshest smoke and marks survive a full pool, marks
// fade and go, and a jump or a lift breaks a track instead of streaking it.

#include "engine/render/SkidMarkPool.h"
#include "engine/render/SmokePool.h"
#include "engine/render/TyreTrails.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace enginetest {
namespace {

using engine::SkidMarkPool;
using engine::SmokePool;
using engine::Vec3;

constexpr float kStep = 1.0f / 60.0f;

// A car circling a 20 m radius at 15 m/s with all four wheels sliding,
// puffing from each at 30 Hz, for the given game time.
void driftInCircles(engine::TyreTrails& trails, float seconds, std::size_t& mostSmoke, std::size_t& mostMarks) {
    float puffsOwed = 0.0f;
    for (int frame = 0; frame * kStep < seconds; ++frame) {
        const float angle = 0.75f * frame * kStep;
        const Vec3 centre(20.0f * std::cos(angle), 0.0f, 20.0f * std::sin(angle));
        const Vec3 outward = centre / 20.0f;
        puffsOwed += 30.0f * kStep;
        for (int wheel = 0; wheel < 4; ++wheel) {
            const Vec3 point = centre + outward * (wheel % 2 == 0 ? -0.75f : 0.75f);
            trails.skidMarks().lay(wheel, point, outward, 0.11f, 1.0f);
            if (puffsOwed >= 1.0f) trails.smoke().emit(point, Vec3(0.0f, 0.6f, 0.0f), 2.4f);
        }
        if (puffsOwed >= 1.0f) puffsOwed -= 1.0f;
        trails.advance(kStep);
        mostSmoke = std::max(mostSmoke, trails.smoke().particles().size());
        mostMarks = std::max(mostMarks, trails.skidMarks().segments().size());
    }
}

struct CapCase {
    const char* name;
    int smokeCapacity;
    int skidMarkCapacity;
    float skidMarkSeconds;
};

class TyreTrailsCapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(TyreTrailsCapTest, TenMinutesOfDriftingStayWithinThePoolsCaps) {
    const CapCase& c = GetParam();
    engine::TyreTrails trails;
    trails.smokeCapacity = c.smokeCapacity;
    trails.skidMarkCapacity = c.skidMarkCapacity;
    trails.skidMarkSeconds = c.skidMarkSeconds;
    trails.configure();
    std::size_t mostSmoke = 0, mostMarks = 0;
    driftInCircles(trails, 600.0f, mostSmoke, mostMarks);
    EXPECT_LE(mostSmoke, static_cast<std::size_t>(c.smokeCapacity));
    EXPECT_LE(mostMarks, static_cast<std::size_t>(c.skidMarkCapacity));
    EXPECT_GT(trails.smoke().particles().size(), 0u) << "a drift still smokes at the end";
    EXPECT_GT(trails.skidMarks().segments().size(), 0u) << "a drift still marks the road at the end";
    // The survivors of a full pool are the freshest.
    for (const engine::SkidMarkSegment& segment : trails.skidMarks().segments())
        EXPECT_LT(segment.age, c.skidMarkSeconds);
    for (const engine::SmokeParticle& particle : trails.smoke().particles()) EXPECT_LT(particle.age, particle.life);
}

INSTANTIATE_TEST_SUITE_P(Caps, TyreTrailsCapTest,
                         ::testing::Values(CapCase{"Defaults", 256, 1024, 20.0f},
                                           CapCase{"SmallPoolsLongMarks", 16, 40, 300.0f},
                                           CapCase{"SinglePuffAndStrip", 1, 1, 600.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmokePoolTest, AFullPoolGivesTheOldestPuffsPlaceAndPuffsRiseGrowAndFade) {
    SmokePool pool(3);
    for (int i = 0; i < 5; ++i) {
        pool.emit(Vec3(static_cast<float>(i), 0.0f, 0.0f), Vec3(0.0f), 2.0f);
        pool.advance(0.1f);
    }
    ASSERT_EQ(pool.particles().size(), 3u);
    for (const engine::SmokeParticle& particle : pool.particles()) EXPECT_GE(particle.position.x, 2.0f);

    SmokePool one(1);
    one.emit(Vec3(0.0f), Vec3(0.0f), 2.0f);
    one.advance(0.5f);
    const engine::SmokeParticle young = one.particles().front();
    one.advance(1.0f);
    const engine::SmokeParticle old = one.particles().front();
    EXPECT_GT(old.position.y, young.position.y) << "smoke rises";
    EXPECT_GT(SmokePool::size(old), SmokePool::size(young));
    EXPECT_LT(SmokePool::opacity(old), SmokePool::opacity(young));
    one.advance(0.6f);
    EXPECT_TRUE(one.particles().empty()) << "gone at the end of its life";
}

// Puffs dying around a puff neither move it nor reorder the living: each
// survivor is, bit for bit, the same puff advanced in a pool of its own.
TEST(SmokePoolTest, PuffsDyingAroundOthersLeaveTheSurvivorsInOrderAndUntouched) {
    const float lives[] = {0.3f, 2.0f, 0.5f, 0.35f, 1.5f, 0.2f, 3.0f};
    SmokePool pool(16);
    std::vector<SmokePool> alone;
    for (std::size_t i = 0; i < std::size(lives); ++i) {
        const Vec3 at(static_cast<float>(i), 0.0f, 0.0f);
        const Vec3 velocity(0.3f * static_cast<float>(i), 0.7f, -0.2f);
        pool.emit(at, velocity, lives[i]);
        alone.emplace_back(1).emit(at, velocity, lives[i]);
    }
    for (int frame = 0; frame < 40; ++frame) {
        pool.advance(1.0f / 60.0f);
        for (SmokePool& single : alone) single.advance(1.0f / 60.0f);
    }
    std::vector<engine::SmokeParticle> expected;
    for (const SmokePool& single : alone)
        if (!single.particles().empty()) expected.push_back(single.particles().front());
    ASSERT_EQ(expected.size(), 3u) << "the lives of 1.5, 2 and 3 s outlast 40 frames";
    ASSERT_EQ(pool.particles().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pool.particles()[i].position, expected[i].position) << i;
        EXPECT_EQ(pool.particles()[i].velocity, expected[i].velocity) << i;
        EXPECT_EQ(pool.particles()[i].age, expected[i].age) << i;
        EXPECT_EQ(pool.particles()[i].life, expected[i].life) << i;
    }
}

TEST(SmokePoolTest, BadLivesAndStepsAreIgnored) {
    SmokePool pool(4);
    pool.emit(Vec3(0.0f), Vec3(0.0f), 0.0f);
    pool.emit(Vec3(0.0f), Vec3(0.0f), std::nanf(""));
    EXPECT_TRUE(pool.particles().empty());
    pool.emit(Vec3(0.0f), Vec3(1.0f), 1.0f);
    pool.advance(std::nanf(""));
    pool.advance(-1.0f);
    EXPECT_EQ(pool.particles().front().position, Vec3(0.0f));
}

TEST(SkidMarkPoolTest, ATrackJoinsItsPointsAndBreaksOnALiftOrAJump) {
    SkidMarkPool pool(16);
    pool.lay(0, Vec3(0, 0, 0), Vec3(1, 0, 0), 0.1f, 1.0f);
    pool.lay(0, Vec3(0, 0, 0.1f), Vec3(1, 0, 0), 0.1f, 1.0f);  // too short yet
    pool.lay(0, Vec3(0, 0, 1), Vec3(1, 0, 0), 0.1f, 1.0f);
    ASSERT_EQ(pool.segments().size(), 1u);
    const engine::SkidMarkSegment& strip = pool.segments().front();
    EXPECT_NEAR(distance(strip.fromLeft, strip.fromRight), 0.2f, 1e-5f) << "as wide as the tyre";
    EXPECT_NEAR(strip.toLeft.z, 1.0f, 1e-5f);

    pool.lift(0);
    pool.lay(0, Vec3(0, 0, 2), Vec3(1, 0, 0), 0.1f, 1.0f);
    pool.lay(0, Vec3(0, 0, 20), Vec3(1, 0, 0), 0.1f, 1.0f);  // a reset across the map
    EXPECT_EQ(pool.segments().size(), 1u);
    pool.lay(-1, Vec3(0.0f), Vec3(1, 0, 0), 0.1f, 1.0f);
    pool.lay(SkidMarkPool::kMaxTracks, Vec3(0.0f), Vec3(1, 0, 0), 0.1f, 1.0f);
    pool.lift(SkidMarkPool::kMaxTracks);
    EXPECT_EQ(pool.segments().size(), 1u);
}

TEST(SkidMarkPoolTest, MarksFadeOutAndAFullPoolDropsTheOldest) {
    SkidMarkPool pool(2);
    pool.lifeSeconds = 10.0f;
    for (int i = 0; i <= 3; ++i) {
        pool.lay(0, Vec3(0, 0, static_cast<float>(i)), Vec3(1, 0, 0), 0.1f, 1.0f);
        pool.advance(1.0f);
    }
    ASSERT_EQ(pool.segments().size(), 2u);
    for (const engine::SkidMarkSegment& segment : pool.segments()) EXPECT_GE(segment.fromLeft.z, 1.0f);
    const float fresh = pool.opacity(pool.segments().back());
    pool.advance(6.5f);
    EXPECT_LT(pool.opacity(pool.segments().back()), fresh);
    pool.advance(3.0f);
    EXPECT_TRUE(pool.segments().empty());
}

// The strips' order and ages as the pool has always given them: a vector that
// fills up, then overwrites its oldest strip in place, and at each advance
// turns to start from the oldest and drops the faded ones.
struct ReferencePool {
    std::size_t capacity;
    float life;
    std::vector<std::pair<float, float>> strips;  // (id, age)
    std::size_t oldest = 0;

    void lay(float id) {
        if (strips.size() < capacity) {
            strips.push_back({id, 0.0f});
        } else {
            strips[oldest] = {id, 0.0f};
            oldest = (oldest + 1) % strips.size();
        }
    }
    void advance(float seconds) {
        for (auto& strip : strips) strip.second += seconds;
        std::rotate(strips.begin(), strips.begin() + static_cast<std::ptrdiff_t>(oldest), strips.end());
        oldest = 0;
        std::erase_if(strips, [&](const auto& strip) { return strip.second >= life; });
    }
};

TEST(SkidMarkPoolTest, TheRingGivesTheStripsInTheirDrawingOrderWithTheirAges) {
    SkidMarkPool pool(5);
    pool.lifeSeconds = 3.0f;
    ReferencePool reference{5, 3.0f, {}, 0};
    float id = 0.0f;
    auto layNext = [&] {
        // Each strip 1 m on from the last, so every lay joins one; its id is where it ends.
        id += 1.0f;
        pool.lay(0, Vec3(0, 0, id), Vec3(1, 0, 0), 0.1f, 1.0f);
        reference.lay(id);
    };
    pool.lay(0, Vec3(0, 0, 0), Vec3(1, 0, 0), 0.1f, 1.0f);
    for (int round = 0; round < 120; ++round) {
        // Bursts of 0 to 7 strips, fewer and more than the pool holds, and a
        // pause long enough for every strip to fade before the pool fills again.
        const int burst = round >= 90 && round < 100 ? 0 : (round * 5) % 8;
        for (int i = 0; i < burst; ++i) layNext();
        const auto compare = [&](const char* when) {
            ASSERT_EQ(pool.segments().size(), reference.strips.size()) << when << " round " << round;
            for (std::size_t i = 0; i < reference.strips.size(); ++i) {
                EXPECT_EQ(pool.segments()[i].toLeft.z, reference.strips[i].first) << when << " round " << round;
                EXPECT_EQ(pool.segments()[i].age, reference.strips[i].second) << when << " round " << round;
            }
        };
        compare("after laying");
        const float step = round % 3 == 0 ? 0.7f : 0.3f;
        pool.advance(step);
        reference.advance(step);
        compare("after advancing");
        if (round == 99) {
            EXPECT_TRUE(pool.segments().empty()) << "every strip faded in the pause";
        }
        if (round == 60) {
            pool.setCapacity(3);
            reference.advance(0.0f);  // the turn to the oldest, without ageing
            if (reference.strips.size() > 3) reference.strips.erase(reference.strips.begin(), reference.strips.end() - 3);
            reference.capacity = 3;
            compare("after shrinking");
        }
    }
}

}  // namespace
}  // namespace enginetest
