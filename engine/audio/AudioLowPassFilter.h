#pragma once
// Cuts the frequencies above the cutoff from the audio source on the same
// object. State only: the output backend applies it (first enabled one per
// object; a disabled filter is bypassed) and clamps to what the device can do.

#include "engine/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class AudioLowPassFilter : public Component {
public:
    float cutoffFrequency = 5000.0f;  // Hz
    float lowpassResonanceQ = 1.0f;   // sharpness of the cutoff; 1 is a gentle slope

    static void describe(TypeBuilder<AudioLowPassFilter>& type) {
        type.field("cutoffFrequency", &AudioLowPassFilter::cutoffFrequency)
            .field("lowpassResonanceQ", &AudioLowPassFilter::lowpassResonanceQ);
    }
};

}  // namespace engine
