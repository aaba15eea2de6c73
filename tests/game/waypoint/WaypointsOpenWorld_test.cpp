// The waypoint markers of "Gameplay_2": the posts and the mission zones are
// marked from the start, and a mission's goal is marked only while it runs:
// on screen while the player faces it, on the border turned towards it as
// the player turns away, its distance falling on the way, and its marker back
// in the pool once the mission ends.

#include "tests/game/core/race/RaceFixture.h"

#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/openworld/CarMemoryManager.h"
#include "game/openworld/MissionGoal.h"
#include "game/waypoint/WaypointTarget.h"
#include "game/waypoint/WaypointUIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace racetest {
namespace {

using Keelmark::Waypoint::WaypointMarkerUI;
using Keelmark::Waypoint::WaypointTarget;
using Keelmark::Waypoint::WaypointUIManager;

class OpenWorldWaypoints : public ::testing::Test, public RaceEngine {
protected:
    OpenWorldWaypoints() {
        addGameScenes();
        engine.loadScene("Gameplay_2");
        frames(2);
        manager = engine.findComponent<WaypointUIManager>();
    }

    WaypointTarget& targetNamed(const std::string& name) const {
        return *engine.findObject("WaypointTargets/" + name, true)->getComponent<WaypointTarget>();
    }
    WaypointMarkerUI* markerOf(const std::string& targetName) const {
        return manager->markerOf(targetNamed(targetName));
    }
    static engine::Vec2 placed(const WaypointMarkerUI& marker) {
        return marker.object().getComponent<engine::RectTransform>()->screenPosition();
    }
    // The label's number, in metres.
    static float shownMetres(const WaypointMarkerUI& marker) { return std::stof(marker.distanceTextElement->text); }

    // Puts the car at rest at position, heading yawDegrees (0 along +z), and
    // lets the camera settle behind it.
    void park(vehicle::VehicleController& car, engine::Vec3 position, float yawDegrees) {
        car.transform().setPositionAndRotation(position, engine::fromEuler({0.0f, yawDegrees, 0.0f}));
        car.rigid()->setVelocity({0.0f, 0.0f, 0.0f});
        car.input = {};
        gameSeconds(2.5f);
    }

    WaypointUIManager* manager = nullptr;
};

TEST_F(OpenWorldWaypoints, PostsAndZonesAreMarkedFromTheStartAndNoGoalIs) {
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->isInitialized());
    EXPECT_TRUE(log.contains("<b>[WaypointCanvas] WaypointUIManager:</b> Initialized."));
    for (const char* marked : {"PostSouthWaypoint", "PostEastWaypoint", "MissionZone_VanWaypoint",
                               "MissionZone_TaxiWaypoint", "MissionZone_PickupWaypoint"}) {
        EXPECT_TRUE(targetNamed(marked).IsRegistered()) << marked;
        EXPECT_NE(markerOf(marked), nullptr) << marked;
    }
    for (const char* goal : {"MissionGoal_HarbourWaypoint", "MissionGoal_StationWaypoint", "MissionGoal_MarketWaypoint"})
        EXPECT_FALSE(targetNamed(goal).IsRegistered()) << goal << ": no mission runs";
    EXPECT_EQ(manager->pool()->handedOutCount(), 5);
}

TEST_F(OpenWorldWaypoints, ARunningMissionsGoalIsMarkedOnScreenThenOnTheBorderAndReleasedAtItsEnd) {
    ASSERT_TRUE(manager != nullptr && manager->isInitialized());
    for (int frame = 0; frame < 600 && !race().raceStarted; ++frame) frames(1);
    ASSERT_TRUE(race().raceStarted);
    car()->transform().setPosition({0.0f, 0.4f, -515.0f});  // in the van's zone
    frames(10);
    engine.findObject("HUD/MissionOffers/VanMissionButton", true)->getComponent<engine::Button>()->click();
    CarMemoryManager* cars = CarMemoryManager::Instance();
    ASSERT_TRUE(cars->IsMissionRunning());
    vehicle::VehicleController* van = cars->CurrentPlayerCar();
    const MissionGoal& goal = *engine.findObject("Missions/MissionGoal_Harbour")->getComponent<MissionGoal>();
    ASSERT_TRUE(goal.IsRunning());
    frames(2);

    WaypointMarkerUI* marker = markerOf("MissionGoal_HarbourWaypoint");
    ASSERT_NE(marker, nullptr) << "the goal is marked while its mission runs";
    EXPECT_TRUE(marker->object().activeInHierarchy());
    EXPECT_EQ(marker->object().name(), "MissionGoal_HarbourWaypoint Marker");
    EXPECT_EQ(markerOf("MissionZone_VanWaypoint"), nullptr) << "no zone is offered meanwhile";
    EXPECT_EQ(markerOf("MissionZone_TaxiWaypoint"), nullptr);

    // Facing the goal from 250 m down the road towards it: on screen, upright.
    const engine::Vec3 goalAt = goal.transform().position();
    const engine::Vec3 start = goalAt + engine::Vec3(0.0f, 0.4f, -250.0f);
    park(*van, start, 0.0f);
    const engine::Vec2 screen = engine.screen().size();
    engine::Vec2 at = placed(*marker);
    EXPECT_GT(at.x, 0.3f * screen.x);
    EXPECT_LT(at.x, 0.7f * screen.x);
    EXPECT_GT(at.y, 0.3f * screen.y);
    EXPECT_NEAR(glm::angle(marker->transform().rotation()), 0.0f, 1e-4f);
    const float facing = shownMetres(*marker);
    EXPECT_NEAR(facing, 255.0f, 10.0f) << "the camera sits a few metres behind the van";

    // Turned to the right, the goal is on the left: the marker on the left
    // border, turned to point left (+90 degrees).
    park(*van, start, 90.0f);
    at = placed(*marker);
    EXPECT_NEAR(at.x, 60.0f, 0.5f) << "on the margin border";
    const engine::Vec3 turnedX = marker->transform().rotation() * engine::Vec3(1, 0, 0);
    EXPECT_NEAR(glm::degrees(std::atan2(turnedX.y, turnedX.x)), 90.0f, 10.0f);

    // Driving towards it, the label counts down.
    park(*van, start, 0.0f);
    float previous = shownMetres(*marker);
    engine.input().setAxis("Throttle", 1.0f);  // through the player's controls
    for (int second = 0; second < 4; ++second) {
        gameSeconds(1.0f);
        const float now = shownMetres(*marker);
        EXPECT_LT(now, previous) << "after " << second + 1 << " s";
        previous = now;
    }
    EXPECT_LT(previous, facing - 20.0f);
    engine.input().setAxis("Throttle", 0.0f);

    // Into the goal: the mission ends and the goal's marker goes back to the
    // pool, from where the zones' markers, offered again, are taken.
    const auto markersMade = [&] { return manager->pool()->idleCount() + manager->pool()->handedOutCount(); };
    const int madeDuringTheMission = markersMade();
    van->transform().setPosition(goalAt + engine::Vec3(0.0f, 0.4f, 0.0f));
    van->rigid()->setVelocity({0.0f, 0.0f, 1.0f});
    for (int frame = 0; frame < 120 && goal.IsRunning(); ++frame) frames(1);
    ASSERT_FALSE(goal.IsRunning());
    frames(1);
    EXPECT_EQ(markerOf("MissionGoal_HarbourWaypoint"), nullptr);
    EXPECT_FALSE(targetNamed("MissionGoal_HarbourWaypoint").IsRegistered());
    EXPECT_EQ(engine.findObject("WaypointCanvas/Markers/MissionGoal_HarbourWaypoint Marker", true), nullptr)
        << "given back under its copy's name";
    gameSeconds(0.5f);
    for (const char* zone : {"MissionZone_VanWaypoint", "MissionZone_TaxiWaypoint", "MissionZone_PickupWaypoint"})
        EXPECT_NE(markerOf(zone), nullptr) << zone << ": offered again";
    EXPECT_EQ(manager->pool()->handedOutCount(), 5);
    EXPECT_EQ(markersMade(), madeDuringTheMission) << "the markers were reused: none made, none lost";
}

}  // namespace
}  // namespace racetest
