// Ambient traffic on the test track, through the real AI driver, car model
// and physics: a traffic car brakes for what is ahead in its lane, the
// manager never places a car on top of another, and a car knocked out by a
// hard hit or stuck against a wall gets going again.

#include "tests/vehicle/car/TrackFixture.h"

#include "engine/physics/BoxCollider.h"
#include "game/GameTypes.h"
#include "game/openworld/TrafficCar.h"
#include "game/openworld/TrafficManager.h"
#include "vehicle/WaypointPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

float flatDistance(engine::Vec3 a, engine::Vec3 b) { return engine::magnitude(engine::Vec3(b.x - a.x, 0.0f, b.z - a.z)); }

class TrafficTrack : public ::testing::Test, public vehicletest::TestTrack {
protected:
    TrafficTrack() {
        registerGameTypes(engine.types());
        nameGameLayers(engine.layers());
    }

    // A clockwise rectangle of waypoints, its first leg running north (+z)
    // along x = 0 from the origin.
    vehicle::WaypointPath& loop(float width, float length) {
        engine::SceneObject& route = engine.createObject("Loop");
        const std::vector<engine::Vec3> corners = {{0, 0, 0}, {0, 0, length}, {width, 0, length}, {width, 0, 0}};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            engine::SceneObject& point = engine.createObject("Point" + std::to_string(i), &route);
            point.transform().setPosition(corners[i]);
        }
        return route.addComponent<vehicle::WaypointPath>();
    }

    TrafficManager& manager(vehicle::WaypointPath& route, int carCount) {
        auto& traffic = engine.createObject("Traffic").addComponent<TrafficManager>();
        traffic.carTemplates = {engine.assets().findTemplate("TrafficCar")};
        traffic.routes = {&route};
        traffic.carCount = carCount;
        return traffic;
    }

    // A traffic car of the manager's, standing on the route's first leg
    // (north along x = 0) `along` metres from its start, heading for its
    // second waypoint.
    TrafficCar& carOnFirstLeg(TrafficManager& traffic, vehicle::WaypointPath& route, float along) {
        vehicle::VehicleController& controller = spawn("TrafficCar", {0.0f, 0.0f, along}, 0.0f, /*keepDrivers=*/true);
        auto& driver = *controller.object().getComponent<vehicle::AIDriver>();
        driver.waypointPath = &route;
        driver.startAt(1);
        TrafficCar& car = *controller.object().getComponent<TrafficCar>();
        traffic.cars.emplace_back(&car);
        return car;
    }

    std::vector<TrafficCar*> trafficCars(const TrafficManager& traffic) const {
        std::vector<TrafficCar*> all;
        for (const engine::Ref<TrafficCar>& car : traffic.cars)
            if (TrafficCar* live = car.get()) all.push_back(live);
        return all;
    }

    // Runs the physics until done() holds; false after maxSeconds.
    bool runUntil(float maxSeconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(maxSeconds / vehicletest::kStepSeconds); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
};

// ---- Braking for what is ahead -------------------------------------------------

struct AheadCase {
    const char* name;
    float gap;               // metres, centre to centre, when the traffic car starts
    bool obstacleIsTraffic;  // another traffic car (held on its brakes) rather than the player's car
    float sideways = 0.0f;   // metres the obstacle stands to the left of the traffic car's lane
};

class BrakesForACarAhead : public TrafficTrack, public ::testing::WithParamInterface<AheadCase> {};

// The traffic car starts at town speed on a long straight with a car
// standing ahead; one in its lane it must come to rest behind without
// touching it, and stay there; one on the centre line beside its lane (the
// player driving the other way, or parked there) it drives past.
TEST_P(BrakesForACarAhead, StopsBehindACarInItsLaneAndPassesOneBesideIt) {
    const AheadCase& c = GetParam();
    vehicle::WaypointPath& route = loop(20.0f, 2000.0f);
    TrafficManager& traffic = manager(route, 0);
    TrafficCar& car = carOnFirstLeg(traffic, route, 100.0f);
    vehicle::VehicleController& controller = *car.object().getComponent<vehicle::VehicleController>();
    vehicle::VehicleController* obstacle = nullptr;
    if (c.obstacleIsTraffic) {
        TrafficCar& held = carOnFirstLeg(traffic, route, 100.0f + c.gap);
        held.object().getComponent<vehicle::AIDriver>()->setEnabled(false);
        held.stuckSeconds = std::numeric_limits<float>::max();  // standing is what the test asks of it
        obstacle = held.object().getComponent<vehicle::VehicleController>();
    } else {
        obstacle = &spawn("DriftCar", {-c.sideways, 0.0f, 100.0f + c.gap});
    }
    frames(1);
    controller.rigid()->setVelocity({0.0f, 0.0f, car.townSpeed / engine::kKmhPerMetrePerSecond});

    float closest = std::numeric_limits<float>::max();
    for (int i = 0; i < 400; ++i) {  // 8 s
        obstacle->input = {.handbrake = 1.0f};
        step();
        closest = std::min(closest, flatDistance(car.transform().position(), obstacle->transform().position()));
    }
    if (c.sideways > 0.0f) {
        EXPECT_GT(closest, 3.0f) << "touched the car beside its lane";
        EXPECT_GT(car.transform().position().z, obstacle->transform().position().z + 20.0f) << "did not drive past";
        return;
    }
    EXPECT_LT(controller.speed(), 1.0f) << "still rolling after eight seconds";
    // Centres closer than a car length (3.7 m) would mean the bumpers met.
    EXPECT_GT(closest, 4.5f) << "ran into the car ahead";
    EXPECT_LT(flatDistance(car.transform().position(), obstacle->transform().position()), car.standstillGap + 4.0f)
        << "stopped far short of the car ahead";
    EXPECT_FALSE(car.isStuck()) << "waiting behind a car is not being stuck";
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, BrakesForACarAhead,
    ::testing::Values(AheadCase{"PlayerWellAhead", 38.0f, false}, AheadCase{"PlayerCloseAhead", 18.0f, false},
                      AheadCase{"TrafficWellAhead", 38.0f, true}, AheadCase{"TrafficCloseAhead", 18.0f, true},
                      AheadCase{"PlayerOnTheCentreLine", 30.0f, false, 3.5f}),
    [](const ::testing::TestParamInfo<AheadCase>& info) { return std::string(info.param.name); });

struct SafeSpeedCase {
    float gap;            // metres
    float obstacleSpeed;  // km/h
    float expected;       // km/h
};

class SafeSpeed : public ::testing::TestWithParam<SafeSpeedCase> {};

// Inside the standstill gap nothing moves; far off, or behind a car as fast
// as town speed, the car drives at town speed; in between it can still stop.
TEST_P(SafeSpeed, LetsTheCarStopAtTheStandstillGap) {
    const SafeSpeedCase& c = GetParam();
    TrafficCar car;  // standstill gap 8 m, 4 m/s^2, town speed 45 km/h
    EXPECT_NEAR(car.safeSpeedBehind(c.gap, c.obstacleSpeed), c.expected, 0.05f) << "gap " << c.gap;
}

INSTANTIATE_TEST_SUITE_P(Table, SafeSpeed,
                         ::testing::Values(SafeSpeedCase{3.0f, 0.0f, 0.0f}, SafeSpeedCase{8.0f, 30.0f, 0.0f},
                                           SafeSpeedCase{10.0f, 0.0f, 14.4f},  // sqrt(2*4*2) m/s
                                           SafeSpeedCase{20.0f, 0.0f, 35.27f},  // sqrt(2*4*12) m/s
                                           SafeSpeedCase{40.0f, 0.0f, 45.0f}, SafeSpeedCase{9.0f, 45.0f, 45.0f},
                                           SafeSpeedCase{10.0f, -20.0f, 14.4f}));  // backing towards it: as if standing

// ---- Placing the cars -------------------------------------------------------------

struct SpawnCase {
    const char* name;
    int carCount;
    float loopLength;  // metres of the rectangle's long side (short side 20 m)
    float playerAlong; // metres along the first leg where the player's car stands
};

class SpawningNeverOverlaps : public TrafficTrack, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawningNeverOverlaps, KeepsTheClearanceToThePlayerAndEachOther) {
    const SpawnCase& c = GetParam();
    const vehicle::VehicleController& player = spawn("DriftCar", {0.0f, 0.0f, c.playerAlong});
    vehicle::WaypointPath& route = loop(20.0f, c.loopLength);
    TrafficManager& traffic = manager(route, c.carCount);
    frames(1);
    const std::vector<TrafficCar*> cars = trafficCars(traffic);
    const float perimeter = 2.0f * (20.0f + c.loopLength);
    // Never more than fit round the loop at the clearance.
    EXPECT_GE(cars.size(), std::min<std::size_t>(c.carCount, 1));
    EXPECT_LE(static_cast<float>(cars.size()), perimeter / traffic.spawnClearance + 1.0f);
    // A car may be placed right at the clearance; one physics step has run
    // since, which moves a car starting from rest by millimetres.
    const float atLeast = traffic.spawnClearance - 0.05f;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const engine::Vec3 at = cars[i]->transform().position();
        EXPECT_GE(flatDistance(at, player.transform().position()), atLeast) << "car " << i << " on the player";
        for (std::size_t j = i + 1; j < cars.size(); ++j)
            EXPECT_GE(flatDistance(at, cars[j]->transform().position()), atLeast) << i << " and " << j;
        EXPECT_TRUE(cars[i]->object().compareTag(TrafficCar::kTag));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpawningNeverOverlaps,
                         ::testing::Values(SpawnCase{"Roomy", 4, 300.0f, 150.0f},
                                           SpawnCase{"PlayerOnTheFirstSlot", 4, 300.0f, 80.0f},  // 640 m round: slots every 160 m from 80
                                           SpawnCase{"MoreCarsThanFit", 12, 40.0f, 20.0f}),
                         [](const ::testing::TestParamInfo<SpawnCase>& info) { return std::string(info.param.name); });

// ---- Getting going again ----------------------------------------------------------

TEST_F(TrafficTrack, AHardHitStopsTheCarForAMomentThenItCarriesOn) {
    vehicle::WaypointPath& route = loop(200.0f, 400.0f);
    TrafficManager& traffic = manager(route, 0);
    TrafficCar& car = carOnFirstLeg(traffic, route, 50.0f);
    ASSERT_TRUE(runUntil(10.0f, [&] { return car.object().getComponent<vehicle::VehicleController>()->speed() > 30.0f; }));

    // The player's car rams it from the side at 36 km/h.
    const engine::Vec3 at = car.transform().position();
    vehicle::VehicleController& player = spawn("DriftCar", at + engine::Vec3(-6.0f, 0.0f, 2.0f), 90.0f);
    player.rigid()->setVelocity({10.0f, 0.0f, 0.0f});
    ASSERT_TRUE(runUntil(1.0f, [&] { return car.isKnockedOut(); })) << "the hit did not count";
    // Out of the way, so nothing stands in the traffic car's lane.
    player.transform().setPosition({-100.0f, 0.0f, -100.0f});
    player.rigid()->setVelocity({0.0f, 0.0f, 0.0f});

    const auto& driver = *car.object().getComponent<vehicle::AIDriver>();
    const int passedWhenHit = driver.waypointsPassed();
    EXPECT_TRUE(runUntil(car.knockedSeconds + 0.1f, [&] { return !car.isKnockedOut(); }));
    EXPECT_TRUE(runUntil(60.0f, [&] { return driver.waypointsPassed() > passedWhenHit + 1; }))
        << "never drove on after the hit";
}

struct StuckCase {
    const char* name;
    bool wallAhead;   // a wall across the lane right in front of it
    bool onItsSide;   // rolled onto its side
};

class StuckCarRecovers : public TrafficTrack, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StuckCarRecovers, IsPutBackOnItsRouteUprightAndDrivesOn) {
    const StuckCase& c = GetParam();
    vehicle::WaypointPath& route = loop(200.0f, 400.0f);
    TrafficManager& traffic = manager(route, 0);
    TrafficCar& car = carOnFirstLeg(traffic, route, 100.0f);
    frames(1);
    const engine::Vec3 stuckAt = car.transform().position();
    engine::SceneObject* wall = nullptr;
    if (c.wallAhead) {
        wall = &engine.createObject("Wall");
        wall->transform().setPosition(stuckAt + engine::Vec3(0.0f, 1.0f, 3.5f));
        wall->addComponent<engine::BoxCollider>().size = {10.0f, 2.0f, 1.0f};
    }
    if (c.onItsSide) car.transform().setPositionAndRotation(stuckAt + engine::Vec3(0.0f, 1.0f, 0.0f), engine::fromEuler({0, 0, 90}));

    ASSERT_TRUE(runUntil(car.stuckSeconds + 3.0f, [&] { return flatDistance(car.transform().position(), stuckAt) > 50.0f; }))
        << "never put back on the road";
    if (wall != nullptr) engine.destroy(*wall);  // the road is clear again; it lay on the route
    const auto& driver = *car.object().getComponent<vehicle::AIDriver>();
    const int passed = driver.waypointsPassed();
    EXPECT_TRUE(runUntil(60.0f, [&] { return driver.waypointsPassed() > passed; })) << "did not drive on";
    EXPECT_GT(car.transform().up().y, 0.9f);
    EXPECT_FALSE(car.isStuck());
}

INSTANTIATE_TEST_SUITE_P(Ways, StuckCarRecovers,
                         ::testing::Values(StuckCase{"AgainstAWall", true, false}, StuckCase{"OnItsSide", false, true}),
                         [](const ::testing::TestParamInfo<StuckCase>& info) { return std::string(info.param.name); });

}  // namespace
