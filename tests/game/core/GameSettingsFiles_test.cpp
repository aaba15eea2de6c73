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
#include <iterator>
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
    // The game's own tuning: a one-second build-up, so that a clean
    // two-second drift already scores (a new asset's default waits 3 s).
    EXPECT_EQ(settings->driftPointsMP, 40);
    EXPECT_FLOAT_EQ(settings->driftTime, 1.0f);
    EXPECT_TRUE(settings->resetDriftPointsAfterCollision);
    EXPECT_FLOAT_EQ(settings->minimumCollision, 5.0f);
}

// The catalogue as the garage sells it: row 0 is the free car every new
// profile owns; the coin cars rise in price, the first one within a new
// profile's balance so that a first purchase needs no race, the later ones
// a few thousand coins apart; the diamond cars cost no coins.
TEST_F(GameSettingsFilesTest, TheCarCatalogueSellsAFreeCarThenCoinCarsAtRisingPricesThenDiamondCars) {
    const struct Row {
        const char* car;
        int price;
        int diamond;
    } expected[] = {
        {"DriftCar", 0, 0},  {"Hatchback", 8000, 0}, {"GripCar", 12000, 0},
        {"Pickup", 15000, 0}, {"Muscle", 19000, 0},   {"Supercar", 0, 60},
    };
    const TX_PlayerCars* catalogue = TX_PlayerCars::Instance();
    ASSERT_NE(catalogue, nullptr) << ::testing::PrintToString(errorLines(log));
    ASSERT_EQ(catalogue->playerCars.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].car);
        const SelectablePlayerCars& row = catalogue->playerCars[i];
        ASSERT_NE(row.car, nullptr);
        EXPECT_EQ(row.car->name(), expected[i].car);
        EXPECT_EQ(row.price, expected[i].price);
        EXPECT_EQ(row.diamond, expected[i].diamond);
    }

    const int startCurrency = TX_Settings::Instance()->startCurrency;
    int previousPrice = 0;
    for (const SelectablePlayerCars& row : catalogue->playerCars) {
        if (row.price <= 0) continue;
        SCOPED_TRACE(row.car->name());
        EXPECT_LE(row.diamond, 0) << "a coin car is sold for coins only";
        if (previousPrice == 0) EXPECT_LE(row.price, startCurrency) << "the first coin car is affordable at once";
        else EXPECT_GE(row.price - previousPrice, 2000) << "coin cars a few thousand coins apart";
        EXPECT_GT(row.price, previousPrice);
        previousPrice = row.price;
    }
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
