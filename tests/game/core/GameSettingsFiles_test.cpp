// The game's own settings files under assets/settings load, and carry the
// tuning defaults and the catalogue the rest of the game is built around.

#include "GameAssetsFixture.h"

#include "engine/data/AssetLibrary.h"
#include "engine/data/Template.h"
#include "engine/modules/EngineModuleTypes.h"
#include "game/core/TX_Ads.h"
#include "game/core/TX_PlayerCars.h"
#include "game/core/TX_SelectableWheels.h"
#include "game/core/TX_Settings.h"
#include "tests/engine/prefs/ScratchDirectory.h"
#include "vehicle/VehicleTypes.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string_view>

namespace gametest {
namespace {

class GameSettingsFilesTest : public GameAssetsTest {
protected:
    GameSettingsFilesTest() : GameAssetsTest("") { vehicle::registerVehicleTypes(engine.types()); }
};

TEST_F(GameSettingsFilesTest, TX_SettingsHoldsTheDefaultTuning) {
    const TX_Settings* settings = TX_Settings::Instance();
    ASSERT_NE(settings, nullptr) << ::testing::PrintToString(errorLines(log));
    EXPECT_TRUE(settings->overrideFPS);
    EXPECT_EQ(settings->FPS, 60);
    EXPECT_EQ(settings->startCurrency, 10000);
    EXPECT_EQ(settings->startDiamonds, 0);
    EXPECT_EQ(settings->driftPointsMP, 1);
    EXPECT_FLOAT_EQ(settings->driftTime, 3.0f);
    EXPECT_TRUE(settings->resetDriftPointsAfterCollision);
    EXPECT_FLOAT_EQ(settings->minimumCollision, 5.0f);
}

// Row 0 is the free car every new profile owns; the other costs coins, more
// than a new profile holds.
TEST_F(GameSettingsFilesTest, TheCarCatalogueHasAFreeCarFirstAndACarForCoins) {
    const TX_PlayerCars* catalogue = TX_PlayerCars::Instance();
    ASSERT_NE(catalogue, nullptr) << ::testing::PrintToString(errorLines(log));
    ASSERT_EQ(catalogue->playerCars.size(), 2u);

    const SelectablePlayerCars& free = catalogue->playerCars[0];
    ASSERT_NE(free.car, nullptr);
    EXPECT_EQ(free.car->name(), "DriftCar");
    EXPECT_LE(free.price, 0);
    EXPECT_LE(free.diamond, 0);

    const SelectablePlayerCars& forCoins = catalogue->playerCars[1];
    ASSERT_NE(forCoins.car, nullptr);
    EXPECT_EQ(forCoins.car->name(), "GripCar");
    EXPECT_GT(forCoins.price, TX_Settings::Instance()->startCurrency);
    EXPECT_LE(forCoins.diamond, 0);
}

TEST_F(GameSettingsFilesTest, TheWheelCatalogueAndTheAdsAssetLoad) {
    EXPECT_NE(TX_SelectableWheels::Instance(), nullptr);
    EXPECT_NE(TX_Ads::Instance(), nullptr);
    EXPECT_THAT(errorLines(log), ::testing::IsEmpty());
}

// Values a data file may hold but the game could not survive: a drift points
// base that overflows the points sum, a recording length whose up-front
// reservation exhausts memory. Each is one load error.
TEST(GameDataRangeTest, ValuesTheGameCannotSurviveAreRefused) {
    const struct {
        const char* label;
        const char* file;
        const char* content;
        const char* expectedLine;
    } cases[] = {
        {"DriftPointsBase", "settings/TX_Settings.json", R"({"type": "TX_Settings", "fields": {"driftPointsMP": 2147483647}})",
         R"(field "driftPointsMP": 2147483647 is outside this field's range, 0 to 100000)"},
        {"RecordingLength", "scenes/Broken.json",
         R"({"objects": [{"name": "Rec", "components": [{"type": "Recorder", "fields": {"maximumSeconds": 1e9}}]}]})",
         R"(component "Recorder", field "maximumSeconds": 1000000000 is outside this field's range, 0 to 3600)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const engine::test::ScratchDirectory directory;
        ASSERT_TRUE(directory.created());
        std::filesystem::create_directories(directory.path() / "settings");
        std::filesystem::create_directories(directory.path() / "scenes");
        std::ofstream(directory.path() / c.file) << c.content;

        engine::LogCapture log;
        engine::Engine engine(engine::EngineConfig{directory.path().string()});
        engine::registerEngineModuleTypes(engine.types());
        registerGameTypes(engine.types());
        vehicle::registerVehicleTypes(engine.types());
        const bool loaded = std::string_view(c.file).starts_with("scenes/") ? engine.assets().buildScene("Broken")
                                                                             : TX_Settings::Instance() != nullptr;
        EXPECT_FALSE(loaded);
        EXPECT_THAT(errorLines(log), ::testing::ElementsAre(::testing::HasSubstr(c.expectedLine)));
    }
}

}  // namespace
}  // namespace gametest
