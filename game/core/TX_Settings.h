#pragma once
// Game-wide tuning, the settings asset "TX_Settings": start balances, the
// frame-rate cap, drift timing, the collision reset and the shared sounds.
// Authored data, never written at run time. The member initialisers are the
// defaults a data file may leave out.

#include "engine/Layers.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeRegistry.h"

#include <vector>

class TX_Settings : public engine::SettingsAsset {
public:
    bool overrideFPS = true;    // the main menu caps the frame rate at FPS
    int FPS = 60;               // frames per second
    int startCurrency = 10000;  // coins reported while the store holds no coin balance
    int startDiamonds = 0;      // diamonds reported while the store holds no diamond balance
    int driftPointsMP = 1;      // base drift points per second (0..100000), times the drift multiplier
    // Seconds of drifting before points accrue; also the end-of-drift grace
    // and the full scale of the HUD's combo bar.
    float driftTime = 3.0f;
    bool resetDriftPointsAfterCollision = true;  // a hard collision wipes the running drift
    float minimumCollision = 5.0f;               // impact strength from which a collision counts
    // Shared sounds; null (or empty) when the data file names none, and then
    // the sound is skipped.
    engine::AudioClip* labelSlideAudioClip = nullptr;   // sliding interface labels
    std::vector<engine::AudioClip*> crashedAudioClips;  // crash sounds, one picked at random
    engine::AudioClip* mainMenuSoundtrack = nullptr;    // music of the main menu scene
    engine::AudioClip* gameplaySoundtrack = nullptr;    // music of every other scene
    engine::LayerMask ignoreLayers;  // layers whose collisions never wipe a drift

    // The loaded asset, or null (with the asset library's error line).
    static TX_Settings* Instance();

    static void describe(engine::TypeBuilder<TX_Settings>& type) {
        type.field("overrideFPS", &TX_Settings::overrideFPS)
            .field("FPS", &TX_Settings::FPS)
            .field("startCurrency", &TX_Settings::startCurrency)
            .field("startDiamonds", &TX_Settings::startDiamonds)
            // Times the largest drift multiplier (10) it stays far inside an int.
            .field("driftPointsMP", &TX_Settings::driftPointsMP).range(0, 100000)
            .field("driftTime", &TX_Settings::driftTime)
            .field("resetDriftPointsAfterCollision", &TX_Settings::resetDriftPointsAfterCollision)
            .field("minimumCollision", &TX_Settings::minimumCollision)
            .field("labelSlideAudioClip", &TX_Settings::labelSlideAudioClip)
            .field("crashedAudioClips", &TX_Settings::crashedAudioClips)
            .field("mainMenuSoundtrack", &TX_Settings::mainMenuSoundtrack)
            .field("gameplaySoundtrack", &TX_Settings::gameplaySoundtrack)
            .field("ignoreLayers", &TX_Settings::ignoreLayers);
    }
};
