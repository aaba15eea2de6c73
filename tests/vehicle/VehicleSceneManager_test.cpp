// The package's scene manager: found or made once in each engine, the
// player's car with its control and engine switches, the change event, and
// the active camera.

#include "car/TrackFixture.h"
#include "engine/modules/EngineModuleTypes.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleSceneManager.h"

#include <vector>

namespace vehicletest {
namespace {

using vehicle::VehicleCamera;
using vehicle::VehicleController;
using vehicle::VehicleSceneManager;

// Each call to manager() goes through VehicleSceneManager::instance() again and keeps no
// reference, so the tests exercise the lookup itself. That matters where a manager is destroyed
// and the next call has to make another.
class VehicleSceneManagerTest : public TrackFixture {
protected:
    VehicleSceneManager& manager() { return VehicleSceneManager::instance(engine); }
};

TEST_F(VehicleSceneManagerTest, TheScenesManagerIsFoundByTypeAndMadeOnlyWhenMissing) {
    // Placed before the first manager() call, so that instance() has a component to find. The
    // count of one below shows that the lookup added no second manager beside it.
    auto& placed = engine.createObject("Managers").addComponent<VehicleSceneManager>();
    EXPECT_EQ(&manager(), &placed);
    EXPECT_EQ(&manager(), &placed);
    EXPECT_EQ(engine.findComponents<VehicleSceneManager>().size(), 1u);

    // The id is copied while the component still lives, because the reference is dead after the
    // destroy. Ids are compared and not addresses, since a new component could be given the old
    // one's memory.
    const engine::HandleId placedId = placed.id();
    engine.destroy(placed.object());
    // Destruction takes effect at the end of a frame, so one has to run before the next lookup can
    // come up empty.
    frames(1);
    VehicleSceneManager& made = manager();
    EXPECT_NE(made.id(), placedId);
    EXPECT_EQ(made.object().name(), "VehicleSceneManager");
    EXPECT_EQ(&manager(), &made);
    EXPECT_EQ(engine.findComponents<VehicleSceneManager>().size(), 1u);
}

TEST_F(VehicleSceneManagerTest, EachEngineFindsItsOwnManagerWhileBothLive) {
    VehicleSceneManager& ours = manager();
    engine::Engine nested;
    // The nested engine gets no vehicle types registered, and instance() still makes its manager
    // there.
    engine::registerEngineModuleTypes(nested.types());
    VehicleSceneManager& theirs = VehicleSceneManager::instance(nested);
    EXPECT_NE(&theirs, &ours);
    EXPECT_EQ(&theirs.engine(), &nested);
    // Asking for ours again after theirs was made would catch a single pointer shared by all
    // engines, and the line after asks once more in the other direction.
    EXPECT_EQ(&manager(), &ours) << "the nested engine's manager never replaces this engine's";
    EXPECT_EQ(&VehicleSceneManager::instance(nested), &theirs);
}

TEST_F(VehicleSceneManagerTest, RegisteringMakesTheCarThePlayersWithTheGivenSwitches) {
    const struct {
        bool controllable;
        bool engineRunning;
    } cases[] = {{true, true}, {false, false}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        VehicleController& car = spawn("DriftCarChassis");
        // Both switches are first set to the opposite of what is wanted, so the checks pass only
        // if registering writes each of them. For {true, false} the car starts without control and
        // with its engine running.
        car.setCanControl(!c.controllable);
        car.setEngineRunning(!c.engineRunning);
        manager().registerPlayerVehicle(car, c.controllable, c.engineRunning);
        EXPECT_EQ(manager().activePlayerVehicle(), &car);
        EXPECT_EQ(manager().activePlayerObject(), &car.object());
        EXPECT_EQ(car.canControl, c.controllable);
        EXPECT_EQ(car.engineRunning, c.engineRunning);
    }
}

TEST_F(VehicleSceneManagerTest, TheChangeEventComesOnlyWhenTheCarChanges) {
    std::vector<VehicleController*> announced;
    // Declared after the vector its callback writes to, so it is destroyed first and the callback
    // never outlives that vector.
    engine::EventSubscription subscription(manager().activePlayerVehicleChanged,
                                           [&](VehicleController* car) { announced.push_back(car); });
    VehicleController& first = spawn("DriftCarChassis");
    VehicleController& second = spawn("GripCarChassis", {10, 0, 0});

    // Four calls give three announcements: the first car, nothing when the same car is registered
    // again with only its control switch changed, then the second car, then null for no car.
    manager().registerPlayerVehicle(first, false, true);
    manager().registerPlayerVehicle(first, true, true);
    manager().setActivePlayerVehicle(&second);
    manager().setActivePlayerVehicle(nullptr);
    EXPECT_EQ(announced, (std::vector<VehicleController*>{&first, &second, nullptr}));
}

TEST_F(VehicleSceneManagerTest, ADestroyedCarReadsAsNoActiveVehicle) {
    VehicleController& car = spawn("DriftCarChassis");
    manager().registerPlayerVehicle(car, true, true);
    engine.destroy(car.object());
    // Nobody tells the manager that the car is gone. After this frame the car reference is dead,
    // so the checks use only what the manager answers.
    frames(1);
    EXPECT_EQ(manager().activePlayerVehicle(), nullptr);
    EXPECT_EQ(manager().activePlayerObject(), nullptr);
}

TEST_F(VehicleSceneManagerTest, TheActiveCameraIsTheScenesRigUnlessOneIsSet) {
    EXPECT_EQ(manager().activeCamera(), nullptr);
    auto& first = engine.createObject("MainCamera").addComponent<VehicleCamera>();
    auto& second = engine.createObject("SpareCamera").addComponent<VehicleCamera>();
    // With two rigs in the scene and none set, the one created first is the answer.
    EXPECT_EQ(manager().activeCamera(), &first);
    manager().setActiveCamera(&second);
    EXPECT_EQ(manager().activeCamera(), &second);
}

TEST_F(VehicleSceneManagerTest, ACameraWithoutATargetFollowsTheActivePlayerVehicle) {
    auto& camera = engine.createObject("MainCamera").addComponent<VehicleCamera>();
    VehicleController& first = spawn("DriftCarChassis");
    VehicleController& second = spawn("GripCarChassis", {30, 0, 0});
    manager().registerPlayerVehicle(first, true, true);
    // The rig was never given a target. It picks up the player's car while a frame runs, so each
    // change of car needs a frame before followed() is read.
    frames(1);
    EXPECT_EQ(camera.followed(), &first.object());
    manager().setActivePlayerVehicle(&second);
    frames(1);
    EXPECT_EQ(camera.followed(), &second.object());
    // A car swap is a cut, not a flight across the scene.
    const engine::Vec3 wanted = camera.viewPosition(engine::drawnPose(second.transform()), camera.view);
    EXPECT_LT(engine::distance(camera.transform().position(), wanted), 1e-3f);
}

}  // namespace
}  // namespace vehicletest
