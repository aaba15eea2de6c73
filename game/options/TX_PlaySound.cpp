/*
 * The constructor binds the message, onCreate secures an audio source on the object, and each
 * trigger then draws a clip and a pitch before playing.
 */
#include "game/options/TX_PlaySound.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"

TX_PlaySound::TX_PlaySound() {
    handleMessage("PlayCurrentSound", [this] { PlayCurrentSound(); });
}

void TX_PlaySound::onCreate() {
    engine::AudioSource* own = object().getComponent<engine::AudioSource>();
    source = own != nullptr ? own : &object().addComponent<engine::AudioSource>();
}

void TX_PlaySound::PlayCurrentSound() {
    if (sounds.empty()) {
        engine::Log::warning("TX_PlaySound has no sounds to pick from", &object());
        return;
    }
    // The upper bound has to be exclusive, since size() is no valid index: with three clips the
    // draw must be 0, 1 or 2.
    const engine::AudioClip* clip = sounds[engine().random().range(0, static_cast<int>(sounds.size()))];
    if (clip == nullptr) return;
    engine::AudioSource* target = source.get();
    if (target == nullptr) {
        engine::Log::warning("TX_PlaySound has lost its audio source", &object());
        return;
    }
    const float factor = engine().random().range(pitchRange.x, pitchRange.y);
    // A factor of 1.1 at time scale 0.5 gives a pitch of 0.55.
    target->setPitch(factor * engine().time().timeScale());
    target->setVolume(volume);
    target->playOneShot(clip, volume);
}
