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

TX_QualitySettingsApplier* TX_QualitySettingsApplier::Instance() { return instance.find(engine::Engine::current()); }

void TX_QualitySettingsApplier::onEnable() {
    optionsChanged_ = engine::EventSubscription(TX_OptionsManager::OnOptionsChanged,
                                                [this] { OptionsManager_OnOptionsChanged(); });
}

void TX_QualitySettingsApplier::onStart() {
    applyStoredControlScheme();
    Check();
}

void TX_QualitySettingsApplier::Check() {
    const engine::PreferenceStore& store = engine().preferences();
    const int farClip = store.getInt(PreferenceKeys::DrawDistance.name, PreferenceKeys::DrawDistance.missing);
    if (engine::Camera* camera = engine::Camera::main(engine()))
        camera->farClip = static_cast<float>(farClip);
    else
        engine::Log::warning("TX_QualitySettingsApplier: the scene has no main camera; the draw distance waits",
                             &object());

    const float masterVolume = store.getFloat(PreferenceKeys::MasterVolume.name, PreferenceKeys::MasterVolume.missing);
    if (auto* audio = engine().findRequired<engine::AudioSystem>(&object())) audio->setListenerVolume(masterVolume);

    if (TX_SoundtrackManager* soundtrack = TX_SoundtrackManager::InCharge())
        if (engine::AudioSource* music = soundtrack->audioSource.get())
            music->setVolume(store.getFloat(PreferenceKeys::MusicVolume.name, PreferenceKeys::MusicVolume.missing) *
                             kMusicVolumeScale);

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
    if (static_cast<int>(setting.scheme()) != stored) setting.select(stored);
}
