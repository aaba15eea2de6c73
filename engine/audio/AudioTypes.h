#pragma once
// Registers the audio components and assets under their data-file names:
// AudioSource, AudioListener, AudioHighPassFilter, AudioLowPassFilter,
// SelfDestructTimer, AudioClip, AudioMixerGroup.

namespace engine {

class TypeRegistry;

void registerAudioTypes(TypeRegistry& types);

}  // namespace engine
