// The settings assets' Instance accessors: one cached asset per name, and a
// missing or mistyped asset gives null with an error line, tried again on the
// next access.

#include "GameAssetsFixture.h"

#include "engine/data/TypeRegistry.h"
#include "game/core/TX_Ads.h"
#include "game/core/TX_PlayerCars.h"
#include "game/core/TX_SelectableWheels.h"
#include "game/core/TX_Settings.h"

#include <gmock/gmock.h>

namespace gametest {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs a table of accessor functions against three asset folders: one with matching assets, one
// expected to be absent and one whose files carry another type. Instance takes no argument, so the
// fixture's engine has to exist before it is called, and the outcome depends on the folder that
// engine was given. A last suite leaves the accessors aside and compares the field names in the
// type registry with fixed lists.
struct AccessorCase {
    std::string assetName;
    engine::SettingsAsset* (*instance)();
    std::string mistypedAs;  // the type of the fixture's wrong asset under that name
};

// The lambdas capture nothing, so they convert to plain function pointers. Their spelt-out return
// type turns each derived pointer into a SettingsAsset pointer, giving every row the same
// signature.
const AccessorCase kAccessors[] = {
    {"TX_Settings", []() -> engine::SettingsAsset* { return TX_Settings::Instance(); }, "TX_Ads"},
    {"TX_PlayerCars", []() -> engine::SettingsAsset* { return TX_PlayerCars::Instance(); }, "TX_Ads"},
    {"TX_SelectableWheels", []() -> engine::SettingsAsset* { return TX_SelectableWheels::Instance(); }, "TX_Ads"},
    {"TX_Ads", []() -> engine::SettingsAsset* { return TX_Ads::Instance(); }, "TX_Settings"},
};

// The asset name becomes the last part of the test's name, so it must be unique within the table.
std::string caseName(const ::testing::TestParamInfo<AccessorCase>& info) { return info.param.assetName; }

class InstanceTest : public GameAssetsTest, public ::testing::WithParamInterface<AccessorCase> {};

TEST_P(InstanceTest, LoadsTheAssetOfItsNameOnceAndKeepsIt) {
    engine::SettingsAsset* first = GetParam().instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->assetName(), GetParam().assetName);
    // Compares addresses: the second access must return the same object, not an equal copy.
    EXPECT_EQ(GetParam().instance(), first);
    EXPECT_THAT(errorLines(log), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryAccessor, InstanceTest, ::testing::ValuesIn(kAccessors), caseName);

class MissingInstanceTest : public GameAssetsTest, public ::testing::WithParamInterface<AccessorCase> {
protected:
    // The folder goes through the base constructor because the engine is built there.
    MissingInstanceTest() : GameAssetsTest("no-such-folder") {}
};

TEST_P(MissingInstanceTest, GivesNullOnEveryAccessAndOneErrorNamingTheFile) {
    EXPECT_EQ(GetParam().instance(), nullptr);
    EXPECT_EQ(GetParam().instance(), nullptr);
    const auto missing = HasSubstr("settings/" + GetParam().assetName + ".json");
    // ElementsAre with one matcher demands exactly one error line after two accesses, so the
    // second null must come back silently.
    EXPECT_THAT(errorLines(log), ElementsAre(missing)) << "the failure is remembered, not logged on every frame";
}

INSTANTIATE_TEST_SUITE_P(EveryAccessor, MissingInstanceTest, ::testing::ValuesIn(kAccessors), caseName);

class MistypedInstanceTest : public GameAssetsTest, public ::testing::WithParamInterface<AccessorCase> {
protected:
    MistypedInstanceTest() : GameAssetsTest("mistyped") {}
};

TEST_P(MistypedInstanceTest, GivesNullAndAnErrorNamingBothTypes) {
    EXPECT_EQ(GetParam().instance(), nullptr);
    // One line must hold all three parts. For TX_Ads these are the quoted name, "is a TX_Settings"
    // and "not a TX_Ads".
    EXPECT_THAT(errorLines(log),
                ElementsAre(AllOf(HasSubstr("\"" + GetParam().assetName + "\""),
                                  HasSubstr("is a " + GetParam().mistypedAs),
                                  HasSubstr("not a " + GetParam().assetName))));
}

INSTANTIATE_TEST_SUITE_P(EveryAccessor, MistypedInstanceTest, ::testing::ValuesIn(kAccessors), caseName);

// The data files name fields and row structs exactly so; a misspelt
// registration would make every authored file fail to load.
struct FieldsCase {
    std::string typeName;
    std::vector<std::string> fields;
};

class RegisteredFieldsTest : public GameAssetsTest, public ::testing::WithParamInterface<FieldsCase> {};

TEST_P(RegisteredFieldsTest, NamesTheFieldsInDeclarationOrder) {
    const engine::TypeDescription* type = engine.types().find(GetParam().typeName);
    // Stops the test before the null pointer would be dereferenced below.
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const engine::FieldDescription& field : type->fields()) names.push_back(field.name());
    // Vector equality also compares order and length, so a swapped, added or dropped registration
    // fails.
    EXPECT_EQ(names, GetParam().fields);
}

// A field added to one of these types needs its name here too, at the position where it is
// registered. The row structs are looked up by their own names, so they need registering as types
// themselves.
INSTANTIATE_TEST_SUITE_P(
    SettingsAssetsAndRows, RegisteredFieldsTest,
    ::testing::Values(FieldsCase{"TX_Settings",
                                 {"overrideFPS", "FPS", "startCurrency", "startDiamonds", "driftPointsMP",
                                  "driftTime", "resetDriftPointsAfterCollision", "minimumCollision",
                                  "labelSlideAudioClip", "crashedAudioClips", "mainMenuSoundtrack",
                                  "gameplaySoundtrack", "ignoreLayers"}},
                      FieldsCase{"TX_PlayerCars", {"playerCars"}},
                      FieldsCase{"SelectablePlayerCars", {"car", "price", "diamond"}},
                      FieldsCase{"TX_SelectableWheels", {"wheels"}}, FieldsCase{"Wheels", {"wheel", "price"}},
                      FieldsCase{"TX_Ads", {"adMobAds"}}),
    [](const auto& info) { return info.param.typeName; });

}  // namespace
}  // namespace gametest
