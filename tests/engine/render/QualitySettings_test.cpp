/*
 * Checks the quality levels, first as a table and a selected level, then combined with the
 * player's switches. Selecting a level changes the settings' state, and the effective level is
 * worked out from that level and the switches together.
 */
#include "engine/render/QualitySettings.h"

#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

using QualityTest = EngineFixture;

TEST_F(QualityTest, LevelsRiseInCostAndAnUnknownLevelIsRefused) {
    engine::QualitySettings& quality = engine.install<engine::QualitySettings>();
    EXPECT_EQ(quality.level(), engine::QualitySettings::kDefaultLevel);
    // The rows run in order on one settings object. A refused request keeps the level of the row
    // before, so 3 and -1 both leave it at 2.
    const struct {
        int requested;
        int level;
        bool refused;
    } cases[] = {{0, 0, false}, {2, 2, false}, {3, 2, true}, {-1, 2, true}, {1, 1, false}};
    for (const auto& c : cases) {
        log.clear();
        quality.setLevel(c.requested);
        EXPECT_EQ(quality.level(), c.level) << c.requested;
        EXPECT_EQ(log.contains("does not exist"), c.refused) << c.requested;
    }
    EXPECT_EQ(engine::QualitySettings::levelAt(0).shadowMapSize, 0);
    // Neighbouring levels may be equal in a value, but none may fall as the level rises.
    for (int level = 1; level < engine::QualitySettings::kLevelCount; ++level) {
        const engine::QualityLevel& lower = engine::QualitySettings::levelAt(level - 1);
        const engine::QualityLevel& higher = engine::QualitySettings::levelAt(level);
        EXPECT_GE(higher.antiAliasingSamples, lower.antiAliasingSamples);
        EXPECT_GE(higher.shadowMapSize, lower.shadowMapSize);
        EXPECT_GE(higher.resolutionScale, lower.resolutionScale);
    }
}

// A switch takes away what a level offers and never adds what it lacks.
TEST(QualitySwitchesTest, SwitchesOnlyRemoveWhatTheLevelDraws) {
    // Expected values come from the table itself, so retuning level 2 does not break the cases
    // that leave its features on.
    const engine::QualityLevel& high = engine::QualitySettings::levelAt(2);
    // The switches stand in the order anti-aliasing, shadows, bloom. At level 0 all three are on
    // and still give 0, 0 and false.
    const struct {
        int level;
        engine::QualitySwitches switches;
        int samples;
        int shadowMap;
        bool bloom;
    } cases[] = {
        {2, {true, true, true}, high.antiAliasingSamples, high.shadowMapSize, true},
        {2, {false, true, true}, 0, high.shadowMapSize, true},
        {2, {true, false, true}, high.antiAliasingSamples, 0, true},
        {2, {true, true, false}, high.antiAliasingSamples, high.shadowMapSize, false},
        {0, {true, true, true}, 0, 0, false},
    };
    for (const auto& c : cases) {
        engine::QualitySettings quality;
        quality.setLevel(c.level);
        quality.setSwitches(c.switches);
        const engine::QualityLevel drawn = quality.effective();
        EXPECT_EQ(drawn.antiAliasingSamples, c.samples) << "level " << c.level;
        EXPECT_EQ(drawn.shadowMapSize, c.shadowMap) << "level " << c.level;
        EXPECT_EQ(drawn.bloom, c.bloom) << "level " << c.level;
        // No switch touches the resolution scale, so it must match the level's own in every case.
        EXPECT_EQ(drawn.resolutionScale, engine::QualitySettings::levelAt(c.level).resolutionScale);
    }
}

}  // namespace
}  // namespace enginetest
