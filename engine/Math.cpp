#include "engine/Math.h"

#include "engine/Log.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Radians (any range) to degrees in [0, 360).
float wrappedDegrees(double radians) { return repeat(static_cast<float>(radians * (180.0 / kPi)), 360.0f); }

// The shortest turn taking the unit vector +z onto the unit vector to.
Quat turnFromForward(Vec3 to) {
    const float cosine = dot(forward(), to);
    if (cosine < -0.99999f) return angleAxis(180.0f, up());
    // (1 + cos t, sin t * axis) normalised is (cos t/2, sin t/2 * axis).
    const Vec3 axis = cross(forward(), to);
    return glm::normalize(Quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(1e-4f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // A cubic approximation of exp(-omega * dt), close for the step sizes of a frame.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float maxGap = std::max(0.0f, maxSpeed) * smoothTime;
    const float gap = clamp(current - target, -maxGap, maxGap);
    const float chased = current - gap;
    const float impulse = (velocity + omega * gap) * deltaTime;
    velocity = (velocity - omega * impulse) * decay;
    const float next = chased + (gap + impulse) * decay;

    const bool overshot = (current < target && next > target) || (current > target && next < target);
    if (overshot) {
        velocity = 0.0f;
        return target;
    }
    return next;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 delta = target - current;
    const float length = magnitude(delta);
    if (length <= maxDistance || length == 0.0f) return target;
    return current + delta * (maxDistance / length);
}

float angle(Vec3 from, Vec3 to) {
    // atan2 keeps small angles exact where acos of a dot product rounds them to 0.
    return std::atan2(magnitude(cross(from, to)), dot(from, to)) * kRadToDeg;
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float unsignedDegrees = angle(from, to);
    return dot(axis, cross(from, to)) < 0.0f ? -unsignedDegrees : unsignedDegrees;
}

Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) {
    const float normalSquared = sqrMagnitude(planeNormal);
    if (normalSquared < 1e-12f) return v;
    return v - planeNormal * (dot(v, planeNormal) / normalSquared);
}

Quat angleAxis(float degrees, Vec3 axis) {
    const Vec3 unitAxis = normalized(axis);
    if (unitAxis == Vec3(0.0f)) return identityRotation();
    return glm::angleAxis(degrees * kDegToRad, unitAxis);
}

Quat fromEuler(Vec3 degrees) {
    // yaw(y) * pitch(x) * roll(z), multiplied out from the half-angle terms.
    const float halfPitch = degrees.x * kDegToRad * 0.5f;
    const float halfYaw = degrees.y * kDegToRad * 0.5f;
    const float halfRoll = degrees.z * kDegToRad * 0.5f;
    const float cx = std::cos(halfPitch), sx = std::sin(halfPitch);
    const float cy = std::cos(halfYaw), sy = std::sin(halfYaw);
    const float cz = std::cos(halfRoll), sz = std::sin(halfRoll);
    return {cx * cy * cz + sx * sy * sz,   // w
            sx * cy * cz + cx * sy * sz,   // x
            cx * sy * cz - sx * cy * sz,   // y
            cx * cy * sz - sx * sy * cz};  // z
}

Vec3 toEuler(Quat q) {
    // In double on the normalised quaternion, so near-vertical pitches and
    // slightly denormalised inputs still give angles that rebuild q.
    const glm::dquat rotation(q.w, q.x, q.y, q.z);
    const double length = glm::length(rotation);
    if (length < 1e-12) return Vec3(0.0f);
    const glm::dquat unit = rotation / length;

    // R = yaw * pitch * roll turns +z into (cos p sin y, -sin p, cos p cos y);
    // atan2 keeps the pitch exact next to +-90 degrees, where asin would not.
    const glm::dvec3 facing = unit * glm::dvec3(0.0, 0.0, 1.0);
    const double cosPitch = std::hypot(facing.x, facing.z);
    const double pitch = std::atan2(-facing.y, cosPitch);

    // Facing straight up or down, yaw and roll turn about the same axis: take
    // roll as 0 and read yaw off where +x went. Folding roll in this way is off
    // by about cosPitch radians, hence the tiny threshold.
    constexpr double kGimbalLockCos = 1e-5;
    if (cosPitch < kGimbalLockCos) {
        const glm::dvec3 side = unit * glm::dvec3(1.0, 0.0, 0.0);
        return {wrappedDegrees(pitch), wrappedDegrees(std::atan2(-side.z, side.x)), 0.0f};
    }
    // Near the vertical the yaw read off the facing is noisy; taking roll as
    // whatever turn is left about +z makes the three angles rebuild q anyway.
    const double yaw = std::atan2(facing.x, facing.z);
    const glm::dquat yawPitch = glm::angleAxis(yaw, glm::dvec3(0.0, 1.0, 0.0)) *
                                glm::angleAxis(pitch, glm::dvec3(1.0, 0.0, 0.0));
    const glm::dquat rollOnly = glm::conjugate(yawPitch) * unit;
    const double roll = 2.0 * std::atan2(rollOnly.z, rollOnly.w);
    return {wrappedDegrees(pitch), wrappedDegrees(yaw), wrappedDegrees(roll)};
}

Quat lookRotation(Vec3 direction, Vec3 upHint) {
    const Vec3 newForward = normalized(direction);
    if (newForward == Vec3(0.0f)) {
        Log::warning("lookRotation: the look direction is zero; using no rotation");
        return identityRotation();
    }
    const Vec3 newRight = normalized(cross(normalized(upHint), newForward));
    if (newRight == Vec3(0.0f)) return turnFromForward(newForward);
    const Vec3 newUp = cross(newForward, newRight);
    return glm::normalize(glm::quat_cast(glm::mat3(newRight, newUp, newForward)));
}

float angle(Quat a, Quat b) {
    const Quat turn = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    const float sinHalf = glm::length(Vec3(turn.x, turn.y, turn.z));
    return 2.0f * std::atan2(sinHalf, std::abs(turn.w)) * kRadToDeg;
}

Quat slerp(Quat a, Quat b, float t) {
    // q and -q are the same rotation; pick the sign that makes the arc short.
    const Quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::mix(a, target, clamp01(t)));
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float total = angle(from, to);
    if (total <= maxDegrees) return to;
    if (maxDegrees <= 0.0f) return from;
    return slerp(from, to, maxDegrees / total);
}

}  // namespace engine
