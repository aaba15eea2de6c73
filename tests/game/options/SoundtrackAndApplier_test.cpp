// The music player that outlives its scene, and the applier that carries the
// stored draw distance, volumes and render switches into each scene.

#include "tests/game/core/GameAssetsFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_Settings.h"
#include "game/options/TX_OptionsManager.h"
#include "game/options/TX_QualitySettingsApplier.h"
#include "game/options/TX_SoundtrackManager.h"
#include "vehicle/ControlScheme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Builds a three-scene game and loads scenes by build index to see what carries over. The
// soundtrack player made in the menu outlives it and changes clip with the kind of scene, while
// each scene makes its own applier. The applier reads the preference store and writes to the main
// camera, the audio listener, the music source and the quality switches. It does so on a scene
// load, on a raised options event or on a direct Check, so tests fill the store before one of
// these. The last test follows a stored control scheme into the vehicle package in the same way.
constexpr float kOptionsFrameSeconds = 1.0f / 60.0f;

// Build index 0 is the menu, with its soundtrack player and an applier; 1
// and 2 are races with an applier each. Every scene has a main camera.
class SoundtrackTest : public gametest::GameAssetsTest {
protected:
    SoundtrackTest() : GameAssetsTest("") {
        audio = &engine.install<engine::AudioSystem>(engine);
        quality = &engine.install<engine::QualitySettings>();
        // The builder runs on every load of the menu, so coming back to it makes a second
        // soundtrack player beside the one that survived.
        engine.addScene("Main Menu", [this](engine::Engine& e) {
            addCamera(e);
            engine::SceneObject& player = e.createObject("SoundtrackPlayer");
            // Switched off while it is assembled, so that the manager wakes with its looping audio
            // source already there.
            player.setActive(false);
            player.addComponent<engine::AudioSource>().setLoop(true);
            player.addComponent<TX_SoundtrackManager>();
            player.setActive(true);
            if (withApplier) e.createObject("Applier").addComponent<TX_QualitySettingsApplier>();
        });
        for (const char* race : {"Gameplay_1", "Gameplay_2"})
            engine.addScene(race, [this](engine::Engine& e) {
                addCamera(e);
                if (withApplier) e.createObject("Applier").addComponent<TX_QualitySettingsApplier>();
            });
    }

    static void addCamera(engine::Engine& e) {
        engine::SceneObject& camera = e.createObject("Main Camera");
        // Camera::main finds the camera by this tag, and the far clip checks go through it.
        camera.setTag(engine::Camera::kMainCameraTag);
        camera.addComponent<engine::Camera>();
    }
    // The frame after the load lets the new scene's components run once before a test looks at
    // them.
    void load(int buildIndex) {
        engine.loadScene(buildIndex);
        frames(1);
    }
    void frames(int count) { engine.runFrames(count, kOptionsFrameSeconds); }
    // Null while no player is in charge. Only the test that never visits the menu expects this;
    // the others dereference the result directly.
    engine::AudioSource* music() {
        TX_SoundtrackManager* player = TX_SoundtrackManager::InCharge();
        return player != nullptr ? player->audioSource.get() : nullptr;
    }
    const TX_Settings& settings() { return *TX_Settings::Instance(); }

    bool withApplier = true;
    engine::AudioSystem* audio = nullptr;
    engine::QualitySettings* quality = nullptr;
};

TEST_F(SoundtrackTest, TheFirstPlayerFollowsTheScenesAndASecondOneRemovesItself) {
    load(0);
    TX_SoundtrackManager* first = TX_SoundtrackManager::InCharge();
    ASSERT_NE(first, nullptr);
    // Both clips must exist, or the comparisons below could pass by matching null with null.
    ASSERT_NE(settings().mainMenuSoundtrack, nullptr);
    ASSERT_NE(settings().gameplaySoundtrack, nullptr);
    EXPECT_EQ(music()->clip(), settings().mainMenuSoundtrack);
    EXPECT_TRUE(music()->isMainClipPlaying());
    // The music does not opt out of the listener's pause and volume, so the master volume acts on
    // it too.
    EXPECT_FALSE(music()->ignoreListenerPause());
    EXPECT_FALSE(music()->ignoreListenerVolume());

    // Three loads: into a race, on to the next race, back to the menu.
    const struct {
        int scene;
        bool menuMusic;
        // A restart goes with a change of clip: menu to race and race to menu start over, while
        // race to race keeps the same clip and plays on.
        bool restarts;
    } loads[] = {{1, false, true}, {2, false, false}, {0, true, true}};
    for (const auto& step : loads) {
        // 120 frames are two seconds of music, enough to tell a clip that started over from one
        // that continued.
        frames(120);
        const float before = music()->time();
        load(step.scene);
        SCOPED_TRACE("scene " + std::to_string(step.scene));
        EXPECT_EQ(TX_SoundtrackManager::InCharge(), first);
        EXPECT_EQ(music()->clip(), step.menuMusic ? settings().mainMenuSoundtrack : settings().gameplaySoundtrack);
        EXPECT_TRUE(music()->isMainClipPlaying());
        // The limit of 0.1 s leaves room for the 1/60 s frame that load itself runs.
        if (step.restarts) EXPECT_LT(music()->time(), 0.1f);
        else EXPECT_GT(music()->time(), before);
    }
    // The menu's own second player is gone; the one that came first plays on.
    frames(1);
    EXPECT_EQ(engine.findComponents<TX_SoundtrackManager>().size(), 1u);
    // The object found by name must be the first player, not a newer one that took its place.
    EXPECT_EQ(engine.findObject("SoundtrackPlayer")->getComponent<TX_SoundtrackManager>(), first);
}

TEST_F(SoundtrackTest, TheApplierSetsTheStoredValuesOrTheDefaults) {
    const struct {
        const char* name;
        bool stored;
        // The music column is the source's volume, half of the stored value: 0.6 gives 0.3, and
        // the 0.5 of an empty store stands for a default of 1. The master volume reaches the
        // listener unscaled.
        float farClip, listener, music;
        // In the order anti-aliasing, shadows, bloom. The stored case is the opposite of the
        // defaults in all three, so a switch that ignored the store would show.
        engine::QualitySwitches switches;
    } cases[] = {
        {"an empty store", false, 300, 1, 0.5f, {true, false, true}},
        {"stored values", true, 640, 0.4f, 0.3f, {false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the values of the case before have to go first.
        store().deleteAll();
        if (c.stored) {
            store().setInt(PreferenceKeys::DrawDistance.name, 640);
            store().setFloat(PreferenceKeys::MasterVolume.name, 0.4f);
            store().setFloat(PreferenceKeys::MusicVolume.name, 0.6f);
            store().setInt(PreferenceKeys::AntiAliasing.name, 0);
            store().setInt(PreferenceKeys::Shadows.name, 1);
            store().setInt(PreferenceKeys::Bloom.name, 0);
        }
        // Reset here so that a case cannot pass on switches left over from the one before.
        quality->setSwitches({});
        load(0);
        EXPECT_EQ(engine::Camera::main(engine)->farClip, c.farClip);
        EXPECT_FLOAT_EQ(audio->listenerVolume(), c.listener);
        EXPECT_FLOAT_EQ(music()->volume(), c.music);
        const engine::QualitySwitches& switches = quality->switches();
        EXPECT_EQ(switches.antiAliasing, c.switches.antiAliasing);
        EXPECT_EQ(switches.shadows, c.switches.shadows);
        EXPECT_EQ(switches.bloom, c.switches.bloom);
    }
}

// Values no options screen writes (a damaged profile) give a log line and a
// usable far clip and volume; the stored values are left for the screen.
TEST_F(SoundtrackTest, CorruptStoredValuesAreReportedAndReplacedBySaneOnes) {
    // Row one has three bad values: -40 falls back to 300, 3.0 becomes 1 and -1.0 becomes 0. In
    // row two a distance of 0 and a NaN volume are bad, while 0.5 is good and is halved to 0.25.
    // In row three only the infinite music volume is bad; it counts as 1 and gives 0.5.
    const struct {
        int drawDistance;
        float master, music;
        float farClip, listener, musicSource;
        std::size_t warnings;
    } cases[] = {{-40, 3.0f, -1.0f, 300, 1, 0, 3},
                 {0, std::nanf(""), 0.5f, 300, 1, 0.25f, 2},
                 {800, 0.5f, std::numeric_limits<float>::infinity(), 800, 0.5f, 0.5f, 1}};
    // One load serves all rows. Each row overwrites the same three keys and calls Check directly,
    // so with the log cleared just before, the line count is that of a single Check.
    load(0);
    for (const auto& c : cases) {
        store().setInt(PreferenceKeys::DrawDistance.name, c.drawDistance);
        store().setFloat(PreferenceKeys::MasterVolume.name, c.master);
        store().setFloat(PreferenceKeys::MusicVolume.name, c.music);
        log.clear();
        TX_QualitySettingsApplier::Instance()->Check();
        EXPECT_EQ(engine::Camera::main(engine)->farClip, c.farClip) << c.drawDistance;
        EXPECT_FLOAT_EQ(audio->listenerVolume(), c.listener) << c.master;
        EXPECT_FLOAT_EQ(music()->volume(), c.musicSource) << c.music;
        EXPECT_EQ(log.lines().size(), c.warnings) << ::testing::PrintToString(log.texts());
        // The replacement is used for the camera only; the store must still hold the number that
        // was put there.
        EXPECT_EQ(store().getInt(PreferenceKeys::DrawDistance.name, 0), c.drawDistance) << "nothing stored is lost";
    }
}

// No soundtrack player was ever made: the music step is skipped.
TEST_F(SoundtrackTest, TheApplierWithoutAPlayerStillSetsTheFarClipAndTheListener) {
    store().setInt(PreferenceKeys::DrawDistance.name, 640);
    store().setFloat(PreferenceKeys::MasterVolume.name, 0.4f);
    // The game goes straight into a race, so the menu's builder never runs and no player exists.
    load(1);
    EXPECT_EQ(music(), nullptr);
    EXPECT_EQ(engine::Camera::main(engine)->farClip, 640.0f);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.4f);
}

TEST_F(SoundtrackTest, EveryOptionsChangeIsAppliedAtOnceWhileTheApplierIsEnabled) {
    // The menu comes first because only it makes a soundtrack player; the race then has its own
    // applier beside the surviving music.
    load(0);
    load(1);
    store().setFloat(PreferenceKeys::MusicVolume.name, 0.2f);
    store().setInt(PreferenceKeys::DrawDistance.name, 150);
    // No frame follows, so the listener has to do its work inside this call. The music volume ends
    // at 0.2 * 0.5 = 0.1.
    TX_OptionsManager::OnOptionsChanged.raise();
    EXPECT_FLOAT_EQ(music()->volume(), 0.1f);
    EXPECT_EQ(engine::Camera::main(engine)->farClip, 150.0f);

    TX_QualitySettingsApplier::Instance()->setEnabled(false);
    store().setInt(PreferenceKeys::DrawDistance.name, 900);
    TX_OptionsManager::OnOptionsChanged.raise();
    // The far clip keeps the 150 of the earlier change although 900 is now stored.
    EXPECT_EQ(engine::Camera::main(engine)->farClip, 150.0f) << "a disabled applier no longer listens";
}

TEST_F(SoundtrackTest, TheStoredControlSchemeReachesTheVehiclePackageAtLaunch) {
    vehicle::ControlSchemeSetting package(store());
    package.select(vehicle::ControlScheme::TouchButtons);
    // The ControllerType key is still unset, so the launch step must not overwrite the package's
    // choice with a default.
    load(1);
    EXPECT_EQ(package.scheme(), vehicle::ControlScheme::TouchButtons) << "nothing chosen yet: the package's own";
    store().setInt(PreferenceKeys::ControllerType.name, 3);
    // There is no select call in between, so the move to Joystick comes from the stored 3, picked
    // up on this load.
    load(2);
    EXPECT_EQ(package.scheme(), vehicle::ControlScheme::Joystick);
}

}  // namespace
