/*
 * Limits the group's volume when read, leaving the stored value alone.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/UnitRange.h"

namespace engine {

float AudioMixerGroup::effectiveVolume() const { return unitRange(volume); }

}  // namespace engine
