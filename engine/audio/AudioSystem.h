#pragma once
// The engine's audio state: the listener's global volume and pause, the
// sources and listeners that exist, and the output backend (if any), which
// it brings up to date once a frame after the late-frame hooks.
//
// Playback runs on game time (each source advances in its late-frame hook):
// a clip of length L at pitch p plays for L / |p| seconds of game time, so it
// holds still at time scale 0 and at pitch 0. A sound started during a frame
// begins to advance in the next frame, as game time does. Loops never end.
// While the listener is paused, sources that do not ignore the pause hold
// their positions and still count as playing.
//
// One per engine, installed by the composition root
// (engine.install<AudioSystem>(engine)); it adopts the sources and listeners
// made before. Everything else finds it (engine.find<AudioSystem>()). The
// audio components never install it, so a sound can start from any hook (a
// collision callback too); without a system a source plays at listener
// volume 1, unpaused, unheard, and game code that sets the listener's volume
// or pause logs that it has none and changes nothing.

#include "engine/EngineSystem.h"
#include "engine/audio/AudioOutput.h"

#include <memory>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;
class Engine;

class AudioSystem : public EngineSystem {
public:
    // Adopts the engine's sources and listeners that already exist.
    explicit AudioSystem(Engine& engine);

    // The global listener volume, 0..1 (values outside are clamped; a
    // non-finite value is refused with a log line). Sources that ignore the
    // listener volume are not scaled by it.
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void setListenerPaused(bool paused);

    // The first enabled listener, or null; its object's pose is the ears.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
    // Every created source, in creation order.
    const std::vector<AudioSource*>& sources() const { return sources_; }

    // Installs (or with null removes) the backend. Sources that already exist
    // are announced to it, and the current listener state is passed on.
    void setOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput* output() const { return output_.get(); }

    void afterLateFrame() override;

    // Called by the audio components' hooks; not for game code.
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);

private:
    void announceListener();

    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace engine
