#pragma once
// Carries the stored options into the running scene: the draw distance as the
// main camera's far clip, the master volume as the listener's, the music
// volume (times 0.5, so full music sits under the effects) onto the
// soundtrack player, and the anti-aliasing, shadows and bloom switches onto
// the engine's quality levels. Applied at start and again on every
// TX_OptionsManager::OnOptionsChanged, so a slider move shows and sounds at
// once. One in every scene; at its start it also hands the stored control
// scheme to the vehicle package, so a launch drives with the scheme chosen
// in an earlier one.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/SceneInstance.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_QualitySettingsApplier : public engine::Component {
public:
    // Music source volume per unit of the stored "MusicVolume".
    static constexpr float kMusicVolumeScale = 0.5f;

    // The applier of the current scene, or null.
    static TX_QualitySettingsApplier* Instance();

    // Applies the stored values now.
    void Check();
    // Subscribed to TX_OptionsManager::OnOptionsChanged while enabled.
    void OptionsManager_OnOptionsChanged() { Check(); }

    void onEnable() override;
    void onDisable() override { optionsChanged_.reset(); }
    void onStart() override;

    static void describe(engine::TypeBuilder<TX_QualitySettingsApplier>&) {}

private:
    void applyStoredControlScheme();

    engine::EventSubscription optionsChanged_;
    static inline engine::SceneInstance<TX_QualitySettingsApplier> instance;
};
