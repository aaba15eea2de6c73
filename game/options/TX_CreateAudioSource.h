#pragma once
// The factory of sound emitters. An emitter is a new scene object named after
// the sound, carrying one configured audio source, filed under the owner's
// child "All Audio Sources" (created on first use and shared by every emitter
// of that owner), so it follows the owner. It can start at once and remove
// itself when its clip has played out. The filter helpers put a high- or
// low-pass filter on an existing source's object.
//
// A component type only so that scenes can name it; it holds no state and is
// used through its static operations.

#include "engine/Component.h"

#include <string>

namespace engine {
class AudioClip;
class AudioHighPassFilter;
class AudioLowPassFilter;
class AudioMixerGroup;
class AudioSource;
class SceneObject;
}  // namespace engine

class TX_CreateAudioSource : public engine::Component {
public:
    // The name of the container child that holds an owner's emitters.
    static constexpr const char* kContainerName = "All Audio Sources";

    // Distances in metres: both exactly 0 make a flat 2D sound, anything else
    // a fully positional one. Without a clip, destroyAfterFinished removes
    // the emitter at the end of this frame. Null (and a log line) without an
    // owner.
    static engine::AudioSource* NewAudioSource(engine::SceneObject* go, const std::string& audioName,
                                               float minDistance, float maxDistance, float volume,
                                               const engine::AudioClip* audioClip, bool loop, bool playNow,
                                               bool destroyAfterFinished);
    // The same, routed to audioMixer; null leaves the default output.
    static engine::AudioSource* NewAudioSource(const engine::AudioMixerGroup* audioMixer, engine::SceneObject* go,
                                               const std::string& audioName, float minDistance, float maxDistance,
                                               float volume, const engine::AudioClip* audioClip, bool loop,
                                               bool playNow, bool destroyAfterFinished);

    // Filters on the source's object: cutoff in Hz, level the resonance Q.
    // A null source adds nothing and returns null.
    static engine::AudioHighPassFilter* NewHighPassFilter(engine::AudioSource* source, float freq, int level);
    static engine::AudioLowPassFilter* NewLowPassFilter(engine::AudioSource* source, float freq);
};
