/*
 * Signs the listener up with the AudioSystem while enabled; without such a system both hooks do
 * nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::onEnable() {
    if (AudioSystem* system = engine().find<AudioSystem>()) system->addListener(*this);
}

void AudioListener::onDisable() {
    if (AudioSystem* system = engine().find<AudioSystem>()) system->removeListener(*this);
}

}  // namespace engine
