/*
 * Checks the seeded generator: equal seeds replay equal sequences, some outputs are pinned,
 * integer ranges leave out the top, float ranges can return both ends, and empty or reversed
 * ranges fall back to the first bound. All draws in a test come from the fixture's one generator,
 * so each call shifts what later calls return. A test that needs a known value therefore seeds
 * right before drawing.
 */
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

// Each test has a generator of its own, started from the default seed.
class RandomTest : public ::testing::Test {
protected:
    Random random;

    // Advances the shared generator by count, so two calls in a row return consecutive stretches
    // of the sequence; seed again to compare them.
    std::vector<float> draws(int count) {
        std::vector<float> out;
        for (int i = 0; i < count; ++i) out.push_back(random.value());
        return out;
    }
};

TEST_F(RandomTest, TheSameSeedGivesTheSameSequence) {
    random.seed(42);
    const std::vector<float> first = draws(50);
    random.seed(7);
    const std::vector<float> other = draws(50);
    random.seed(42);
    EXPECT_EQ(draws(50), first);
    EXPECT_NE(other, first);
}

TEST_F(RandomTest, ASeedGivesTheSameNumbersOnEveryMachine) {
    // Pinned output: a change of engine or of the mapping to ranges would make
    // recorded runs replay differently, so it must show up here.
    random.seed(2024);
    // A braced list is evaluated left to right, which fixes the order of the draws. Adding,
    // removing or moving a draw changes the pinned values after it.
    const int ints[] = {random.range(0, 100), random.range(-50, 50), random.range(0, 1000000)};
    const float floats[] = {random.value(), random.range(-1.0f, 1.0f)};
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
    // {10, 11} can only give 10. {-2, 2} crosses zero, where rounding toward zero instead of down
    // would favour 0 and starve -2.
    const Case cases[] = {{0, 3}, {-5, -2}, {10, 11}, {-2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.maxExclusive - c.min);  // every value, bottom included
    }
}

TEST_F(RandomTest, IntRangeSpanningEveryIntStaysInside) {
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which overflows an int. Only the top is checked,
        // since no int lies below INT_MIN.
        const int v = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST_F(RandomTest, IntRangeIsEvenlySpread) {
    // Six buckets over 60000 draws: each should hold about 10000; 600 is over six sigma.
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) ++counts[random.range(0, 6)];
    for (int bucket = 0; bucket < 6; ++bucket) EXPECT_NEAR(counts[bucket], 10000, 600) << "bucket " << bucket;
}

TEST_F(RandomTest, EmptyOrReversedRangesGiveTheMinimum) {
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 2), 5);
    EXPECT_EQ(random.range(1.0f, 1.0f), 1.0f);
    EXPECT_EQ(random.range(3.0f, -3.0f), 3.0f);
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
    // In single precision min + (max - min) comes to about 0.0999999 here, not 0.1f, yet the
    // highest draw must return max exactly.
    const float min = -3.7f;
    const float max = 0.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        random.seed(c.seed);
        EXPECT_EQ(random.value(), c.expectedValue);
        // value() used up the first draw, so seed again to give range() the same one.
        random.seed(c.seed);
        EXPECT_EQ(random.range(min, max), c.expectMax ? max : min);
    }
}

TEST_F(RandomTest, FloatDrawsStayInsideTheirBounds) {
    struct Case {
        float min;
        float max;
    };
    // For {-FLT_MAX, FLT_MAX} the difference max - min overflows to infinity in a float. An
    // infinite or NaN result would fail the bounds below.
    const Case cases[] = {{0.0f, 1.0f}, {-10.0f, -9.5f}, {0.9f, 1.1f}, {-FLT_MAX, FLT_MAX}, {1e-30f, 1e30f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "]");
        for (int i = 0; i < 5000; ++i) {
            const float v = random.range(c.min, c.max);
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
    // The mean of 20000 even draws has a standard deviation of about 0.002, so 0.01 is nearly five
    // sigma.
    EXPECT_NEAR(sum / values.size(), 0.5, 0.01);
    // About 20 of the 20000 draws should fall below 0.001, and as many above 0.999.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

}  // namespace
}  // namespace engine
