/*
 * Fills looping routes with AI-driven cars at start and then watches over them on every physics
 * step. Spawning and respawning share one path: placeOnRoute turns a distance along the loop into
 * a position, heading and next waypoint, and isClear decides whether that place is free. Cars are
 * tracked in two lists, the traffic in cars and the other active vehicles in otherCars_. The
 * second must be refreshed before any clearance test, which is why SpawnTraffic does so first and
 * the physics step repeats it on a countdown. A step either respawns a car that is stuck or gives
 * it fresh look-ahead data, not both.
 */
#include "game/openworld/TrafficManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Units.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/TX_GameplayManager.h"
#include "game/openworld/TrafficCar.h"
#include "vehicle/AIDriver.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSpawner.h"
#include "vehicle/WaypointPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {
// The list of cars that are not traffic is looked up again this often (a
// police car comes out, a mission car is lent): every half second.
constexpr int kRefreshSteps = 25;
// A car whose place is taken moves on along its route by this share of the
// clearance at a time, for at most this many tries.
constexpr float kSpawnShiftShare = 0.5f;
constexpr int kSpawnTries = 40;
// Candidate places for a stuck car, evenly round its route.
constexpr int kRespawnCandidates = 24;

// Height is ignored, so slopes do not stretch a route and a car on a bridge counts as close to one
// below it.
float horizontalDistance(engine::Vec3 a, engine::Vec3 b) {
    return engine::magnitude(engine::Vec3(b.x - a.x, 0.0f, b.z - a.z));
}
}  // namespace

// The last pass asks for point(pointCount()), relying on the path to wrap to its first point, so
// the closing leg is part of the length.
float TrafficManager::routeLength(const vehicle::WaypointPath& route) {
    float length = 0.0f;
    for (std::size_t i = 0; i < route.pointCount(); ++i) length += horizontalDistance(route.point(i), route.point(i + 1));
    return length;
}

// On a square loop with 100 m legs, distance 450 wraps to 50: halfway along leg 0, next waypoint
// 1. Distance -50 becomes 350: halfway along leg 3, next waypoint 0.
TrafficManager::RoutePlace TrafficManager::placeOnRoute(const vehicle::WaypointPath& route, float distance) {
    RoutePlace place;
    const std::size_t count = route.pointCount();
    const float length = routeLength(route);
    if (count == 0 || length <= 0.0f) {
        place.position = route.point(0);
        return place;
    }
    float along = std::fmod(distance, length);
    // fmod keeps the sign of its first argument, so a negative distance needs one more length to
    // land in the loop.
    if (along < 0.0f) along += length;
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Vec3 from = route.point(i);
        const engine::Vec3 to = route.point(i + 1);
        const float leg = horizontalDistance(from, to);
        // The last leg takes whatever is left even if rounding makes it slightly longer than the
        // leg; the clamp on t then holds the place at the leg's end.
        if (along > leg && i + 1 < count) {
            along -= leg;
            continue;
        }
        const float t = leg > 0.0f ? std::min(along / leg, 1.0f) : 0.0f;
        place.position = from + (to - from) * t;
        // x comes first in atan2 because yaw is measured from +z: a leg towards +z gives 0
        // degrees, one towards +x gives 90.
        const float yaw = std::atan2(to.x - from.x, to.z - from.z) * engine::kRadToDeg;
        place.rotation = engine::fromEuler({0.0f, yaw, 0.0f});
        place.nextWaypoint = (i + 1) % count;
        return place;
    }
    return place;
}

void TrafficManager::onStart() { SpawnTraffic(); }

void TrafficManager::refreshOtherCars() {
    // The search walks every component of the scene; its answer, hidden cars
    // included, holds while the engine's structure is unchanged, and only
    // which of them are active is read each time.
    if (!nonTrafficFound_ || nonTrafficVersion_ != engine().structureVersion()) {
        nonTrafficCars_.clear();
        for (vehicle::VehicleController* car : engine().findComponents<vehicle::VehicleController>(true))
            if (!TrafficCar::isTrafficCar(car->object())) nonTrafficCars_.emplace_back(car);
        nonTrafficVersion_ = engine().structureVersion();
        nonTrafficFound_ = true;
    }
    // Rebuilt from the cached list on each call, so a car that was hidden or shown since the last
    // refresh changes sides without a new scene search.
    otherCars_.clear();
    for (const engine::Ref<vehicle::VehicleController>& ref : nonTrafficCars_)
        if (vehicle::VehicleController* car = ref.get(); car != nullptr && car->object().activeInHierarchy())
            otherCars_.emplace_back(car);
    stepsToRefresh_ = kRefreshSteps;
}

// A place exactly clearance away is free. Traffic cars block a place even while inactive, whereas
// other cars count only when active. A car that is being moved passes itself as except, or its
// present position could rule out places near it.
bool TrafficManager::isClear(engine::Vec3 position, float clearance, const TrafficCar* except) const {
    if (distanceToNearestOther(position) < clearance) return false;
    for (const engine::Ref<TrafficCar>& car : cars) {
        const TrafficCar* traffic = car.get();
        if (traffic == nullptr || traffic == except) continue;
        if (horizontalDistance(traffic->transform().position(), position) < clearance) return false;
    }
    return true;
}

// With no other car around the result is the largest float, so every minimum-distance test passes.
// Activity is checked again here because otherCars_ can be up to kRefreshSteps steps old.
float TrafficManager::distanceToNearestOther(engine::Vec3 position) const {
    float nearest = std::numeric_limits<float>::max();
    for (const engine::Ref<vehicle::VehicleController>& other : otherCars_) {
        const vehicle::VehicleController* car = other.get();
        if (car == nullptr || !car->object().activeInHierarchy()) continue;
        nearest = std::min(nearest, horizontalDistance(car->transform().position(), position));
    }
    return nearest;
}

void TrafficManager::SpawnTraffic() {
    std::vector<vehicle::WaypointPath*> loops;
    for (const engine::Ref<vehicle::WaypointPath>& route : routes)
        if (vehicle::WaypointPath* path = route.get(); path != nullptr && path->pointCount() >= 2) loops.push_back(path);
    if (carCount <= 0) return;  // no traffic asked for
    if (loops.empty() || carTemplates.empty()) {
        engine::Log::warning("TrafficManager: no routes with two points or more, or no car templates; no traffic",
                             &object());
        return;
    }
    refreshOtherCars();
    // The remainder goes to the first loops, one car each: 12 cars on 5 loops give 2 per loop and
    // 2 extra, so 3, 3, 2, 2, 2.
    const int perLoop = carCount / static_cast<int>(loops.size());
    const int extra = carCount % static_cast<int>(loops.size());
    std::size_t index = 0;
    for (std::size_t loop = 0; loop < loops.size(); ++loop) {
        const int onThisLoop = perLoop + (static_cast<int>(loop) < extra ? 1 : 0);
        const float length = routeLength(*loops[loop]);
        for (int slot = 0; slot < onThisLoop; ++slot) {
            const float spacing = length / static_cast<float>(onThisLoop);
            // The half slot centres each car in its share of the loop: 3 cars on 400 m stand at
            // about 67, 200 and 333 m. The index runs on across loops and also counts cars that
            // could not be placed, so templates and paints keep their turn.
            spawnCar(index++, *loops[loop], (static_cast<float>(slot) + 0.5f) * spacing);
        }
    }
}

// The emptied list also makes onPhysicsStep return at once, so nothing touches the cars that are
// being destroyed.
void TrafficManager::ClearTraffic() {
    for (const engine::Ref<TrafficCar>& car : cars)
        if (TrafficCar* traffic = car.get()) engine().destroy(traffic->object());
    cars.clear();
}

void TrafficManager::spawnCar(std::size_t index, vehicle::WaypointPath& route, float distance) {
    const engine::Template* carTemplate = carTemplates[index % carTemplates.size()];
    if (carTemplate == nullptr) {
        engine::Log::warning("TrafficManager: car template " + std::to_string(index % carTemplates.size()) +
                                 " is missing; one car fewer",
                             &object());
        return;
    }
    RoutePlace place = placeOnRoute(route, distance);
    int tries = 0;
    // With a clearance of 12 m each try moves 6 m on, so 40 tries test places from 0 to 234 m past
    // the wanted one. The counter reaches kSpawnTries only if all of them were taken.
    for (; tries < kSpawnTries && !isClear(place.position, spawnClearance, nullptr); ++tries) {
        distance += spawnClearance * kSpawnShiftShare;
        place = placeOnRoute(route, distance);
    }
    if (tries == kSpawnTries) {
        engine::Log::warning("TrafficManager: no free place left on route " + route.object().name() + "; one car fewer",
                             &object());
        return;
    }
    vehicle::VehicleController* car = vehicle::VehicleSpawner::spawn(
        engine(), *carTemplate, place.position, place.rotation,
        vehicle::SpawnOptions{.registerAsPlayerVehicle = false, .controllable = true, .engineRunning = true});
    if (car == nullptr) return;  // the spawner said why
    TrafficCar* traffic = car->object().getComponent<TrafficCar>();
    vehicle::AIDriver* driver = car->object().getComponent<vehicle::AIDriver>();
    // Both components are needed later: the driver to follow the route, the TrafficCar to be told
    // what is ahead. The car already exists in the scene at this point, so it has to be destroyed,
    // not just skipped.
    if (traffic == nullptr || driver == nullptr) {
        engine::Log::error("TrafficManager: template \"" + carTemplate->name() +
                               "\" lacks a TrafficCar or an AIDriver on its root; it is taken off the road",
                           &car->object());
        engine().destroy(car->object());
        return;
    }
    driver->navigationMode = vehicle::AIDriver::NavigationMode::FollowWaypoints;
    driver->waypointPath = &route;
    driver->cruiseSpeed = traffic->townSpeed;
    // The car stands partway along a leg, so the driver starts with the waypoint at that leg's
    // end.
    driver->startAt(place.nextWaypoint);
    traffic->clearAhead();
    if (const TX_GameplayManager* race = TX_GameplayManager::Instance()) car->lowBeamHeadlightsOn = race->isNight;
    // Only the first material is tinted. The index wraps round the paints: with 3 paints, car 4
    // gets paint 1.
    if (!paints.empty()) {
        if (auto* body = car->object().getComponent<engine::MeshRenderer>(); body != nullptr && !body->materials.empty())
            body->materials.front().color = paints[index % paints.size()];
    }
    // Listed only once fully set up; from here on isClear keeps the next spawned cars away from
    // this one.
    cars.emplace_back(traffic);
}

void TrafficManager::onPhysicsStep() {
    if (cars.empty()) return;
    // refreshOtherCars resets the countdown itself, so a refresh made by SpawnTraffic also
    // postpones this one.
    if (--stepsToRefresh_ <= 0) refreshOtherCars();
    for (const engine::Ref<TrafficCar>& ref : cars) {
        TrafficCar* car = ref.get();
        if (car == nullptr || !car->object().activeInHierarchy()) continue;
        if (car->isStuck())
            respawnOutOfSight(*car);
        else
            lookAhead(*car);
    }
}

// Finds the nearest car in the strip ahead by projecting each offset onto the heading and its
// right-hand side. With the car facing +z, another one at offset (1.5, 0, 20) is 20 m ahead and
// 1.5 m aside, inside the default 2 m half width; at (3, 0, 20) it is outside.
void TrafficManager::lookAhead(TrafficCar& car) const {
    const engine::Vec3 position = car.transform().position();
    // The heading is flattened and brought back to unit length so that the dot products below stay
    // in metres when the car pitches.
    const engine::Vec3 forward = engine::normalized(engine::Vec3(car.transform().forward().x, 0.0f, car.transform().forward().z));
    const engine::Vec3 right(forward.z, 0.0f, -forward.x);
    float nearestGap = std::numeric_limits<float>::max();
    float nearestSpeed = 0.0f;
    // Whether the other car is in the lane ahead and nearer than any so far;
    // its body is looked up only then.
    const auto nearer = [&](const engine::SceneObject& other) {
        const engine::Vec3 offset = other.transform().position() - position;
        const float ahead = engine::dot(offset, forward);
        if (ahead <= 0.0f || ahead > lookAheadDistance || ahead >= nearestGap) return false;
        if (std::abs(engine::dot(offset, right)) > laneHalfWidth) return false;
        // Writing the gap here narrows the search for the cars that follow. The caller must store
        // the speed whenever this returns true, or gap and speed would belong to different cars.
        nearestGap = ahead;
        return true;
    };
    const auto speedAlong = [&](const engine::RigidBody* body) {
        // Only the part of the velocity along this car's heading counts: 10 m/s straight ahead
        // gives 36 km/h, a car crossing at a right angle gives 0. One without a body is taken as
        // standing.
        return body != nullptr ? engine::dot(body->velocity(), forward) * engine::kKmhPerMetrePerSecond : 0.0f;
    };
    for (const engine::Ref<vehicle::VehicleController>& ref : otherCars_)
        if (const vehicle::VehicleController* other = ref.get();
            other != nullptr && other->object().activeInHierarchy() && nearer(other->object()))
            nearestSpeed = speedAlong(other->rigid());
    for (const engine::Ref<TrafficCar>& ref : cars) {
        const TrafficCar* other = ref.get();
        if (other == nullptr || other == &car || !other->object().activeInHierarchy()) continue;
        if (nearer(other->object())) nearestSpeed = speedAlong(other->object().getComponent<engine::RigidBody>());
    }
    // The gap keeps its initial largest float when nothing was found. One of the two calls is made
    // each time, so an obstacle from an earlier step does not linger.
    if (nearestGap <= lookAheadDistance)
        car.obstacleAhead(nearestGap, nearestSpeed);
    else
        car.clearAhead();
}

// Out of sight means distance only: the new place must be respawnDistance from every active car
// that is not traffic, and spawnClearance from the rest of the traffic.
void TrafficManager::respawnOutOfSight(TrafficCar& car) {
    const vehicle::AIDriver* driver = car.object().getComponent<vehicle::AIDriver>();
    const vehicle::WaypointPath* route = driver != nullptr ? driver->waypointPath.get() : nullptr;
    if (route == nullptr) return;
    const float length = routeLength(*route);
    for (int candidate = 0; candidate < kRespawnCandidates; ++candidate) {
        // Candidates start at the route's first point; on a 480 m loop they lie 20 m apart. The
        // first that passes both tests is taken, not the farthest.
        const RoutePlace place = placeOnRoute(*route, length * static_cast<float>(candidate) / kRespawnCandidates);
        if (distanceToNearestOther(place.position) < respawnDistance) continue;
        if (!isClear(place.position, spawnClearance, &car)) continue;
        car.transform().setPositionAndRotation(place.position, place.rotation);
        if (auto* body = car.object().getComponent<engine::RigidBody>()) {
            // The body would otherwise carry the speed and spin it had at the old place into the
            // new one.
            body->setVelocity(engine::Vec3(0.0f));
            body->setAngularVelocity(engine::Vec3(0.0f));
        }
        if (auto* aim = car.object().getComponent<vehicle::AIDriver>()) aim->startAt(place.nextWaypoint);
        // Clears the stuck state; without this the next physics step would move the car again.
        car.resetAfterRespawn();
        return;
    }
    // Every place on the route is in sight or taken: it tries again next step.
}

void TrafficManager::describe(engine::TypeBuilder<TrafficManager>& type) {
    type.field("carTemplates", &TrafficManager::carTemplates)
        .field("routes", &TrafficManager::routes)
        .field("paints", &TrafficManager::paints)
        .field("carCount", &TrafficManager::carCount)
        .field("spawnClearance", &TrafficManager::spawnClearance)
        .field("lookAheadDistance", &TrafficManager::lookAheadDistance)
        .field("laneHalfWidth", &TrafficManager::laneHalfWidth)
        .field("respawnDistance", &TrafficManager::respawnDistance);
}
