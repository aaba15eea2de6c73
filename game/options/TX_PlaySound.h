#pragma once
// Plays one clip picked at random from `sounds` through the audio source on
// its own object, at a random pitch that follows the time scale (slow motion
// plays lower and slower; at time scale 0 the pitch is 0). Scene controls
// trigger it by the named message "PlayCurrentSound".

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/TypeRegistry.h"

#include <vector>

namespace engine {
class AudioSource;
}

class TX_PlaySound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;         // found or added at creation
    std::vector<const engine::AudioClip*> sounds;    // the clips to pick from
    engine::Vec2 pitchRange{0.9f, 1.1f};             // lower (x) and upper (y) pitch factor
    float volume = 1.0f;

    TX_PlaySound();

    void onCreate() override;
    // An empty slot picked at random plays nothing; an empty list logs a warning.
    void PlayCurrentSound();

    static void describe(engine::TypeBuilder<TX_PlaySound>& type) {
        type.field("sounds", &TX_PlaySound::sounds)
            .field("pitchRange", &TX_PlaySound::pitchRange)
            .field("volume", &TX_PlaySound::volume);
    }
};
