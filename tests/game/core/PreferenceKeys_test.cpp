// The key catalogue: stored profiles are found only if every key is spelt
// exactly as before, and booleans and colours keep their stored forms.

#include "GameAssetsFixture.h"

#include "game/core/PreferenceKeys.h"
#include "vehicle/VehiclePreferences.h"

#include <gmock/gmock.h>

#include <optional>

namespace gametest {
namespace {

// Compares built keys with literal spellings, then passes colours and booleans through the
// fixture's preference store and checks their raw stored form as well as what is read back. Keys
// for a car's parts start from the root name that carRootName returns, whereas the key for owning
// the car takes the bare name.
TEST(PreferenceKeysTest, BuiltKeysAreSpeltExactly) {
    const std::string car = PreferenceKeys::carRootName("DriftCar");
    // The expected spellings are literals on purpose of the comparison: a changed prefix or suffix
    // fails here instead of being followed. An index of -1 is written out like any other number.
    const std::pair<std::string, std::string_view> keys[] = {
        {car, "DriftCar(Clone)"},
        {PreferenceKeys::ownedVehicle("DriftCar"), "DriftCarOwned"},
        {PreferenceKeys::ownedColor(3), "OwnedColor3"},
        {PreferenceKeys::ownedWheel(49), "OwnedWheel49"},
        {PreferenceKeys::ownedDecal(-1), "Decal_-1"},
        {PreferenceKeys::engineLevel(car), "DriftCar(Clone)EngineLevel"},
        {PreferenceKeys::brakeLevel(car), "DriftCar(Clone)BrakeLevel"},
        {PreferenceKeys::handlingLevel(car), "DriftCar(Clone)HandlingLevel"},
        {PreferenceKeys::bodyColor(car), "DriftCar(Clone)BodyColor"},
        {PreferenceKeys::selectedWheel(car), "DriftCar(Clone)SelectedWheel"},
        {PreferenceKeys::decalSlot(car, "Door Left"), "DriftCar(Clone)Door Left"},
        {PreferenceKeys::selectedNeon(car), "DriftCar(Clone)SelectedNeon"},
        {PreferenceKeys::selectedSpoiler(car), "DriftCar(Clone)SelectedSpoiler"},
        {PreferenceKeys::selectedSiren(car), "DriftCar(Clone)SelectedSiren"},
        {PreferenceKeys::ownedNeon(car, PreferenceKeys::NeonColorSuffixes[3]), "DriftCar(Clone)Neon_Yellow"},
    };
    for (const auto& [built, expected] : keys) EXPECT_EQ(built, expected);
}

class StoredFormTest : public GameAssetsTest {};

TEST_F(StoredFormTest, ABodyColourIsStoredAsBase64OfSeventeenBytesAndReadsBack) {
    const std::string key = PreferenceKeys::bodyColor(PreferenceKeys::carRootName("DriftCar"));
    // Nothing is stored under the key yet, so the fallback comes back.
    EXPECT_EQ(vehicle::getColor(store(), key, PreferenceKeys::BodyColorMissing), PreferenceKeys::BodyColorMissing);

    vehicle::setColor(store(), key, {1.0f, 0.0f, 0.0f, 1.0f});
    // One kind byte and four 4-byte floats make 17 bytes, which base64 writes as 24 characters
    // including one padding sign.
    EXPECT_EQ(store().getString(key), "AAAAgD8AAAAAAAAAAAAAgD8=");
    EXPECT_EQ(vehicle::getColor(store(), key, PreferenceKeys::BodyColorMissing), (engine::Color{1, 0, 0, 1}));
}

TEST_F(StoredFormTest, AStoredColourOfFewerThanFourFloatsReadsAsTransparentBlackAndStays) {
    const std::string key = PreferenceKeys::bodyColor("GripCar(Clone)");
    // One kind byte and three floats make 13 bytes, one float short of a full colour.
    const std::string threeFloats = "AAAAgD8AAAAAAAAAAA==";  // kind 0, then 1, 0, 0
    store().setString(key, threeFloats);
    // The fallback stands in for a missing key only; a value that is present but too short gives
    // zeros instead.
    EXPECT_EQ(vehicle::getColor(store(), key, PreferenceKeys::BodyColorMissing), (engine::Color{0, 0, 0, 0}));
    // Reading must not rewrite or delete the stored text.
    EXPECT_EQ(store().getString(key), threeFloats);
}

struct BoolCase {
    std::optional<int> stored;  // empty: no key
    bool expected;
};

// "SkipIntro" (missing: false) and "AntiAliasing" (missing: true) read true
// only for a stored 1.
TEST_F(StoredFormTest, BooleansReadTrueOnlyForAStoredOne) {
    // The two keys differ in their missing value, which shows that it applies only when no key is
    // stored: a stored 2 reads false even for AntiAliasing, whose missing value is true.
    const PreferenceKeys::Key<bool> keys[] = {PreferenceKeys::SkipIntro, PreferenceKeys::AntiAliasing};
    for (const PreferenceKeys::Key<bool>& key : keys) {
        const BoolCase cases[] = {{std::nullopt, key.missing}, {1, true}, {0, false}, {2, false}, {-1, false}};
        for (const BoolCase& c : cases) {
            SCOPED_TRACE(std::string(key.name) + " stored " + (c.stored ? std::to_string(*c.stored) : "nothing"));
            // Keeps each case independent of the ones before it, so that the case without a key
            // stays valid wherever it stands in the list.
            store().deleteAll();
            if (c.stored) store().setInt(key.name, *c.stored);
            EXPECT_EQ(vehicle::getBool(store(), key.name, key.missing), c.expected);
        }
    }
}

TEST_F(StoredFormTest, BooleansAreWrittenAsTheIntegersOneAndZero) {
    vehicle::setBool(store(), PreferenceKeys::Shadows.name, true);
    // The fallback of -1 is neither 1 nor 0, so a write that stored nothing cannot pass.
    EXPECT_EQ(store().getInt(PreferenceKeys::Shadows.name, -1), 1);
    vehicle::setBool(store(), PreferenceKeys::Shadows.name, false);
    EXPECT_EQ(store().getInt(PreferenceKeys::Shadows.name, -1), 0);
}

}  // namespace
}  // namespace gametest
