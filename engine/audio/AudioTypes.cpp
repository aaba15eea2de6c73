/*
 * Ties each audio class to the name data files use for it, assets through one registry call and
 * components through another. The strings are independent of the C++ names, so a class renamed in
 * code keeps its string here.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SelfDestructTimer.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void registerAudioTypes(TypeRegistry& types) {
    types.addAsset<AudioClip>("AudioClip");
    types.addAsset<AudioMixerGroup>("AudioMixerGroup");
    types.addComponent<AudioSource>("AudioSource");
    types.addComponent<AudioListener>("AudioListener");
    types.addComponent<AudioHighPassFilter>("AudioHighPassFilter");
    types.addComponent<AudioLowPassFilter>("AudioLowPassFilter");
    types.addComponent<SelfDestructTimer>("SelfDestructTimer");
}

}  // namespace engine
