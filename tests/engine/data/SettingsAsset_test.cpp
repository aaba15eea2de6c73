// Settings assets: loaded once by name, typed, and refused cleanly when
// missing, of another type, or named outside the asset directory.

#include "engine/modules/EngineModuleTypes.h"
#include "tests/engine/data/FixtureTypes.h"
#include "tests/engine/prefs/ScratchDirectory.h"

#include <gmock/gmock.h>

#include <fstream>

namespace engine::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Adds nothing to DataFileTest; it only gives these tests their own suite name. The tests that
// write or delete files use a ScratchDirectory and an Engine of their own instead.
class SettingsAssetTest : public DataFileTest {};

TEST_F(SettingsAssetTest, FieldsLoadAndTheAssetKnowsItsName) {
    const auto* tuning = engine.assets().load<TuningSettings>("TX_Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->assetName(), "TX_Tuning");
    EXPECT_FLOAT_EQ(tuning->grip, 1.25f);
    EXPECT_EQ(tuning->gears, 6);
    EXPECT_EQ(tuning->mode, RaceMode::FreeRide);
    ASSERT_EQ(tuning->catalogue.size(), 2u);
    // A template named in a settings row resolves to the same Template object that findTemplate
    // returns, so comparing pointers is enough.
    EXPECT_EQ(tuning->catalogue[0].car, engine.assets().findTemplate("Turret"));
    EXPECT_EQ(tuning->catalogue[0].diamondPrice, 5);
    EXPECT_EQ(tuning->catalogue[1].car, nullptr);
    EXPECT_EQ(tuning->catalogue[1].diamondPrice, 0);
    EXPECT_EQ(engine.assets().load<TitleSettings>("TX_Title")->title, "Гараж 🚗");
}

TEST(SettingsAssetCacheTest, ASecondLoadReturnsTheSamePointerWithoutReadingTheFile) {
    ScratchDirectory directory;
    ASSERT_TRUE(directory.created());
    std::filesystem::create_directories(directory.path() / "settings");
    const auto file = directory.path() / "settings" / "TX_Title.json";
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the engine reads it. The folder must already exist, because ofstream creates none.
    std::ofstream(file) << R"({"type": "TitleSettings", "fields": {"title": "first"}})";
    Engine engine(EngineConfig{directory.path().string()});
    registerEngineModuleTypes(engine.types());
    registerFixtureTypes(engine.types());

    TitleSettings* first = engine.assets().load<TitleSettings>("TX_Title");
    ASSERT_NE(first, nullptr);
    // With the file gone, a second load can only succeed from what the first one kept.
    std::filesystem::remove(file);
    EXPECT_EQ(engine.assets().load<TitleSettings>("TX_Title"), first);
    // The pointer from the first load stays readable after the second load, with its text
    // unchanged.
    EXPECT_EQ(first->title, "first");
}

TEST_F(SettingsAssetTest, AnotherTypeGivesNullAndOneLineNamingBothTypes) {
    // The asset is found, but its type is not the one asked for. The caller gets null, never a
    // TuningSettings seen as a TitleSettings.
    EXPECT_EQ(engine.assets().load<TitleSettings>("TX_Tuning"), nullptr);
    EXPECT_THAT(errorLines(log), ElementsAre(AllOf(HasSubstr("\"TX_Tuning\""), HasSubstr("is a TuningSettings"),
                                                   HasSubstr("not a TitleSettings"))));
    // The asset itself is still there for the right type.
    EXPECT_NE(engine.assets().load<TuningSettings>("TX_Tuning"), nullptr);
}

TEST_F(SettingsAssetTest, AMissingAssetGivesNullAndOneLineNamingItsFile) {
    // ElementsAre below has a single matcher, so the three calls together may log exactly one
    // line.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(engine.assets().load<TuningSettings>("TX_Nowhere"), nullptr);
    EXPECT_THAT(errorLines(log),
                ElementsAre(AllOf(HasSubstr("Settings asset \"TX_Nowhere\""), HasSubstr("settings/TX_Nowhere.json"))))
        << "a failure asked for every frame is remembered, not read and logged again";
}

TEST(SettingsAssetCacheTest, AFailedLoadIsRememberedButASceneNamingItStillFailsAtItsField) {
    ScratchDirectory directory;
    ASSERT_TRUE(directory.created());
    std::filesystem::create_directories(directory.path() / "settings");
    std::filesystem::create_directories(directory.path() / "templates");
    std::filesystem::create_directories(directory.path() / "scenes");
    // Both broken files are well-formed JSON and fail only when their contents are read: here a
    // text stands where grip needs a number, and the template holds an object key that is not
    // accepted.
    std::ofstream(directory.path() / "settings" / "TX_Broken.json") << R"({"type": "TuningSettings", "fields": {"grip": "x"}})";
    std::ofstream(directory.path() / "templates" / "Broken.json") << R"({"object": {"name": "B", "positon": [0, 0, 0]}})";
    std::ofstream(directory.path() / "scenes" / "Uses.json")
        << R"({"objects": [{"name": "A", "components": [{"type": "AllKinds", "fields": {"tuning": {"asset": "TX_Broken"}}}]}]})";
    LogCapture log;
    Engine engine(EngineConfig{directory.path().string()});
    registerEngineModuleTypes(engine.types());
    registerFixtureTypes(engine.types());

    // Nine calls leave two lines, one for the settings file and one for the template. Asking for
    // TX_Broken as a TitleSettings adds none, since the file's failure is remembered whichever
    // type is wanted.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(engine.assets().load<TuningSettings>("TX_Broken"), nullptr);
        EXPECT_EQ(engine.assets().load<TitleSettings>("TX_Broken"), nullptr);
        EXPECT_EQ(engine.assets().findTemplate("Broken"), nullptr);
    }
    EXPECT_EQ(errorLines(log).size(), 2u) << ::testing::PrintToString(log.texts());

    log.clear();
    // The log was cleared, so this line comes from the scene build alone: a remembered failure
    // must still give its cause to a scene that names the asset.
    EXPECT_FALSE(engine.assets().buildScene("Uses"));
    EXPECT_THAT(errorLines(log), ElementsAre(HasSubstr("field \"grip\"")));
}

TEST_F(SettingsAssetTest, AnAssetOfAnotherTypeIsReportedOncePerWantedType) {
    // The mismatch is logged on the first call only, though each of the three calls returns null.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(engine.assets().load<TitleSettings>("TX_Tuning"), nullptr);
    EXPECT_EQ(errorLines(log).size(), 1u);
}

// Every loader refuses names that could reach outside its folder.
TEST_F(SettingsAssetTest, NamesThatLeaveTheAssetFolderAreRefusedByEveryLoader) {
    // The first name would lead to a file that exists, so its refusal has to come from the name
    // itself and not from a failed search.
    const std::string escapes[] = {"../settings/TX_Tuning",
                                   "..",
                                   "sub/TX_Tuning",
                                   "..\\TX_Tuning",
                                   fixturesDirectory() + "/settings/TX_Tuning",
                                   ""};
    for (const std::string& name : escapes) {
        SCOPED_TRACE(name);
        // Clearing the log for each name makes the count of three below mean one line from each of
        // the three loaders.
        log.clear();
        EXPECT_EQ(engine.assets().load<TuningSettings>(name), nullptr);
        EXPECT_EQ(engine.assets().findTemplate(name), nullptr);
        EXPECT_FALSE(engine.assets().buildScene(name));
        const auto errors = errorLines(log);
        ASSERT_EQ(errors.size(), 3u);
        for (const std::string& line : errors) EXPECT_THAT(line, HasSubstr("refused"));
    }
    // A refused scene name must leave no object behind in the engine.
    EXPECT_TRUE(engine.objects().empty());
}

}  // namespace
}  // namespace engine::test
