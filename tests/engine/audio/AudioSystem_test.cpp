// The audio system: what an installed output backend is told, and which
// listener hears.

#include "tests/engine/EngineFixture.h"
#include "tests/engine/audio/RecordingAudioOutput.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using enginetest::EngineFixture;
using enginetest::RecordingAudioOutput;
using ::testing::ElementsAre;

// Holds no source from the start, so that each test can choose whether sources come before or
// after the system and its output.
class AudioSystemTest : public EngineFixture {
protected:
    // The fixture's trace outlives the engine, whose shutdown still tells the output.
    std::vector<std::string>& calls = trace;
    engine::AudioClip clip;

    AudioSystemTest() {
        clip.length = 1.0f;
        clip.file = "horn.wav";
    }
    // Installed at the first call, adopting the sources and listeners made
    // before, as a composition root that installs it late would.
    engine::AudioSystem& audio() {
        engine::AudioSystem* installed = engine.find<engine::AudioSystem>();
        return installed != nullptr ? *installed : engine.install<engine::AudioSystem>(engine);
    }
    // Installs the audio system too if there is none yet. The system owns the output, which writes
    // into the trace by reference.
    void installOutput() { audio().setOutput(std::make_unique<RecordingAudioOutput>(calls)); }
    // The calls without the once-a-frame sync and setting changes.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test.
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [](const std::string& call) {
            return call != "frameEnded" && call.rfind("changed", 0) != 0;
        });
        return out;
    }
};

TEST_F(AudioSystemTest, TheOutputHearsEveryStepOfASourcesLife) {
    installOutput();
    engine::SceneObject& horn = engine.createObject("Horn");
    auto& source = horn.addComponent<engine::AudioSource>();
    source.setClip(&clip);
    source.play();
    source.playOneShot(&clip, 0.5f);
    audio().setListenerPaused(true);
    source.setEnabled(false);
    engine.destroy(horn);
    // One frame runs after the destroy call, so that the destruction has been carried out before
    // the calls are compared.
    frames(1);

    // The first entry comes from installing the output, before any source exists. Disabling gives
    // a single stop for the main clip and the one-shot together, and the later destruction adds no
    // second one.
    EXPECT_THAT(events(), ElementsAre("listener 1.00 running", "created Horn", "play Horn",
                                      "oneShot Horn horn.wav x0.50", "listener 1.00 paused", "stop Horn",
                                      "destroyed Horn"));
}

TEST_F(AudioSystemTest, EverySettingChangeAndEveryFrameReachTheOutput) {
    installOutput();
    auto& source = engine.createObject("Horn").addComponent<engine::AudioSource>();
    // Drops the calls made by the installation and by creating the source, so the list below
    // starts with the first setter. Each setter call is reported by itself, not gathered up until
    // the end of the frame.
    calls.clear();
    source.setPitch(1.2f);
    source.setSpatialBlend(1.0f);
    frames(2);
    EXPECT_THAT(calls, ElementsAre("changed Horn", "changed Horn", "frameEnded", "frameEnded"));
}

TEST_F(AudioSystemTest, AnOutputInstalledLateIsToldOfTheSourcesAndTheListenerState) {
    engine.createObject("Engine Hum").addComponent<engine::AudioSource>();
    audio().setListenerVolume(0.5f);
    installOutput();
    // Existing sources are announced before the listener state, and the volume of 0.50 was set
    // while there was no output to hear it.
    EXPECT_THAT(calls, ElementsAre("created Engine Hum", "listener 0.50 running"));
}

TEST_F(AudioSystemTest, SourcesPlayWithoutAnAudioSystemAndNeverInstallOne) {
    // A sound may start inside another system's hook (a collision callback),
    // where adding a system to the engine is not allowed.
    auto& source = engine.createObject("Horn").addComponent<engine::AudioSource>();
    source.setClip(&clip);
    source.play();
    engine.createObject("Camera").addComponent<engine::AudioListener>();
    // Half of the clip's length, so it must still be playing. Without a system there is no
    // listener volume to scale by, and the effective volume is the source's own 1.0.
    seconds(0.5f);
    EXPECT_EQ(engine.find<engine::AudioSystem>(), nullptr);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.effectiveVolume(), 1.0f);
}

TEST_F(AudioSystemTest, ASystemInstalledLateAdoptsTheSourcesAndTheListenerMadeBefore) {
    engine::SceneObject& camera = engine.createObject("Camera");
    auto& listener = camera.addComponent<engine::AudioListener>();
    auto& source = camera.addComponent<engine::AudioSource>();
    source.setClip(&clip);
    source.play();
    // The system is installed here, after the clip was started but before any frame has run. The
    // position can therefore be exactly 0 after half a second only if the pause also holds adopted
    // sources.
    audio().setListenerPaused(true);
    seconds(0.5f);
    EXPECT_EQ(audio().listener(), &listener);
    EXPECT_THAT(audio().sources(), ElementsAre(&source));
    EXPECT_TRUE(source.isHeldByListenerPause());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSystemTest, TheFirstEnabledListenerHearsAndASecondOneIsReported) {
    // Called for its side effect: the system must be there before the listeners so that it sees
    // them arrive one by one.
    audio();
    auto& first = engine.createObject("Camera").addComponent<engine::AudioListener>();
    auto& second = engine.createObject("Spare Camera").addComponent<engine::AudioListener>();
    EXPECT_EQ(audio().listener(), &first);
    EXPECT_TRUE(log.contains("More than one audio listener"));

    // The second listener has been enabled all along and takes over as soon as the first is
    // disabled, without a frame in between.
    first.setEnabled(false);
    EXPECT_EQ(audio().listener(), &second);
}

TEST_F(AudioSystemTest, DestroyedSourcesLeaveTheList) {
    auto& kept = engine.createObject("Kept").addComponent<engine::AudioSource>();
    engine::SceneObject& gone = engine.createObject("Gone");
    gone.addComponent<engine::AudioSource>();
    engine.destroy(gone);
    frames(1);
    EXPECT_THAT(audio().sources(), ElementsAre(&kept));
}

}  // namespace
