/*
 * Accepts a length that is finite and not negative, zero included.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

bool AudioClip::hasValidLength() const { return std::isfinite(length) && length >= 0.0f; }

}  // namespace engine
