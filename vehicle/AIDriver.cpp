#include "vehicle/AIDriver.h"

#include "engine/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "vehicle/VehicleController.h"
#include "vehicle/WaypointPath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vehicle {

namespace {
constexpr float kPlannedDeceleration = 5.0f;  // m/s^2 the driver plans to brake with before a turn
constexpr float kPlannedCornering = 5.0f;     // m/s^2 of sideways grip the driver plans to use
constexpr std::size_t kPlannedCorners = 3;    // waypoints ahead whose turns the speed respects
constexpr float kSteerFullLockDegrees = 25.0f;  // heading error that asks for full steer
constexpr float kPedalKmhForFull = 8.0f;       // speed error that asks for a full pedal

float horizontalDistance(engine::Vec3 a, engine::Vec3 b) {
    return engine::magnitude(engine::Vec3(b.x - a.x, 0.0f, b.z - a.z));
}

// Speed (km/h) from which the car can still slow to endSpeed within distance metres.
float approachSpeed(float endSpeed, float distance) {
    const float end = endSpeed / engine::kKmhPerMetrePerSecond;
    return std::sqrt(end * end + 2.0f * kPlannedDeceleration * std::max(distance, 0.0f)) * engine::kKmhPerMetrePerSecond;
}

// Speed (km/h) at which a circle of this radius (metres) takes the planned grip.
float corneringSpeed(float radius) { return std::sqrt(kPlannedCornering * std::max(radius, 0.0f)) * engine::kKmhPerMetrePerSecond; }

// Radius of the arc through a waypoint that turns by turnDegrees between legs
// of these lengths (the shorter leg bounds it); effectively straight below 1 degree.
float cornerRadius(float turnDegrees, float legA, float legB) {
    const float halfTurn = 0.5f * turnDegrees * engine::kDegToRad;
    if (halfTurn < 0.5f * engine::kDegToRad) return 1e6f;
    return std::min(legA, legB) / (2.0f * std::sin(halfTurn));
}
}  // namespace

int AIDriver::loopsCompleted() const {
    const WaypointPath* path = waypointPath.get();
    if (path == nullptr || path->pointCount() == 0) return 0;
    return waypointsPassed_ / static_cast<int>(path->pointCount());
}

void AIDriver::startAt(std::size_t waypoint) {
    const WaypointPath* path = waypointPath.get();
    const std::size_t count = path != nullptr ? path->pointCount() : 0;
    currentWaypoint_ = count > 0 ? waypoint % count : 0;
    pathStarted_ = true;
}

void AIDriver::onPhysicsStep() {
    if (!car_) car_ = object().getComponent<VehicleController>();
    VehicleController* car = car_.get();
    if (car == nullptr || !car->canControl) return;
    Aim aim;
    const bool hasAim =
        navigationMode == NavigationMode::ChaseTarget ? aimAtTarget(aim) : aimAlongPath(aim);
    if (!hasAim) {
        car->input = {.handbrake = 1.0f};  // nothing to drive to: stand still
        return;
    }
    if (limitSpeed) aim.desiredSpeed = std::min(aim.desiredSpeed, speedLimit);
    drive(*car, aim);
}

bool AIDriver::aimAlongPath(Aim& aim) {
    const WaypointPath* path = waypointPath.get();
    if (path == nullptr || path->pointCount() == 0) return false;
    const std::size_t count = path->pointCount();
    const engine::Vec3 position = transform().position();
    if (!pathStarted_) {
        currentWaypoint_ = path->nearestPoint(position);
        pathStarted_ = true;
    }
    for (std::size_t skipped = 0;
         skipped < count && horizontalDistance(position, path->point(currentWaypoint_)) < waypointReachDistance;
         ++skipped) {
        currentWaypoint_ = (currentWaypoint_ + 1) % count;
        ++waypointsPassed_;
    }

    // The slowest of the next few turns, each reached after braking from
    // here. Points from the one before the current waypoint to the one after
    // the last planned corner.
    std::array<engine::Vec3, kPlannedCorners + 2> points;
    for (std::size_t k = 0; k < points.size(); ++k) points[k] = path->point(currentWaypoint_ + count - 1 + k);
    aim.point = points[1];
    aim.desiredSpeed = cruiseSpeed;
    float distanceToCorner = horizontalDistance(position, aim.point);
    if (plannedCorners_.size() != count) plannedCorners_.assign(count, PlannedCorner{});
    for (std::size_t ahead = 0; ahead < kPlannedCorners; ++ahead) {
        const engine::Vec3& previous = points[ahead];
        const engine::Vec3& corner = points[ahead + 1];
        const engine::Vec3& next = points[ahead + 2];
        aim.desiredSpeed = std::min(
            aim.desiredSpeed,
            approachSpeed(cornerSpeed((currentWaypoint_ + ahead) % count, previous, corner, next), distanceToCorner));
        distanceToCorner += horizontalDistance(corner, next);
    }
    return true;
}

float AIDriver::cornerSpeed(std::size_t index, engine::Vec3 previous, engine::Vec3 corner, engine::Vec3 next) {
    // The same three points give the same speed: it is worked out again only
    // when one of them moved.
    PlannedCorner& planned = plannedCorners_[index];
    if (planned.known && planned.previous == previous && planned.corner == corner && planned.next == next)
        return planned.speed;
    const float turn = engine::angle(corner - previous, next - corner);
    const float radius = cornerRadius(turn, horizontalDistance(previous, corner), horizontalDistance(corner, next));
    planned = {previous, corner, next, corneringSpeed(radius), true};
    return planned.speed;
}

bool AIDriver::aimAtTarget(Aim& aim) {
    const engine::SceneObject* chased = target.get();
    if (chased == nullptr) return false;
    const engine::Vec3 targetPosition = chased->transform().position();
    const float gap = horizontalDistance(transform().position(), targetPosition) - stopDistance;
    if (chased != chasedObject_ || !chasedCar_) {
        chasedObject_ = chased;
        chasedCar_ = chased->getComponent<VehicleController>();
    }
    const VehicleController* chasedCar = chasedCar_.get();
    const float targetSpeed = chasedCar != nullptr ? chasedCar->speed() : 0.0f;
    aim.point = targetPosition;
    aim.desiredSpeed = gap <= 0.0f ? 0.0f : std::min(cruiseSpeed, approachSpeed(targetSpeed, gap));
    return true;
}

void AIDriver::drive(VehicleController& car, const Aim& aim) const {
    const engine::Vec3 local = transform().inverseTransformPoint(aim.point);
    const float heading = std::atan2(local.x, local.z) * engine::kRadToDeg;  // + is to the right
    // The arc that meets the aim point from the current heading has radius
    // d / (2 sin(heading)); an aim point behind asks for the tightest turn.
    const float distance = engine::magnitude(engine::Vec3(local.x, 0.0f, local.z));
    const float turnSine = std::abs(heading) >= 90.0f ? 1.0f : std::abs(std::sin(heading * engine::kDegToRad));
    const float turnSpeed = turnSine > 1e-3f ? corneringSpeed(distance / (2.0f * turnSine)) : cruiseSpeed;
    const float desired = std::min(aim.desiredSpeed, turnSpeed);
    const float current = car.forwardSpeed() * engine::kKmhPerMetrePerSecond;
    const float error = desired - current;

    VehicleInput input;
    input.steer = engine::clamp(heading / kSteerFullLockDegrees, -1.0f, 1.0f);
    if (desired <= 0.0f && current < 5.0f) {
        input.handbrake = 1.0f;  // arrived: hold still rather than let the brake pedal select reverse
    } else if (error >= 0.0f) {
        input.throttle = engine::clamp01(error / kPedalKmhForFull);
    } else if (current > 1.0f) {
        input.brake = engine::clamp01(-error / kPedalKmhForFull);
    }
    car.input = input;
}

void AIDriver::describe(engine::TypeBuilder<AIDriver>& type) {
    type.field("navigationMode", &AIDriver::navigationMode)
        .field("target", &AIDriver::target)
        .field("waypointPath", &AIDriver::waypointPath)
        .field("limitSpeed", &AIDriver::limitSpeed)
        .field("speedLimit", &AIDriver::speedLimit)
        .field("cruiseSpeed", &AIDriver::cruiseSpeed)
        .field("waypointReachDistance", &AIDriver::waypointReachDistance)
        .field("stopDistance", &AIDriver::stopDistance);
}

}  // namespace vehicle
