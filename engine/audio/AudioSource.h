#pragma once
// A sound source on a scene object: one main clip (play, stop) plus any
// number of overlapping one-shots, with its volume, pitch, distance and
// routing settings. Its playing state follows game time (see AudioSystem.h):
// the main clip plays for clip length / |pitch| seconds of game time unless
// it loops; each one-shot likewise. Disabling the source (or deactivating its
// object) stops everything it plays.
//
// Settings are read back within their ranges whatever was stored: volume and
// spatial blend 0..1, distances and Doppler level >= 0 (NaN reads as 0).
// Pitch is kept as given; its magnitude is the playback rate.

#include "engine/Component.h"
#include "engine/data/TypeRegistry.h"

#include <cstdint>
#include <vector>

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioOutput;
class AudioSystem;

class AudioSource : public Component {
public:
    const AudioClip* clip() const { return clip_; }
    // A different clip stops the main clip (one-shots play on).
    void setClip(const AudioClip* clip);
    float volume() const;
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // Plays the clip each time the source becomes active and enabled, first
    // at its creation.
    bool playOnCreation() const { return playOnCreation_; }
    void setPlayOnCreation(bool play) { playOnCreation_ = play; }
    // 0: a flat two-dimensional sound; 1: fully positional.
    float spatialBlend() const;
    void setSpatialBlend(float blend);
    float minDistance() const;  // metres; full loudness inside
    void setMinDistance(float metres);
    float maxDistance() const;  // metres; attenuation stops beyond
    void setMaxDistance(float metres);
    float dopplerLevel() const;
    void setDopplerLevel(float level);
    // Null: the default output.
    const AudioMixerGroup* outputGroup() const { return outputGroup_; }
    void setOutputGroup(const AudioMixerGroup* group);
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void setIgnoreListenerPause(bool ignore);
    bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
    void setIgnoreListenerVolume(bool ignore);

    // Starts the main clip from its beginning. Refused with a log line when
    // the source is not active and enabled or has no clip.
    void play();
    // Silences the main clip and every one-shot.
    void stop();
    // One more voice of clip at volume x volumeScale (negative reads as 0),
    // overlapping the main clip and earlier one-shots. Refused with a log
    // line when the source is not active and enabled or clip is null.
    void playOneShot(const AudioClip* clip, float volumeScale = 1.0f);

    // True while the main clip or any one-shot plays (also while held by the
    // listener's pause).
    bool isPlaying() const { return mainPlaying_ || !oneShots_.empty(); }
    bool isMainClipPlaying() const { return mainPlaying_; }
    int playingOneShotCount() const { return static_cast<int>(oneShots_.size()); }
    // Playback position of the main clip in clip seconds; 0 when stopped.
    float time() const { return static_cast<float>(mainTime_); }

    // volume x listener volume (unless ignored) x output group volume.
    float effectiveVolume() const;
    // The listener is paused and this source obeys the pause.
    bool isHeldByListenerPause() const;

    void onCreate() override;
    void onEnable() override;
    void onLateFrame() override;  // playback advances here, after the frame's game logic
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<AudioSource>& type);

private:
    friend class AudioSystem;

    struct OneShot {
        const AudioClip* clip;
        double time;
        std::uint64_t startFrame;
    };

    // Moves playback on by gameSeconds. Sounds started in this same frame
    // wait for the next one.
    void advance(double gameSeconds, std::uint64_t frame);
    bool refuseToPlay(const AudioClip* clip, const char* what) const;
    std::uint64_t currentFrame() const;
    AudioOutput* output() const;
    void changed();

    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnCreation_ = true;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float dopplerLevel_ = 1.0f;
    const AudioMixerGroup* outputGroup_ = nullptr;
    bool ignoreListenerPause_ = false;
    bool ignoreListenerVolume_ = false;

    bool created_ = false;           // onCreate ran
    AudioSystem* system_ = nullptr;  // set while registered with the engine's audio system
    bool mainPlaying_ = false;
    double mainTime_ = 0.0;
    std::uint64_t mainStartFrame_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
