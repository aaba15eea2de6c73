/*
 * Copies option values from the preference store into the camera, the audio listener, the
 * soundtrack and the quality switches. Check does all of that and reads everything afresh, so it
 * can be run repeatedly and need not know which option changed. It is called once from onStart and
 * then through the subscription made in onEnable. Unusable numbers are replaced on the way by
 * storedVolume and storedDrawDistance, which leave the store itself unchanged. The control scheme
 * is handed over from onStart, not from Check.
 */
#include "game/options/TX_QualitySettingsApplier.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "game/core/PreferenceKeys.h"
#include "game/options/TX_OptionsManager.h"
#include "game/options/TX_SoundtrackManager.h"
#include "vehicle/ControlScheme.h"
#include "vehicle/VehiclePreferences.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A stored volume outside 0..1 is clamped into it; one that is no number at
// all reads as the key's default. Either way the log says so.
float storedVolume(const engine::PreferenceStore& store, const PreferenceKeys::Key<float>& key,
                   const engine::SceneObject& context) {
    const float stored = store.getFloat(key.name, key.missing);
    // Phrased as a test for good values so that NaN, which fails both comparisons, falls through.
    // Below, 1.5 becomes 1 and -0.2 becomes 0, while NaN and the infinities take key.missing.
    if (stored >= 0.0f && stored <= 1.0f) return stored;
    const float used = std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : key.missing;
    engine::Log::warning("TX_QualitySettingsApplier: the stored \"" + std::string(key.name) + "\" (" +
                             std::to_string(stored) + ") is not a volume from 0 to 1; " + std::to_string(used) +
                             " is used",
                         &context);
    return used;
}

// A stored draw distance below a metre would draw nothing: the default is used.
int storedDrawDistance(const engine::PreferenceStore& store, const engine::SceneObject& context) {
    const auto& key = PreferenceKeys::DrawDistance;
    const int stored = store.getInt(key.name, key.missing);
    if (stored >= 1) return stored;
    engine::Log::warning("TX_QualitySettingsApplier: the stored \"DrawDistance\" (" + std::to_string(stored) +
                             ") is below a metre; " + std::to_string(key.missing) + " is used",
                         &context);
    return key.missing;
}

}  // namespace

TX_QualitySettingsApplier* TX_QualitySettingsApplier::Instance() { return instance.find(engine::Engine::current()); }

void TX_QualitySettingsApplier::onEnable() {
    // The lambda captures this, so the subscription must not outlive the component; onDisable
    // resets it.
    optionsChanged_ = engine::EventSubscription(TX_OptionsManager::OnOptionsChanged,
                                                [this] { OptionsManager_OnOptionsChanged(); });
}

void TX_QualitySettingsApplier::onStart() {
    applyStoredControlScheme();
    Check();
}

void TX_QualitySettingsApplier::Check() {
    const engine::PreferenceStore& store = engine().preferences();
    const int farClip = storedDrawDistance(store, object());
    // A missing camera costs the draw distance alone: the volumes and switches below are still
    // applied, and the next Check looks for the camera again.
    if (engine::Camera* camera = engine::Camera::main(engine()))
        camera->farClip = static_cast<float>(farClip);
    else
        engine::Log::warning("TX_QualitySettingsApplier: the scene has no main camera; the draw distance waits",
                             &object());

    const float masterVolume = storedVolume(store, PreferenceKeys::MasterVolume, object());
    if (auto* audio = engine().findRequired<engine::AudioSystem>(&object())) audio->setListenerVolume(masterVolume);

    // A stored 0.8 reaches the music source as 0.8 * 0.5 = 0.4. The range check comes before the
    // scaling, so it applies to the player's 0 to 1 value.
    if (TX_SoundtrackManager* soundtrack = TX_SoundtrackManager::InCharge())
        if (engine::AudioSource* music = soundtrack->audioSource.get())
            music->setVolume(storedVolume(store, PreferenceKeys::MusicVolume, object()) * kMusicVolumeScale);

    // The three switches are passed by position, all as bools, so a swapped pair would still
    // compile.
    if (auto* quality = engine().find<engine::QualitySettings>())
        quality->setSwitches(engine::QualitySwitches{
            vehicle::getBool(store, PreferenceKeys::AntiAliasing.name, PreferenceKeys::AntiAliasing.missing),
            vehicle::getBool(store, PreferenceKeys::Shadows.name, PreferenceKeys::Shadows.missing),
            vehicle::getBool(store, PreferenceKeys::Bloom.name, PreferenceKeys::Bloom.missing)});
}

void TX_QualitySettingsApplier::applyStoredControlScheme() {
    engine::PreferenceStore& store = engine().preferences();
    // Until the player chooses, the package keeps its own configured scheme.
    if (!store.hasKey(PreferenceKeys::ControllerType.name)) return;
    vehicle::ControlSchemeSetting setting(store);
    const int stored = store.getInt(PreferenceKeys::ControllerType.name, PreferenceKeys::ControllerType.missing);
    // Selects only on a difference: with 1 stored and scheme 1 already set, the package is left
    // alone.
    if (static_cast<int>(setting.scheme()) != stored) setting.select(stored);
}
