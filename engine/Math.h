#pragma once
// Vectors, rotations and the scalar helpers the game code leans on, over glm.
//
// Coordinates: +x right, +y up, +z forward; metres and degrees. Euler angles
// (x = pitch, y = yaw, z = roll) are applied roll first, then pitch, then yaw,
// all about the fixed axes: fromEuler(e) = yaw(e.y) * pitch(e.x) * roll(e.z).
// Positive yaw turns +z towards +x, positive pitch turns +z towards -y (nose
// down), positive roll turns +x towards +y.
//
// Quaternions are glm's: Quat(w, x, y, z), with the scalar FIRST. Prefer
// identityRotation(), angleAxis() and fromEuler() over spelling components.

#include "engine/Units.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// A colour as four floats, usually in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
};

// ---- Scalars ---------------------------------------------------------------

// Unlike std::clamp, a reversed range (min > max) is not undefined: the result
// is min when value < min, else max when value > max.
[[nodiscard]] inline float clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

[[nodiscard]] inline int clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

[[nodiscard]] inline float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }

[[nodiscard]] inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// t is clamped to [0, 1].
[[nodiscard]] inline float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
[[nodiscard]] inline float inverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

// Steps current towards target by at most maxDelta and never past it. A
// negative maxDelta moves away from the target.
[[nodiscard]] inline float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// t - floor(t / length) * length, in [0, length); 0 when length <= 0.
[[nodiscard]] inline float repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float wrapped = t - std::floor(t / length) * length;
    // A tiny negative t rounds up to exactly length; that is the same point as 0.
    return (wrapped >= length || wrapped < 0.0f) ? 0.0f : wrapped;
}

// Goes 0 -> length -> 0 as t runs over [0, 2 * length), and repeats.
[[nodiscard]] inline float pingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    return length - std::abs(repeat(t, 2.0f * length) - length);
}

// The shortest signed difference target - current in degrees, in (-180, 180].
[[nodiscard]] inline float deltaAngle(float current, float target) {
    const float delta = repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

// moveTowards for angles in degrees: takes the short way round and lands on
// target itself (not target + 360k) once within reach.
[[nodiscard]] inline float moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    if (std::abs(delta) <= maxDelta) return target;
    return moveTowards(current, current + delta, maxDelta);
}

// Equal within one part in a million, or within 1e-6 near zero.
[[nodiscard]] inline bool approximately(float a, float b) {
    const float scale = std::max({1.0f, std::abs(a), std::abs(b)});
    return std::abs(a - b) <= 1e-6f * scale;
}

// Eases current towards target like a critically damped spring that settles
// in about smoothTime seconds, never overshooting. velocity (units/s) is the
// caller's state, kept between calls. The gap it chases is capped at
// maxSpeed * smoothTime, which holds the speed to about maxSpeed; pass infinity
// for no cap. A deltaTime <= 0 leaves current and velocity as they are.
[[nodiscard]] float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

// ---- Vectors ---------------------------------------------------------------

[[nodiscard]] inline Vec3 forward() { return {0.0f, 0.0f, 1.0f}; }
[[nodiscard]] inline Vec3 right() { return {1.0f, 0.0f, 0.0f}; }
[[nodiscard]] inline Vec3 up() { return {0.0f, 1.0f, 0.0f}; }

[[nodiscard]] inline float dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
[[nodiscard]] inline Vec3 cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
[[nodiscard]] inline float sqrMagnitude(Vec3 v) { return glm::dot(v, v); }
[[nodiscard]] inline float magnitude(Vec3 v) { return glm::length(v); }
[[nodiscard]] inline float distance(Vec3 a, Vec3 b) { return glm::length(b - a); }

// Unit vector along v; a (near-)zero vector stays zero instead of turning NaN.
[[nodiscard]] inline Vec3 normalized(Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0.0f);
}

[[nodiscard]] inline Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
[[nodiscard]] inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

// Steps current towards target by at most maxDistance and never past it.
[[nodiscard]] Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);

// Unsigned angle between two directions in degrees, 0..180; 0 if either is zero.
[[nodiscard]] float angle(Vec3 from, Vec3 to);

// angle(from, to), negative when turning from -> to is clockwise seen from the
// tip of axis (i.e. when cross(from, to) points away from axis).
[[nodiscard]] float signedAngle(Vec3 from, Vec3 to, Vec3 axis);

// v with its component along planeNormal removed; v itself if the normal is zero.
[[nodiscard]] Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);

[[nodiscard]] inline Color lerp(Color a, Color b, float t) {
    const float s = clamp01(t);
    return {lerpUnclamped(a.r, b.r, s), lerpUnclamped(a.g, b.g, s), lerpUnclamped(a.b, b.b, s),
            lerpUnclamped(a.a, b.a, s)};
}

// ---- Rotations -------------------------------------------------------------

[[nodiscard]] inline Quat identityRotation() { return {1.0f, 0.0f, 0.0f, 0.0f}; }

[[nodiscard]] inline Vec3 rotate(Quat q, Vec3 v) { return q * v; }

// The directions of a rotated object's own axes.
[[nodiscard]] inline Vec3 forward(Quat q) { return q * forward(); }
[[nodiscard]] inline Vec3 right(Quat q) { return q * right(); }
[[nodiscard]] inline Vec3 up(Quat q) { return q * up(); }

// Rotation by degrees about axis (right-handed: positive turns y towards z
// about +x, z towards x about +y, x towards y about +z). The axis need not be
// unit length; a zero axis gives the identity.
[[nodiscard]] Quat angleAxis(float degrees, Vec3 axis);

// The rotation for Euler angles in degrees (x pitch, y yaw, z roll); see the
// top of this file for the order.
[[nodiscard]] Quat fromEuler(Vec3 degrees);

// The Euler angles in degrees of a rotation, each in [0, 360), such that
// fromEuler(toEuler(q)) is the rotation q. Pitch comes out in [0, 90] or
// [270, 360). Facing straight up or down (pitch 90 or 270) yaw and roll turn
// about the same axis; within about 0.01 degrees of that, roll is reported as
// 0 and the whole turn as yaw.
[[nodiscard]] Vec3 toEuler(Quat q);

// The rotation that turns +z onto forward with +y as close to up as possible.
// When forward is parallel to up, the shortest turn from +z onto forward. A
// zero forward logs a warning and gives the identity.
[[nodiscard]] Quat lookRotation(Vec3 forward, Vec3 up = {0.0f, 1.0f, 0.0f});

// The angle in degrees (0..180) of the turn that takes rotation a to b.
[[nodiscard]] float angle(Quat a, Quat b);

// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
[[nodiscard]] Quat slerp(Quat a, Quat b, float t);

// Turns from towards to by at most maxDegrees, landing exactly on to once
// within reach. A negative maxDegrees leaves from unchanged.
[[nodiscard]] Quat rotateTowards(Quat from, Quat to, float maxDegrees);

}  // namespace engine
