/*
 * Switches one audio source between two clips as scenes change. Creation decides which component
 * is the player and prepares its source, start subscribes to the scene event and plays the menu
 * clip, and from then on the event handler does the work without polling. The static Instance, the
 * removed_ flag and the source reference tie these steps together.
 */
#include "game/options/TX_SoundtrackManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "game/core/TX_Settings.h"

namespace {

constexpr int kMainMenuBuildIndex = 0;

}  // namespace

// The engine comparison keeps a player left by another engine from being handed out as the current
// one's.
TX_SoundtrackManager* TX_SoundtrackManager::InCharge() {
    TX_SoundtrackManager* player = Instance.get();
    return player != nullptr && !player->isDestroyed() && &player->engine() == engine::Engine::current() ? player
                                                                                                         : nullptr;
}

void TX_SoundtrackManager::onCreate() {
    if (const TX_SoundtrackManager* first = Instance.get();
        first != nullptr && first != this && !first->isDestroyed() && &first->engine() == &engine()) {
        // Marks this copy so that onStart, should it still run, neither subscribes nor plays.
        removed_ = true;
        engine().destroy(object());
        return;
    }
    Instance = this;
    engine().keepAcrossLoads(object());
    audioSource = object().getComponent<engine::AudioSource>();
    engine::AudioSource* source = audioSource.get();
    if (source == nullptr) {
        engine::Log::error("TX_SoundtrackManager: no AudioSource on this object; the game plays no music", &object());
        return;
    }
    source->setIgnoreListenerPause(false);
    source->setIgnoreListenerVolume(false);
}

void TX_SoundtrackManager::onStart() {
    if (removed_) return;
    sceneChanged_ = engine::EventSubscription(
        engine().activeSceneChanged,
        [this](const engine::Scene& previous, const engine::Scene& next) { OnActiveSceneChanged(previous, next); });
    engine::AudioSource* source = audioSource.get();
    const TX_Settings* settings = TX_Settings::Instance();
    if (source == nullptr || settings == nullptr) return;
    source->setClip(settings->mainMenuSoundtrack);
    if (source->clip() != nullptr) source->play();
}

void TX_SoundtrackManager::OnActiveSceneChanged(const engine::Scene&, const engine::Scene& next) {
    engine::AudioSource* source = audioSource.get();
    const TX_Settings* settings = TX_Settings::Instance();
    if (source == nullptr || settings == nullptr) return;
    // Read before setClip, because the comparison below needs the clip that was set until now.
    const engine::AudioClip* playing = source->clip();
    source->setClip(next.buildIndex() == kMainMenuBuildIndex ? settings->mainMenuSoundtrack
                                                             : settings->gameplaySoundtrack);
    if (source->clip() == playing) return;  // the same music runs on
    source->stop();
    // With no clip set for this kind of scene the player ends up silent, the old music having been
    // stopped.
    if (source->clip() != nullptr) source->play();
}
