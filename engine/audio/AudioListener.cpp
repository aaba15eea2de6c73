#include "engine/audio/AudioListener.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::onEnable() {
    if (AudioSystem* system = AudioSystem::find(engine())) system->addListener(*this);
}

void AudioListener::onDisable() {
    if (AudioSystem* system = AudioSystem::find(engine())) system->removeListener(*this);
}

}  // namespace engine
