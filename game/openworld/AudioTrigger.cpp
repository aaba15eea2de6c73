/*
 * Makes its own audio source at start and lets tagged colliders start it while it is idle.
 */
#include "game/openworld/AudioTrigger.h"

#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"

void AudioTrigger::onStart() {
    auto& source = object().addComponent<engine::AudioSource>();
    source.setClip(audioClip);
    audioSource = &source;
}

void AudioTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    engine::AudioSource* source = audioSource.get();
    // The reference is empty until onStart has run, so an earlier entry is ignored.
    if (source == nullptr || source->isPlaying()) return;
    source->play();
}

void AudioTrigger::describe(engine::TypeBuilder<AudioTrigger>& type) {
    type.field("audioClip", &AudioTrigger::audioClip);
}
