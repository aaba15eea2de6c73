// The missions as placed in "Gameplay_2": each offered in a zone on a road,
// lending its own car, its goal across the city, its route on the roads;
// and one mission taken through its button and finished in its goal.

#include "tests/game/core/race/RaceFixture.h"

#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/TX_API.h"
#include "game/openworld/CarMemoryManager.h"
#include "game/openworld/MissionGoal.h"
#include "game/openworld/PlayerTrigger.h"
#include "game/openworld/ScorchMoneyAdd.h"
#include "vehicle/WaypointPath.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace racetest {
namespace {

// Checks the missions of the loaded scene, first as placed and then in play. The first test takes
// the car manager's rows, joins each to its goal and route through the mission id, and then walks
// the player zones to see that their buttons lead to those goals. The second moves the cars by
// hand instead of driving them: a click swaps the player's car for the mission's, and reaching the
// goal pays out and swaps back. The fixture runs two frames after the load before either test
// looks at the scene.
class Missions : public ::testing::Test, public RaceEngine {
protected:
    Missions() {
        addGameScenes();
        engine.loadScene("Gameplay_2");
        frames(2);
    }

    // Tests done() before each frame and once more after the last, so a condition met in the final
    // frame still counts and one that already holds runs no frame at all.
    bool runUntil(float maxSeconds, const std::function<bool()>& done) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds / kFrameSeconds); ++frame) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    const MissionGoal& goalOf(const std::string& missionId) const {
        for (const MissionGoal* goal : engine.findComponents<MissionGoal>())
            if (goal->missionId == missionId) return *goal;
        // Reports the missing goal without stopping the test, then hands back the first goal so
        // that the caller still has a valid reference; this needs at least one goal in the scene.
        ADD_FAILURE() << "no goal for " << missionId;
        return *engine.findComponents<MissionGoal>().front();
    }
};

TEST_F(Missions, EachMissionLendsItsOwnCarFromAZoneToAGoalAcrossTheCity) {
    const CarMemoryManager* manager = CarMemoryManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_GE(manager->missionCars.size(), 3u);
    std::set<std::string> cars;
    for (const MissionCarData& row : manager->missionCars) {
        SCOPED_TRACE(row.missionId);
        ASSERT_NE(row.carPrefab, nullptr);
        // Names go into a set, so two rows lending the same template make the set smaller than the
        // list and fail the comparison after the loop.
        cars.insert(row.carPrefab->name());
        const MissionGoal& goal = goalOf(row.missionId);
        EXPECT_GT(engine::distance(goal.transform().position(), row.spawnPosition), 300.0f) << "across the city";
        EXPECT_GT(goal.timeLimit, 0.0f);
        EXPECT_GT(goal.reward, 0);
        EXPECT_FALSE(goal.title.empty());
        EXPECT_TRUE(goal.rewards);
        const auto* goalZone = goal.object().getComponent<engine::BoxCollider>();
        ASSERT_NE(goalZone, nullptr);
        EXPECT_TRUE(goalZone->isTrigger);
        const engine::SceneObject* route = engine.findObject("Missions/Route_" + row.missionId);
        ASSERT_NE(route, nullptr);
        const auto* path = route->getComponent<vehicle::WaypointPath>();
        ASSERT_NE(path, nullptr);
        EXPECT_LT(engine::distance(path->point(path->pointCount() - 1), goal.transform().position()), 1.0f);
    }
    EXPECT_EQ(cars.size(), manager->missionCars.size()) << "every mission has a car of its own";
    EXPECT_EQ(cars.count("DriftCar") + cars.count("Pickup") + cars.count("Hatchback"), 0u) << "not a catalogue car";

    // Each zone offers one button whose actions lend that zone's mission car and start its goal.
    int zones = 0;
    for (const PlayerTrigger* zone : engine.findComponents<PlayerTrigger>()) {
        const engine::SceneObject* offer = zone->MissionButton.get();
        ASSERT_NE(offer, nullptr) << zone->object().name();
        const auto* button = offer->getComponent<engine::Button>();
        if (button == nullptr) continue;  // the wheel stand's panel
        ++zones;
        ASSERT_GE(button->onClick.size(), 2u);
        // The two actions are held to this order: the car is lent first, then the goal begins.
        EXPECT_EQ(button->onClick[0].call, "CarMemoryManager.SpawnMissionCar");
        EXPECT_EQ(button->onClick[1].call, "MissionGoal.Begin");
        // The lending action carries the mission id as its text argument. The same id picks the
        // goal that the second action must target, so a button that lends one mission's car and
        // starts another's goal fails here.
        const std::string& id = std::get<std::string>(button->onClick[0].argument);
        EXPECT_EQ(button->onClick[1].target.get(), &goalOf(id).object());
        const auto* caption = offer->getComponentInChildren<engine::Text>(true);
        ASSERT_NE(caption, nullptr);
        EXPECT_NE(caption->text.find(" s"), std::string::npos) << "the offer tells the time limit: " << caption->text;
        EXPECT_EQ(zone->FailButton.get(), engine.findObject("HUD/MissionPanel/GiveUpButton", true));
    }
    EXPECT_EQ(zones, static_cast<int>(manager->missionCars.size()));
}

TEST_F(Missions, ReachingTheGoalPaysOnceAndBringsThePlayersCarBackWhereItWasHidden) {
    ASSERT_TRUE(runUntil(10.0f, [] { return race().raceStarted; }));
    vehicle::VehicleController* own = car();
    own->transform().setPosition({0.0f, 0.4f, -515.0f});  // in the van's zone
    frames(10);
    // Read after ten frames in the zone and just before the click hides the car, so it is the
    // place the car should come back to.
    const engine::Vec3 hiddenAt = own->transform().position();
    const int before = TX_API::GetCurrency();
    engine.findObject("HUD/MissionOffers/VanMissionButton", true)->getComponent<engine::Button>()->click();
    CarMemoryManager* manager = CarMemoryManager::Instance();
    ASSERT_TRUE(manager->IsMissionRunning());
    vehicle::VehicleController* van = manager->CurrentPlayerCar();
    const MissionGoal& goal = goalOf("van_harbour");
    ASSERT_TRUE(goal.IsRunning());
    gameSeconds(2.0f);
    EXPECT_EQ(engine.findObject("HUD/MissionPanel/Timer")->getComponent<engine::Text>()->text, "0:58");

    van->transform().setPosition(goal.transform().position() + engine::Vec3(0.0f, 0.4f, 0.0f));
    van->rigid()->setVelocity({0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(runUntil(2.0f, [&] { return !goal.IsRunning(); }));
    // The extra frames leave time for a second payment, which would show below as the reward added
    // twice.
    frames(5);
    EXPECT_EQ(TX_API::GetCurrency(), before + goal.reward);
    EXPECT_EQ(manager->CurrentPlayerCar(), own);
    EXPECT_TRUE(own->object().activeSelf());
    // The tolerance of 0.3 m leaves room for the car to settle on its wheels after it is shown
    // again.
    EXPECT_LT(engine::distance(own->transform().position(), hiddenAt), 0.3f);
    EXPECT_TRUE(engine.findObject("DeliveryVan(Clone)", true) == nullptr);
    EXPECT_TRUE(engine.findObject("HUD/MissionRewards/MissionComplete")->activeInHierarchy());
    EXPECT_EQ(engine.findObject("HUD/MissionRewards/Balance")->getComponent<engine::Text>()->text,
              "$" + std::to_string(before + goal.reward));
}

}  // namespace
}  // namespace racetest
