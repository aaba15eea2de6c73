#pragma once
// A sound clip: a WAV file under assets/sounds/ and its length. Clips are
// settings assets, loaded by name from "settings/<name>.json":
//
//     {"type": "AudioClip", "fields": {"file": "crash1.wav", "length": 1.2}}
//
// so a field elsewhere names one as {"asset": "crash1"}. The clip's name is
// its asset name. The playback state model needs only the length; decoding
// the samples is the output backend's work.

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeRegistry.h"

#include <string>

namespace engine {

class AudioClip : public SettingsAsset {
public:
    float length = 0.0f;  // seconds, played at pitch 1
    std::string file;     // WAV path relative to assets/sounds/

    const std::string& name() const { return assetName(); }

    // False for a negative or non-finite length (a broken data file).
    bool hasValidLength() const;
    // The length playback uses: a broken length plays as 0 seconds.
    float playLength() const { return hasValidLength() ? length : 0.0f; }

    static void describe(TypeBuilder<AudioClip>& type) {
        type.field("length", &AudioClip::length).field("file", &AudioClip::file);
    }
};

}  // namespace engine
