#pragma once
// What a device voice of an audio source should sound like this frame, worked
// out from the source, its object and the listener without touching a device,
// so the rules are testable headless:
//
// - Distance: linear rolloff. Full loudness up to minDistance, falling in a
//   straight line to silence at maxDistance, silent beyond. Linear (rather
//   than inverse-distance) stays well defined for a minimum of 0, which the
//   game's emitters use, and makes maxDistance the audible range.
// - Spatial blend b: the gain is (1 - b) + b * distanceGain; the voice is
//   placed in the world (panned by direction) from b >= 0.5, below that it
//   sits at the listener (no panning).
// - Pitch: the playback rate is |pitch|, at most kMaxPitch; a pitch of 0 (or
//   NaN) holds the voice where it is.
// - Doppler: a positional voice's rate is also scaled by
//   (c - d * vl) / (c - d * vs), c = 343 m/s, d the source's Doppler level,
//   vs and vl the source's and the listener's speeds along the line from the
//   source to the listener (each kept within half the speed of sound).
// - Filters: the first enabled low-pass and high-pass filter of the object.
//   The device's filters are shelves at fixed corner frequencies (5 kHz for
//   the treble, 250 Hz for the bass), so a cutoff becomes the shelf gain a
//   first-order filter with that cutoff has there. Resonance is not modelled.
//
// Positions are in the device's frame: the engine's (x, y, z) with z negated
// (the device is right-handed and looks down -z).

#include "engine/Math.h"

namespace engine {

class AudioSource;
class SceneObject;

struct ListenerPose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 velocity{0.0f};  // m/s
};

// Velocity from an object's positions frame by frame, smoothed over about a
// tenth of a second. A jump faster than kTeleportSpeed (a respawn, a reset)
// is a teleport: the velocity starts again from rest.
class Motion {
public:
    static constexpr float kTeleportSpeed = 150.0f;  // m/s
    static constexpr float kSmoothingSeconds = 0.1f;

    // The object is at `position` after `seconds` of game time.
    void moveTo(Vec3 position, float seconds);
    Vec3 velocity() const { return velocity_; }

private:
    Vec3 last_{0.0f};
    Vec3 velocity_{0.0f};
    bool placed_ = false;
};

struct FilterShape {
    static constexpr float kTrebleReferenceHz = 5000.0f;
    static constexpr float kBassReferenceHz = 250.0f;

    bool lowPass = false;
    float trebleGain = 1.0f;  // 0..1, what a low-pass leaves at kTrebleReferenceHz
    bool highPass = false;
    float bassGain = 1.0f;    // 0..1, what a high-pass leaves at kBassReferenceHz

    // The object's first enabled filter of each kind.
    static FilterShape of(const SceneObject& object);
    static float lowPassTrebleGain(float cutoffHz);
    static float highPassBassGain(float cutoffHz);
    bool bypassed() const { return !lowPass && !highPass; }
    friend bool operator==(const FilterShape&, const FilterShape&) = default;
};

struct VoiceMix {
    static constexpr float kMaxPitch = 16.0f;

    float gain = 1.0f;         // source volume (listener and group included) x distance
    float rate = 1.0f;         // playback rate when not held
    bool holds = false;        // pitch 0: keep the position, make no sound
    bool positional = false;   // placed in the world; otherwise at the listener
    Vec3 position{0.0f};       // device frame, meaningful when positional
    FilterShape filter;

    // sourceVelocity: the source object's velocity in m/s, for the Doppler shift.
    static VoiceMix of(const AudioSource& source, const ListenerPose& listener, Vec3 sourceVelocity = Vec3(0.0f));
    friend bool operator==(const VoiceMix&, const VoiceMix&) = default;
};

// The Doppler factor on the playback rate, see above.
float dopplerFactor(Vec3 sourcePosition, Vec3 sourceVelocity, const ListenerPose& listener, float dopplerLevel);
// Linear rolloff, see above; 1 for a minimum at or beyond the maximum inside it.
float distanceGain(float distance, float minDistance, float maxDistance);
// The engine's frame to the device's (z negated).
inline Vec3 toDeviceFrame(Vec3 v) { return {v.x, v.y, -v.z}; }

}  // namespace engine
