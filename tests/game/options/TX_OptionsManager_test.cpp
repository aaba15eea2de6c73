// The options screen as the game ships it (the OptionsScreen template): what
// it shows when it opens, its radio groups, and what each control stores.

#include "tests/game/options/WidgetFixture.h"

#include "engine/EntryPoints.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/PreferenceKeys.h"
#include "game/options/TX_OptionsManager.h"
#include "vehicle/ControlScheme.h"
#include "vehicle/VehiclePreferences.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The order matters: the index of each path is the number stored as the controller type, so
// Accelerometer is 1 and Joystick is 3. The radio tests compare the index with the stored value.
constexpr std::array<const char*, 4> kSchemes{"Controls/Touchscreen", "Controls/Accelerometer",
                                              "Controls/SteeringWheel", "Controls/Joystick"};
// Here too the index has a meaning: it is the engine's quality level, from 0 for Low to 2 for
// High.
constexpr std::array<const char*, 3> kLevels{"Quality/Low", "Quality/Medium", "Quality/High"};

class OptionsScreenTest : public widgettest::WidgetFixture {
protected:
    OptionsScreenTest() {
        // The quality settings are installed before any screen opens, because the screen takes the
        // level it shows from them and not from the store.
        quality = &engine.install<engine::QualitySettings>();
        changes = TX_OptionsManager::OnOptionsChanged.subscribe([this] { ++raised; });
    }
    // The event is static and outlives the fixture, while the callback holds this fixture's
    // address. Left subscribed, it would write to a dead object the next time a test raised the
    // event.
    ~OptionsScreenTest() override { TX_OptionsManager::OnOptionsChanged.unsubscribe(changes); }

    // The shipped screen, opened (its manager's activation runs inside).
    TX_OptionsManager& open() {
        // The screen is created under the canvas and its name gains the suffix "(Clone)", which is
        // why the lookups below begin with that path.
        screen = engine.instantiate("OptionsScreen", engine::Vec3(0.0f), engine::identityRotation(), canvas);
        EXPECT_NE(screen, nullptr);
        return *screen->getComponent<TX_OptionsManager>();
    }
    engine::Toggle& toggle(const std::string& path) {
        // The final true lets the lookup reach inactive objects. With mobile controls off the
        // whole scheme row is inactive, and its toggles are still read.
        return *engine.findObject("Canvas/OptionsScreen(Clone)/" + path, true)->getComponent<engine::Toggle>();
    }
    engine::Slider& slider(const std::string& name) {
        return *engine.findObject("Canvas/OptionsScreen(Clone)/Sliders/" + name, true)->getComponent<engine::Slider>();
    }
    // Which toggles of a group are on, as a string of 0s and 1s.
    template <std::size_t N>
    std::string onPattern(const std::array<const char*, N>& group) {
        // Each character follows the order of the group, so "0100" for the schemes means that only
        // Accelerometer is on. A group with two entries on, or none, shows up directly.
        std::string pattern;
        for (const char* path : group) pattern += toggle(path).isOn() ? '1' : '0';
        return pattern;
    }

    engine::QualitySettings* quality = nullptr;
    engine::SceneObject* screen = nullptr;
    // The tests set this back to zero just before the call they examine, so events raised while
    // the screen opens or a control is prepared do not count.
    int raised = 0;
    engine::Event<>::Token changes = 0;
};

// In each row the first half is what is stored before the screen opens and the second half is what
// it must then show. An empty store shows the touchscreen scheme, anti-aliasing and bloom on,
// shadows off, a draw distance of 300 and both volumes at 1.
TEST_F(OptionsScreenTest, OpeningShowsTheStoredOptionsOrTheDefaults) {
    const struct {
        const char* name;
        int level;
        int controllerType;  // -1: not stored
        bool mobileControls;
        const char* schemes;  // Touchscreen, Accelerometer, SteeringWheel, Joystick
        const char* levels;
        int antiAliasing, shadows, bloom;  // -1: not stored
        int drawDistance;                  // -1: not stored
        float master, music;               // -1: not stored
        bool shownAntiAliasing, shownShadows, shownBloom;
        float shownDrawDistance, shownMaster, shownMusic;
    } cases[] = {
        {"an empty store", 1, -1, true, "1000", "010", -1, -1, -1, -1, -1, -1, true, false, true, 300, 1, 1},
        {"stored values", 2, 3, true, "0001", "001", 0, 1, 0, 450, 0.25f, 0.75f, false, true, false, 450, 0.25f, 0.75f},
        {"the tilt scheme at level 0", 0, 1, true, "0100", "100", 1, 0, 1, 120, 0, 0, true, false, true, 120, 0, 0},
        {"the steering wheel", 1, 2, true, "0010", "010", -1, -1, -1, -1, -1, -1, true, false, true, 300, 1, 1},
        {"mobile controls off", 1, 3, false, "0000", "010", -1, -1, -1, -1, -1, -1, true, false, true, 300, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is cleared before the mobile controls are set, since that setting is written
        // through the same store and would otherwise be lost.
        store().deleteAll();
        vehicle::ControlSchemeSetting(store()).setMobileControlsEnabled(c.mobileControls);
        // Zero is a real stored value and only -1 skips the write. The third row depends on this:
        // volumes stored as 0 must show as 0 and not fall back to the default of 1.
        if (c.controllerType >= 0) store().setInt(PreferenceKeys::ControllerType.name, c.controllerType);
        if (c.antiAliasing >= 0) store().setInt(PreferenceKeys::AntiAliasing.name, c.antiAliasing);
        if (c.shadows >= 0) store().setInt(PreferenceKeys::Shadows.name, c.shadows);
        if (c.bloom >= 0) store().setInt(PreferenceKeys::Bloom.name, c.bloom);
        if (c.drawDistance >= 0) store().setInt(PreferenceKeys::DrawDistance.name, c.drawDistance);
        if (c.master >= 0) store().setFloat(PreferenceKeys::MasterVolume.name, c.master);
        if (c.music >= 0) store().setFloat(PreferenceKeys::MusicVolume.name, c.music);
        // The level has to be in place before the screen opens, because the toggles are set from
        // it at that moment.
        quality->setLevel(c.level);
        open();
        // With mobile controls off no scheme is lit, even though the last row stores 3, the number
        // of the joystick.
        EXPECT_EQ(onPattern(kSchemes), c.schemes);
        EXPECT_EQ(engine.findObject("Canvas/OptionsScreen(Clone)/Controls", true)->activeInHierarchy(),
                  c.mobileControls)
            << "the scheme row shows only with the on-screen controls";
        EXPECT_EQ(onPattern(kLevels), c.levels);
        EXPECT_EQ(toggle("Effects/AntiAliasing").isOn(), c.shownAntiAliasing);
        EXPECT_EQ(toggle("Effects/Shadows").isOn(), c.shownShadows);
        EXPECT_EQ(toggle("Effects/Bloom").isOn(), c.shownBloom);
        EXPECT_EQ(slider("DrawDistance").value(), c.shownDrawDistance);
        EXPECT_FLOAT_EQ(slider("MasterVolume").value(), c.shownMaster);
        EXPECT_FLOAT_EQ(slider("MusicVolume").value(), c.shownMusic);
        // Destruction takes effect once a frame has run. Without that frame the old screen could
        // still be there under the same path when the next row looks up its controls.
        engine.destroy(*screen);
        frames(1);
    }
}

// Without its own toggle the steering wheel leaves the three scheme toggles as
// they were, when the screen opens and when it is chosen.
TEST_F(OptionsScreenTest, WithoutASteeringWheelToggleAStoredTwoLeavesTheSchemesAlone) {
    // Two is the number of the steering wheel scheme.
    store().setInt(PreferenceKeys::ControllerType.name, 2);
    engine::SceneObject& holder = element("Holder");
    auto& manager = holder.addComponent<TX_OptionsManager>();
    engine::Toggle* toggles[3];
    const char* names[] = {"Touchscreen", "Accelerometer", "Joystick"};
    for (int i = 0; i < 3; ++i) {
        toggles[i] = &engine.createObject(names[i], &holder).addComponent<engine::Toggle>();
        // Only Accelerometer starts switched on, and without a notification, so this preparation
        // does not run any handler.
        toggles[i]->setIsOnWithoutNotify(i == 1);
    }
    // The manager is given three toggles and none for the steering wheel, so a stored 2 has
    // nothing to switch on.
    manager.touch = toggles[0];
    manager.tilt = toggles[1];
    manager.joystick = toggles[2];
    holder.setActive(true);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn() || toggles[2]->isOn());

    // This toggle is never assigned to the manager. The handler recognises it by its object's name
    // alone, which is how 2 can still be stored.
    engine::Toggle& wheel = engine.createObject("SteeringWheel", &holder).addComponent<engine::Toggle>();
    manager.SetControllerType(&wheel);
    EXPECT_EQ(store().getInt(PreferenceKeys::ControllerType.name, -1), 2);
    EXPECT_EQ(vehicle::ControlSchemeSetting(store()).scheme(), vehicle::ControlScheme::SteeringWheel);
    // The choice is saved and the vehicle package sees it, yet the tilt toggle stays lit: what the
    // screen shows and what is stored can differ in this setup.
    EXPECT_TRUE(toggles[1]->isOn());
}

// Clicking through each group as a player does: exactly one entry stays on,
// and the engine or the vehicle package follows the last choice.
TEST_F(OptionsScreenTest, EachRadioGroupKeepsExactlyOneToggleOn) {
    open();
    // The list clicks level 2 twice in a row: a click on the entry that is already on must leave
    // it on, and not empty the group.
    const struct {
        int clicked;
        const char* levels;
    } qualityClicks[] = {{0, "100"}, {2, "001"}, {2, "001"}, {1, "010"}, {0, "100"}};
    for (const auto& click : qualityClicks) {
        toggle(kLevels[static_cast<std::size_t>(click.clicked)]).click();
        EXPECT_EQ(onPattern(kLevels), click.levels) << "after " << kLevels[static_cast<std::size_t>(click.clicked)];
        // The level is read back from the engine after each click, so the toggles and the engine
        // have to agree at every step and not just at the end.
        EXPECT_EQ(quality->level(), click.clicked);
    }
    // Both the joystick and the touchscreen are clicked twice in succession, at the far end and at
    // the start of the numbering.
    const struct {
        int clicked;
        const char* schemes;
    } schemeClicks[] = {{1, "0100"}, {3, "0001"}, {3, "0001"}, {2, "0010"}, {0, "1000"}, {0, "1000"}};
    for (const auto& click : schemeClicks) {
        toggle(kSchemes[static_cast<std::size_t>(click.clicked)]).click();
        EXPECT_EQ(onPattern(kSchemes), click.schemes) << "after " << kSchemes[static_cast<std::size_t>(click.clicked)];
        EXPECT_EQ(store().getInt(PreferenceKeys::ControllerType.name, -1), click.clicked);
        // The enumerators of the control scheme share the numbers in the store, so a new scheme or
        // a changed order has to be carried through here, in the store and in the path list
        // together.
        EXPECT_EQ(static_cast<int>(vehicle::ControlSchemeSetting(store()).scheme()), click.clicked);
    }
}

// A radio handler looks at the toggle first. If it is already on, the handler only switches it
// off: no level is set, nothing is stored and no listener is told.
TEST_F(OptionsScreenTest, ARadioHandlerGivenAToggleThatIsOnSwitchesItOffAndRaisesNothing) {
    TX_OptionsManager& manager = open();
    quality->setLevel(0);
    for (const char* path : {"Quality/Medium", "Controls/Joystick"}) {
        engine::Toggle& on = toggle(path);
        on.setIsOn(true);
        // Store and counter are cleared after the toggle has been switched on, so anything that
        // step set off is not mistaken for the work of the handler.
        store().deleteAll();
        raised = 0;
        if (std::string(path).starts_with("Quality")) manager.SetQuality(&on);
        else manager.SetControllerType(&on);
        EXPECT_FALSE(on.isOn()) << path;
        EXPECT_EQ(raised, 0) << path;
        EXPECT_FALSE(store().hasKey(PreferenceKeys::ControllerType.name)) << path;
        // Medium would be level 1, so a level still at 0 shows that the handler stopped before
        // making the choice.
        EXPECT_EQ(quality->level(), 0) << path;
    }
}

// "Medium" at level 0 switches the level and turns Low and High off; the
// passed toggle is left to its click.
TEST_F(OptionsScreenTest, ChoosingALevelLeavesThePassedToggleAlone) {
    TX_OptionsManager& manager = open();
    quality->setLevel(0);
    // The passed toggle must be off, or the handler would merely switch it off and choose nothing.
    // Switching it off without a notification keeps the handler from running early.
    toggle("Quality/Medium").setIsOnWithoutNotify(false);
    // Low and High are both on, a state the group does not reach through clicks, so the test can
    // see that the handler clears each of them.
    toggle("Quality/Low").setIsOn(true);
    toggle("Quality/High").setIsOn(true);
    manager.SetQuality(&toggle("Quality/Medium"));
    EXPECT_EQ(quality->level(), 1);
    EXPECT_EQ(onPattern(kLevels), "000");
}

TEST_F(OptionsScreenTest, AnUnmatchedToggleNameChangesNothingButRaisesTheEvent) {
    TX_OptionsManager& manager = open();
    // The handlers match on the object's name, and "Ultra" is neither a level nor a scheme.
    engine::Toggle& stranger = engine.createObject("Ultra", canvas).addComponent<engine::Toggle>();
    const std::string schemesBefore = onPattern(kSchemes), levelsBefore = onPattern(kLevels);
    const int levelBefore = quality->level();
    // Clearing the store after opening means that any entry found later was written by the
    // handler.
    store().deleteAll();
    const struct {
        const char* handler;
        // Both handlers have the same signature, so a pointer to a member function lets one loop
        // check them alike.
        void (TX_OptionsManager::*call)(engine::Toggle*);
    } handlers[] = {{"SetQuality", &TX_OptionsManager::SetQuality},
                    {"SetControllerType", &TX_OptionsManager::SetControllerType}};
    for (const auto& h : handlers) {
        raised = 0;
        (manager.*h.call)(&stranger);
        // The event is raised even though nothing matched, so a listener cannot take it as proof
        // that an option has changed.
        EXPECT_EQ(raised, 1) << h.handler;
        EXPECT_EQ(onPattern(kSchemes), schemesBefore) << h.handler;
        EXPECT_EQ(onPattern(kLevels), levelsBefore) << h.handler;
        EXPECT_EQ(quality->level(), levelBefore) << h.handler;
        EXPECT_TRUE(store().entries().empty()) << h.handler;
    }
}

// Each control stores its value under its key and raises the event once.
TEST_F(OptionsScreenTest, EveryControlStoresItsValueAndRaisesTheEventOnce) {
    TX_OptionsManager& manager = open();
    const struct {
        // The switches are called through their registered names, in the form a control in a scene
        // data file would use, so a missing or renamed registration fails here too.
        const char* entryPoint;
        const char* key;
        bool on;
    } switches[] = {{"TX_OptionsManager.SetLensFlare", "LensFlare", true},
                    {"TX_OptionsManager.SetBloom", "Bloom", false},
                    {"TX_OptionsManager.SetMotionBlur", "MotionBlur", true},
                    {"TX_OptionsManager.SetAO", "AO", false},
                    {"TX_OptionsManager.SetAntiAliasing", "AntiAliasing", false},
                    {"TX_OptionsManager.SetShadows", "Shadows", true},
                    {"TX_OptionsManager.SetRTReflections", "RTReflections", true},
                    {"TX_OptionsManager.SetSSR", "SSR", false}};
    // One spare toggle serves all eight switches, because each handler reads the toggle it is
    // given and not a field of the manager.
    engine::Toggle& control = engine.createObject("Switch", canvas).addComponent<engine::Toggle>();
    for (const auto& s : switches) {
        control.setIsOnWithoutNotify(s.on);
        raised = 0;
        ASSERT_TRUE(engine.entryPoints().invoke(s.entryPoint, screen, engine::ObjectRef(&control.object())));
        // The fallback of -1 keeps a missing key apart from a stored 0; with a fallback of 0, a
        // handler that stored nothing would pass for every switch that is off.
        EXPECT_EQ(store().getInt(s.key, -1), s.on ? 1 : 0) << s.key;
        EXPECT_EQ(raised, 1) << s.key;
    }

    const struct {
        void (TX_OptionsManager::*call)(engine::Slider*);
        float value;
        const char* key;
        // The expected value keeps its type: draw distance is stored as a whole number with the
        // fraction cut off, so 45.9 becomes 45 and not 46, while the volumes stay floats.
        engine::PreferenceValue stored;
    } sliders[] = {{&TX_OptionsManager::SetDrawDistance, 45.9f, "DrawDistance", 45},
                   {&TX_OptionsManager::SetDrawDistance, 612.2f, "DrawDistance", 612},
                   {&TX_OptionsManager::SetMasterVolume, 0.35f, "MasterVolume", 0.35f},
                   {&TX_OptionsManager::SetMusicVolume, 0.8f, "MusicVolume", 0.8f}};
    engine::Slider& free = engine.createObject("Free", canvas).addComponent<engine::Slider>();
    // The range is widened before any value is set, so that 612.2 is not held back by the upper
    // limit.
    free.setRange(0.0f, 1000.0f);
    for (const auto& s : sliders) {
        free.setValueWithoutNotify(s.value);
        raised = 0;
        (manager.*s.call)(&free);
        EXPECT_EQ(store().find(s.key), std::optional<engine::PreferenceValue>(s.stored)) << s.key << " " << s.value;
        EXPECT_EQ(raised, 1) << s.key;
    }
    raised = 0;
    // OnUpdate raises the event by itself, with no control involved.
    manager.OnUpdate();
    EXPECT_EQ(raised, 1);
}

TEST_F(OptionsScreenTest, QuitGameAsksTheEngineToQuit) {
    TX_OptionsManager& manager = open();
    EXPECT_FALSE(engine.quitRequested());
    // Quitting is only a request that the engine records, so the test carries on and can read it
    // back.
    manager.QuitGame();
    EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
