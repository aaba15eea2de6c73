/*
 * Builds each sound emitter in one pass: find or make the container under the owner, parent and
 * place the emitter, configure its source, then start it and arrange its removal. The shorter
 * NewAudioSource forwards to the longer one, which does the work. The filter functions take the
 * source pointer that call returns and add their component to the same object; a null source comes
 * back as null, so a failed creation can be passed on without a check in between. Nothing is
 * remembered between calls, and the container is looked up by name each time.
 */
#include "game/options/TX_CreateAudioSource.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SelfDestructTimer.h"

namespace {

constexpr float kEmitterDopplerLevel = 0.5f;

// The owner's emitter container: a direct child of that name, or null. One
// already being destroyed does not count, so new emitters do not die with it.
engine::SceneObject* findContainer(const engine::SceneObject& owner) {
    for (engine::SceneObject* child : owner.transform().children())
        if (child->name() == TX_CreateAudioSource::kContainerName && !child->isDestroyed()) return child;
    return nullptr;
}

}  // namespace

engine::AudioSource* TX_CreateAudioSource::NewAudioSource(engine::SceneObject* go, const std::string& audioName,
                                                          float minDistance, float maxDistance, float volume,
                                                          const engine::AudioClip* audioClip, bool loop,
                                                          bool playNow, bool destroyAfterFinished) {
    return NewAudioSource(nullptr, go, audioName, minDistance, maxDistance, volume, audioClip, loop, playNow,
                          destroyAfterFinished);
}

engine::AudioSource* TX_CreateAudioSource::NewAudioSource(const engine::AudioMixerGroup* audioMixer,
                                                          engine::SceneObject* go, const std::string& audioName,
                                                          float minDistance, float maxDistance, float volume,
                                                          const engine::AudioClip* audioClip, bool loop,
                                                          bool playNow, bool destroyAfterFinished) {
    // Tested first because the engine, the container and the placement are all reached through go.
    if (go == nullptr) {
        engine::Log::warning("No owner object for the sound emitter \"" + audioName + "\"; nothing is created");
        return nullptr;
    }
    engine::Engine& engine = go->engine();
    engine::SceneObject& emitter = engine.createObject(audioName);

    // An existing container takes the emitter keeping its world placement; a
    // new one is made at the owner's placement and takes the emitter the same
    // way. Either way the emitter is then put exactly at the owner.
    engine::SceneObject* container = findContainer(*go);
    // Recorded before container is reassigned below, because the way the emitter is parented still
    // depends on which case it was.
    const bool containerIsNew = container == nullptr;
    if (containerIsNew) {
        container = &engine.createObject(kContainerName);
        container->transform().setParent(go, false);
    }
    emitter.transform().setParent(container, !containerIsNew);
    // Has to follow the parenting, so that it overrides whatever offset setParent left. Scale is
    // not set here.
    emitter.transform().setPositionAndRotation(go->transform().position(), go->transform().rotation());

    auto& source = emitter.addComponent<engine::AudioSource>();
    if (audioMixer != nullptr) source.setOutputGroup(audioMixer);

    source.setMinDistance(minDistance);
    source.setMaxDistance(maxDistance);
    source.setVolume(volume);
    source.setClip(audioClip);
    source.setLoop(loop);
    source.setDopplerLevel(kEmitterDopplerLevel);

    // Both must be exactly zero: 0 and 0 give blend 0, while 0 and 50 give blend 1, so a zero
    // minimum alone stays positional.
    const bool flat = minDistance == 0.0f && maxDistance == 0.0f;
    source.setSpatialBlend(flat ? 0.0f : 1.0f);

    source.setPlayOnCreation(playNow);
    if (playNow) source.play();

    // The timer needs a length, which comes from the clip. Without a clip the emitter is already
    // marked for destruction here, so the pointer returned below must not be kept beyond this
    // frame.
    if (destroyAfterFinished) {
        if (audioClip != nullptr)
            emitter.addComponent<engine::SelfDestructTimer>(audioClip->playLength());
        else
            engine.destroy(emitter);
    }
    return &source;
}

engine::AudioHighPassFilter* TX_CreateAudioSource::NewHighPassFilter(engine::AudioSource* source, float freq,
                                                                     int level) {
    if (source == nullptr) return nullptr;
    auto& filter = source->object().addComponent<engine::AudioHighPassFilter>();
    filter.cutoffFrequency = freq;
    filter.highpassResonanceQ = static_cast<float>(level);
    return &filter;
}

engine::AudioLowPassFilter* TX_CreateAudioSource::NewLowPassFilter(engine::AudioSource* source, float freq) {
    if (source == nullptr) return nullptr;
    auto& filter = source->object().addComponent<engine::AudioLowPassFilter>();
    filter.cutoffFrequency = freq;
    return &filter;
}
