#pragma once
// The audio output on a sound device through OpenAL Soft. It mirrors the
// engine's audio state (AudioSource, AudioSystem) on device voices: each
// source gets one voice for its main clip and one per playing one-shot.
// Install it once at start-up; without a device the game stays silent:
//
//     if (auto output = engine::OpenAlOutput::open())
//         engine.find<engine::AudioSystem>()->setOutput(std::move(output));
//
// How a voice sounds each frame (gain, distance, panning, pitch, filters) is
// VoiceMix.h; velocities for the Doppler shift come from the objects' moves
// between frames. Volumes: source volume x listener volume (unless the source
// ignores it) x output group volume x distance; the device's own listener
// gain stays 1. While the listener is paused, voices of sources that obey the
// pause are paused on the device and resume where they stopped.
//
// Voices play in real time on the device. The engine's state decides when a
// main clip starts and stops (a stop, a new clip, or its end in game time
// silences the voice); a one-shot plays out on the device unless its source
// is stopped. Stereo files play unpanned.
// Sound files are WAV (16-bit PCM, see WavFile.h) under <assets>/sounds/:
// short ones loaded once per file, long ones (the soundtracks) streamed from
// their files by each voice that plays them (ClipBuffers.h, ClipStream.h).
// A streaming voice's queue is topped up at every frame's end.
//
// One output at a time per process (the device's context is made current).

#include "engine/audio/AudioOutput.h"
#include "engine/audio/openal/VoiceMix.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class ClipBuffers;
class ClipStream;
class EfxFilters;

class OpenAlOutput : public AudioOutput {
public:
    // The default device, or the one of that name. Null, and exactly one log
    // line, when no device opens.
    static std::unique_ptr<OpenAlOutput> open(const char* deviceName = nullptr);
    ~OpenAlOutput() override;
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // The device offers the effects extension, so filters are heard.
    bool hasFilters() const { return filters_ != nullptr; }

    void sourceCreated(const AudioSource& source) override;
    void sourceDestroyed(const AudioSource& source) override;
    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    void playOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void sourceChanged(const AudioSource& source) override;
    void listenerChanged(float volume, bool paused) override;
    void frameEnded(const AudioSystem& system) override;

private:
    struct Device;
    struct Voice {
        unsigned int name = 0;  // the device's source name; 0 when none is held
        float volumeScale = 1.0f;
        bool wanted = false;    // should be sounding (or held) now
        std::unique_ptr<ClipStream> stream;  // the buffers it plays from, for a streamed clip
    };
    struct SourceVoices {
        Voice main;
        std::vector<Voice> oneShots;
        VoiceMix mix;
        bool obeysPause = true;
        Motion motion;  // of the source's object, for the Doppler shift
    };

    explicit OpenAlOutput(std::unique_ptr<Device> device);

    SourceVoices& voicesOf(const AudioSource& source);
    SourceVoices* findVoices(const AudioSource& source);
    void startVoice(Voice& voice, SourceVoices& voices, const AudioSource& source, const AudioClip& clip,
                    float offsetSeconds, bool loop);
    void silence(Voice& voice);
    void release(Voice& voice);
    void detachStream(Voice& voice);  // the voice stopped, its queue and stream let go
    void releaseAll(SourceVoices& voices);  // the main voice and every one-shot
    void refresh(SourceVoices& voices, const AudioSource& source);
    // The mix from the source's current state, applied to its voices when it changed.
    void remix(SourceVoices& voices, const AudioSource& source);
    void applyMix(const Voice& voice, const VoiceMix& mix);
    void updateRunState(SourceVoices& voices);
    bool isHeld(const SourceVoices& voices) const;
    unsigned int takeDeviceSource();

    std::unique_ptr<Device> device_;  // declared first, so it closes after everything below is gone
    std::unique_ptr<ClipBuffers> buffers_;  // created with the first sound, when the asset folder is known
    std::unique_ptr<EfxFilters> filters_;   // null without the effects extension
    std::unordered_map<std::uint64_t, SourceVoices> voices_;  // by AudioSource::id()
    std::vector<unsigned int> spareSources_;
    ListenerPose listener_;
    Motion listenerMotion_;
    bool paused_ = false;
    bool warnedVoiceLimit_ = false;
};

}  // namespace engine
