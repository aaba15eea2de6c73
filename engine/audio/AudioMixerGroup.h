#pragma once
// An output group of the mixer: sources routed to it are scaled by its
// volume (the options screen sets group volumes). A settings asset, named by
// its asset name:
//
//     {"type": "AudioMixerGroup", "fields": {"volume": 0.8}}
//
// A source without a group plays on the default output at full group volume.

#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeRegistry.h"

#include <string>

namespace engine {

class AudioMixerGroup : public SettingsAsset {
public:
    float volume = 1.0f;  // 0..1; values outside read as the nearer end, NaN as 0

    const std::string& name() const { return assetName(); }
    float effectiveVolume() const;

    static void describe(TypeBuilder<AudioMixerGroup>& type) { type.field("volume", &AudioMixerGroup::volume); }
};

}  // namespace engine
