/*
 * Works out how a source should sound at one moment, without touching the device. VoiceMix::of()
 * combines the source's settings with distanceGain(), dopplerFactor() and FilterShape::of(). The
 * velocities it needs come from Motion, which derives them from successive positions.
 */
#include "engine/audio/openal/VoiceMix.h"

#include "engine/SceneObject.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPositionalBlend = 0.5f;
constexpr float kSpeedOfSound = 343.0f;  // m/s

template <class Filter>
const Filter* firstEnabled(const SceneObject& object) {
    for (Filter* filter : object.getComponents<Filter>())
        if (filter->enabled()) return filter;
    return nullptr;
}

}  // namespace

float distanceGain(float distance, float minDistance, float maxDistance) {
    // With a range of 2 to 10, a distance of 4 gives 0.75. The division is reached only when the
    // distance lies strictly between the limits, so the divisor is above zero; a NaN distance
    // gives full gain.
    if (!(distance > minDistance)) return 1.0f;
    if (!(distance < maxDistance)) return 0.0f;
    return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

void Motion::moveTo(Vec3 position, float seconds) {
    // The first position has nothing to be compared with, and a frame of zero length would divide
    // by zero, so both only record the position and leave the velocity alone.
    if (!placed_ || !(seconds > 0.0f)) {
        last_ = position;
        placed_ = true;
        return;
    }
    const Vec3 now = (position - last_) / seconds;
    last_ = position;
    // A jump this fast counts as a teleport and must not be heard as a pitch sweep.
    if (magnitude(now) > kTeleportSpeed) {
        velocity_ = Vec3(0.0f);
        return;
    }
    // Moves part of the way to the new velocity: a frame lasting a quarter of kSmoothingSeconds
    // closes a quarter of the gap.
    velocity_ += (now - velocity_) * std::min(1.0f, seconds / kSmoothingSeconds);
}

float dopplerFactor(Vec3 sourcePosition, Vec3 sourceVelocity, const ListenerPose& listener, float dopplerLevel) {
    const Vec3 towardsListener = normalized(listener.position - sourcePosition);
    if (!(dopplerLevel > 0.0f) || towardsListener == Vec3(0.0f)) return 1.0f;
    const float limit = 0.5f * kSpeedOfSound;
    // Speeds count as positive along the line from source to listener. An approach at 34.3 m/s
    // gives 343 / 308.7, about 1.11. Limiting both to half the speed of sound keeps the divisor
    // positive and the factor between 1/3 and 3.
    const float source = std::clamp(dopplerLevel * dot(sourceVelocity, towardsListener), -limit, limit);
    const float ears = std::clamp(dopplerLevel * dot(listener.velocity, towardsListener), -limit, limit);
    const float factor = (kSpeedOfSound - ears) / (kSpeedOfSound - source);
    return std::isfinite(factor) ? factor : 1.0f;
}

float FilterShape::lowPassTrebleGain(float cutoffHz) {
    if (!(cutoffHz > 0.0f)) return 0.0f;
    // A cutoff at the reference frequency gives about 0.71, and one at twice the reference about
    // 0.89.
    const float ratio = kTrebleReferenceHz / cutoffHz;
    return 1.0f / std::sqrt(1.0f + ratio * ratio);
}

float FilterShape::highPassBassGain(float cutoffHz) {
    if (!(cutoffHz > 0.0f)) return 1.0f;
    // The ratio is the inverse of the low-pass one, so raising the cutoff lowers the gain: three
    // times the reference gives about 0.32.
    const float ratio = cutoffHz / kBassReferenceHz;
    return 1.0f / std::sqrt(1.0f + ratio * ratio);
}

FilterShape FilterShape::of(const SceneObject& object) {
    FilterShape shape;
    if (const auto* low = firstEnabled<AudioLowPassFilter>(object)) {
        shape.lowPass = true;
        shape.trebleGain = lowPassTrebleGain(low->cutoffFrequency);
    }
    if (const auto* high = firstEnabled<AudioHighPassFilter>(object)) {
        shape.highPass = true;
        shape.bassGain = highPassBassGain(high->cutoffFrequency);
    }
    return shape;
}

VoiceMix VoiceMix::of(const AudioSource& source, const ListenerPose& listener, Vec3 sourceVelocity) {
    VoiceMix mix;
    const float blend = source.spatialBlend();
    const Vec3 position = source.object().transform().position();
    const float attenuation =
        distanceGain(engine::distance(position, listener.position), source.minDistance(), source.maxDistance());
    // The blend fades distance in: blend 0.5 with attenuation 0.5 leaves 0.75 of the effective
    // volume.
    mix.gain = source.effectiveVolume() * ((1.0f - blend) + blend * attenuation);
    const float rate = std::abs(source.pitch());
    // The sign of the pitch is dropped, so -1 plays like 1. Pitch 0 becomes a hold with a rate of
    // 1, so the device never receives a zero rate for it.
    mix.holds = !(rate > 0.0f);
    mix.positional = blend >= kPositionalBlend;
    const float doppler =
        mix.positional ? dopplerFactor(position, sourceVelocity, listener, source.dopplerLevel()) : 1.0f;
    mix.rate = mix.holds ? 1.0f : std::min(rate * doppler, kMaxPitch);
    if (mix.positional) mix.position = toDeviceFrame(position);
    mix.filter = FilterShape::of(source.object());
    return mix;
}

}  // namespace engine
