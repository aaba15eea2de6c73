// The package's control-scheme setting in the preference store.

#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "vehicle/ControlScheme.h"

#include <gtest/gtest.h>

namespace vehicle {
namespace {

// Exercises the control-scheme setting over an in-memory preference store, checking both what the
// setting reports and what integer ends up under its key. Some tests go through the setting, while
// the corrupt-value test writes to the store directly to get past the setting's own check. The
// store is declared before the setting because the setting is built from it.
class ControlSchemeTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    std::unique_ptr<engine::PreferenceStore> store = engine::makeMemoryPreferenceStore();
    ControlSchemeSetting setting{*store};
};

TEST_F(ControlSchemeTest, AnEmptyStoreMeansMobileControlsOnWithTouchButtons) {
    EXPECT_TRUE(setting.mobileControlsEnabled());
    EXPECT_EQ(setting.scheme(), ControlScheme::TouchButtons);
    // Reading the defaults must not write them, so the store stays empty.
    EXPECT_TRUE(store->entries().empty());
}

TEST_F(ControlSchemeTest, TheMobileControlsFlagIsAStoredBoolean) {
    setting.setMobileControlsEnabled(false);
    // The fallback of -1 differs from the expected 0, so a key that was never written fails here.
    EXPECT_EQ(store->getInt(ControlSchemeSetting::kMobileControlsKey, -1), 0);
    EXPECT_FALSE(setting.mobileControlsEnabled());
}

TEST_F(ControlSchemeTest, EachIndexSelectsItsSchemeAndIsStored) {
    const struct {
        int index;
        ControlScheme scheme;
        const char* name;
    } schemes[] = {{0, ControlScheme::TouchButtons, "TouchButtons"},
                   {1, ControlScheme::Tilt, "Tilt"},
                   {2, ControlScheme::SteeringWheel, "SteeringWheel"},
                   {3, ControlScheme::Joystick, "Joystick"}};
    for (const auto& s : schemes) {
        EXPECT_TRUE(setting.select(s.index));
        EXPECT_EQ(setting.scheme(), s.scheme);
        EXPECT_EQ(store->getInt(ControlSchemeSetting::kSchemeKey, -1), s.index);
        EXPECT_EQ(controlSchemeName(s.scheme), s.name);
    }
}

TEST_F(ControlSchemeTest, AnIndexOutsideTheSchemesIsRefusedAndTheSettingKept) {
    // Tilt is not the default, so a refused index that fell back to TouchButtons would show up
    // below.
    setting.select(ControlScheme::Tilt);
    // The valid indices are 0 to 3; -1 and 4 are the nearest values on either side.
    for (int index : {-1, 4, 99}) {
        EXPECT_FALSE(setting.select(index));
        EXPECT_EQ(setting.scheme(), ControlScheme::Tilt);
    }
    EXPECT_TRUE(log.contains("does not exist"));
}

TEST_F(ControlSchemeTest, ACorruptStoredSchemeReadsAsTouchButtonsWithAWarning) {
    store->setInt(ControlSchemeSetting::kSchemeKey, 7);
    EXPECT_EQ(setting.scheme(), ControlScheme::TouchButtons);
    EXPECT_TRUE(log.contains("is not 0-3"));
    // The read only substitutes the default; the stored 7 is left as it was.
    EXPECT_EQ(store->getInt(ControlSchemeSetting::kSchemeKey, -1), 7);
}

}  // namespace
}  // namespace vehicle
