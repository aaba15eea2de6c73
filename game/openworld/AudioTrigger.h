#pragma once
// A sound zone: the trigger collider on this object plays audioClip from its
// beginning when a collider whose own object is tagged "Player" enters, unless
// the clip is still playing (entries during it are ignored). The source is
// added to this object at start with default settings.

#include "engine/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
template <class T>
class TypeBuilder;
}  // namespace engine

class AudioTrigger : public engine::Component {
public:
    const engine::AudioClip* audioClip = nullptr;
    engine::Ref<engine::AudioSource> audioSource;  // made at start

    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;

    static void describe(engine::TypeBuilder<AudioTrigger>& type);
};
