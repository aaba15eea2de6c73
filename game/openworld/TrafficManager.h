#pragma once
// The open world's ambient traffic: at scene start it puts carCount cars from
// carTemplates onto the routes (round robin, evenly spread along each route,
// each at least spawnClearance from every car already on the road, the
// player's included), tints each body with the next of paints and switches
// its headlights on when the race manager says it is night; from then on,
// every physics step, it tells each car what is ahead in its lane so it
// brakes for it, and puts a stuck car back on its route out of the player's
// sight.
//
// Routes are loops authored as waypoint paths. The scene's loops run
// clockwise round one block each in the kerbside lane, so they only ever turn
// right: no traffic car crosses a road's centre line or another loop's lane.
//
// "Ahead in its lane" is a strip laneHalfWidth to each side of the car's
// heading, lookAheadDistance long, measured centre to centre; every active
// car counts (player, police, mission car, other traffic).

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {
class VehicleController;
class WaypointPath;
}  // namespace vehicle

class TrafficCar;

class TrafficManager : public engine::Component {
public:
    // ---- Settings ------------------------------------------------------------
    std::vector<const engine::Template*> carTemplates;     // each with a TrafficCar and an AI driver on its root
    std::vector<engine::Ref<vehicle::WaypointPath>> routes;  // looping waypoint paths
    std::vector<engine::Color> paints;                     // body colours, handed out in turn; may be empty
    int carCount = 12;
    float spawnClearance = 12.0f;      // metres between car centres, at least, when a car is placed
    float lookAheadDistance = 40.0f;   // metres
    float laneHalfWidth = 2.0f;        // metres
    float respawnDistance = 150.0f;    // metres from every other car, at least, for a stuck car's new place

    // ---- State -----------------------------------------------------------------
    std::vector<engine::Ref<TrafficCar>> cars;  // the cars put on the road, in spawn order

    // Puts the cars on the routes (what onStart does). Without templates or
    // routes it logs why and puts none; with a carCount of 0 it puts none.
    void SpawnTraffic();
    // Takes every car it put on the road off again (destroyed at the end of
    // the frame) and puts no more: the open world without traffic.
    void ClearTraffic();

    // A place on a route: `distance` metres along it from its first point
    // (wrapping round the loop), heading along the leg it lies on, and the
    // waypoint that leg leads to.
    struct RoutePlace {
        engine::Vec3 position{0.0f};
        engine::Quat rotation = engine::identityRotation();
        std::size_t nextWaypoint = 0;
    };
    static float routeLength(const vehicle::WaypointPath& route);
    static RoutePlace placeOnRoute(const vehicle::WaypointPath& route, float distance);

    void onStart() override;
    void onPhysicsStep() override;

    static void describe(engine::TypeBuilder<TrafficManager>& type);

private:
    void refreshOtherCars();
    bool isClear(engine::Vec3 position, float clearance, const TrafficCar* except) const;
    float distanceToNearestOther(engine::Vec3 position) const;
    void spawnCar(std::size_t index, vehicle::WaypointPath& route, float distance);
    void lookAhead(TrafficCar& car) const;
    void respawnOutOfSight(TrafficCar& car);

    std::vector<engine::Ref<vehicle::VehicleController>> otherCars_;  // active cars that are not traffic
    // Every car that is not traffic, hidden ones included, as found at
    // nonTrafficVersion_ of the engine's structure.
    std::vector<engine::Ref<vehicle::VehicleController>> nonTrafficCars_;
    std::uint64_t nonTrafficVersion_ = 0;
    bool nonTrafficFound_ = false;
    int stepsToRefresh_ = 0;
};
