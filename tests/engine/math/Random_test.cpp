#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

// The generator is process-wide; each test starts it from a known seed.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::seed(Random::kDefaultSeed); }

    static std::vector<float> draws(int count) {
        std::vector<float> out;
        for (int i = 0; i < count; ++i) out.push_back(Random::value());
        return out;
    }
};

TEST_F(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random::seed(42);
    const std::vector<float> first = draws(50);
    Random::seed(7);
    const std::vector<float> other = draws(50);
    Random::seed(42);
    EXPECT_EQ(draws(50), first);
    EXPECT_NE(other, first);
}

TEST_F(RandomTest, ASeedGivesTheSameNumbersOnEveryMachine) {
    // Pinned output: a change of engine or of the mapping to ranges would make
    // recorded runs replay differently, so it must show up here.
    Random::seed(2024);
    const int ints[] = {Random::range(0, 100), Random::range(-50, 50), Random::range(0, 1000000)};
    const float floats[] = {Random::value(), Random::range(-1.0f, 1.0f)};
    const int expectedInts[] = {74, 19, 520181};
    const float expectedFloats[] = {0.33429721f, -0.987611413f};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ints[i], expectedInts[i]) << "int draw " << i;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(floats[i], expectedFloats[i]) << "float draw " << i;
}

TEST_F(RandomTest, IntRangeHitsTheBottomButNeverTheTop) {
    struct Case {
        int min;
        int maxExclusive;
    };
    const Case cases[] = {{0, 3}, {-5, -2}, {10, 11}, {-2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.maxExclusive - c.min);  // every value, bottom included
    }
}

TEST_F(RandomTest, IntRangeSpanningEveryIntStaysInside) {
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST_F(RandomTest, IntRangeIsEvenlySpread) {
    // Six buckets over 60000 draws: each should hold about 10000; 600 is over six sigma.
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) ++counts[Random::range(0, 6)];
    for (int bucket = 0; bucket < 6; ++bucket) EXPECT_NEAR(counts[bucket], 10000, 600) << "bucket " << bucket;
}

TEST_F(RandomTest, EmptyOrReversedRangesGiveTheMinimum) {
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(5, 2), 5);
    EXPECT_EQ(Random::range(1.0f, 1.0f), 1.0f);
    EXPECT_EQ(Random::range(3.0f, -3.0f), 3.0f);
}

TEST_F(RandomTest, FloatRangeReachesBothEnds) {
    // Each end is one draw in 2^24, too rare to wait for; these seeds (found by
    // search) start on the lowest and the highest draw.
    struct Case {
        std::uint64_t seed;
        float expectedValue;
        bool expectMax;
    };
    const Case cases[] = {{5322908, 0.0f, false}, {3138459, 1.0f, true}};
    const float min = -3.7f;
    const float max = 0.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Random::seed(c.seed);
        EXPECT_EQ(Random::value(), c.expectedValue);
        Random::seed(c.seed);
        EXPECT_EQ(Random::range(min, max), c.expectMax ? max : min);
    }
}

TEST_F(RandomTest, FloatDrawsStayInsideTheirBounds) {
    struct Case {
        float min;
        float max;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-10.0f, -9.5f}, {0.9f, 1.1f}, {-FLT_MAX, FLT_MAX}, {1e-30f, 1e30f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
        }
    }
}

TEST_F(RandomTest, ValueCoversZeroToOneEvenly) {
    const std::vector<float> values = draws(20000);
    double sum = 0.0;
    float lowest = 1.0f;
    float highest = 0.0f;
    for (float v : values) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_NEAR(sum / values.size(), 0.5, 0.01);
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

}  // namespace
}  // namespace engine
