#pragma once
// The seam to the speakers. The state model (AudioSource, AudioSystem) is the
// truth about what plays; an output backend installed with
// AudioSystem::setOutput() mirrors it on a device. Without one (headless runs,
// tests) everything behaves the same and nothing is heard.
//
// Every call comes from the main thread, inside the engine's frame or inside
// a game call that changed a source. A backend identifies sources by
// AudioSource::id(); a source reference is valid only during the call. What a
// backend reads from a source when asked: clip(), time(), effectiveVolume(),
// pitch() (its playback rate is |pitch|; 0 holds the position), loop(),
// spatialBlend(), minDistance(), maxDistance(), dopplerLevel(),
// outputGroup(), ignoreListenerPause(), the object's world position and its
// AudioHighPassFilter / AudioLowPassFilter components (first enabled one of
// each kind; a disabled filter is bypassed).

namespace engine {

class AudioClip;
class AudioSource;
class AudioSystem;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // A source came into being (its onCreate ran) or is about to go.
    virtual void sourceCreated(const AudioSource& source) = 0;
    virtual void sourceDestroyed(const AudioSource& source) = 0;

    // The main clip starts from source.time() (0 after play()).
    virtual void play(const AudioSource& source) = 0;
    // The main clip and every one-shot of the source fall silent.
    virtual void stop(const AudioSource& source) = 0;
    // One more voice of clip on the source, at the source's settings times
    // volumeScale; it overlaps whatever the source already plays.
    virtual void playOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
    // A setting of the source changed (any of those listed above but the pose).
    virtual void sourceChanged(const AudioSource& source) = 0;

    // The listener's volume (0..1) or pause changed. While paused, sources
    // that do not ignore the pause hold their positions.
    virtual void listenerChanged(float volume, bool paused) = 0;

    // Once a frame after the late-frame hooks, with the frame's final state:
    // the listener's pose (system.listener()), the sources' poses, group
    // volumes and filter values are read here.
    virtual void frameEnded(const AudioSystem& system) = 0;
};

}  // namespace engine
