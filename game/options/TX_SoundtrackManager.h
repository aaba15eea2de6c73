#pragma once
// The one music player of the game, created in the main menu scene and kept
// across every scene load. It plays TX_Settings' mainMenuSoundtrack in the
// main menu (build index 0) and gameplaySoundtrack in every other scene,
// switching when the active scene changes: a new clip starts from its
// beginning, the same clip plays on without a break (one race to the next).
// Its audio source obeys the listener's pause and volume, so the music
// pauses with the game and follows the master volume. A second player (the
// menu scene loaded again) removes itself at creation and never plays.
// TX_QualitySettingsApplier sets the music volume on its source.

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class AudioSource;
class Scene;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_SoundtrackManager : public engine::Component {
public:
    // The living player, set by the first one created and never cleared. It
    // belongs to the engine whose player came first; InCharge() is the
    // current engine's (null for another engine, or once it is gone).
    static inline engine::Ref<TX_SoundtrackManager> Instance;
    static TX_SoundtrackManager* InCharge();

    engine::Ref<engine::AudioSource> audioSource;  // on the player's own object, taken at creation

    void onCreate() override;
    void onStart() override;

    static void describe(engine::TypeBuilder<TX_SoundtrackManager>&) {}

private:
    void OnActiveSceneChanged(const engine::Scene& previous, const engine::Scene& next);

    bool removed_ = false;  // a second player, destroyed at creation
    engine::EventSubscription sceneChanged_;
};
