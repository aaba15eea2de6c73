#pragma once
// The ears of the scene: one enabled listener, usually on the main camera.
// Its object's world pose is where sounds are heard from. The listener's
// volume and pause are global, held by the AudioSystem:
//
//     engine::AudioSystem::of(engine).setListenerVolume(0.5f);
//     engine::AudioSystem::of(engine).setListenerPaused(true);

#include "engine/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
