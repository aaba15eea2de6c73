#pragma once
// The ears of the scene: one enabled listener, usually on the main camera.
// Its object's world pose is where sounds are heard from. The listener's
// volume and pause are global, held by the AudioSystem:
//
//     engine.find<engine::AudioSystem>()->setListenerVolume(0.5f);
//     engine.find<engine::AudioSystem>()->setListenerPaused(true);

#include "engine/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
