// The package's stored car set-up: applied when a car is loaded, skipped
// where nothing usable is stored, and written and applied by the panel.

#include "car/TrackFixture.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/CustomizationLoader.h"
#include "vehicle/CustomizationPanel.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleSceneManager.h"

namespace vehicletest {
namespace {

using vehicle::CameraView;
using vehicle::CustomizationLoader;
using vehicle::VehicleController;

// Follows a car's stored set-up both ways: values put in the preference store reach the wheels and
// camera through the loader, and values given to the panel reach the store, the wheels and the
// camera. Keys are built from the root name of the car, so the set-ups of two templates stay
// apart. The panel works on the scene manager's active player vehicle, which a test must set
// before using it. Unusable values are expected to leave everything as it was.
class CustomizationTest : public TrackFixture {
protected:
    vehicle::VehicleCamera& camera = engine.createObject("MainCamera").addComponent<vehicle::VehicleCamera>();
    engine::PreferenceStore& store = engine.preferences();

    // Checks every wheel, so a value applied to only one axle or one side fails.
    static void expectSuspension(const VehicleController& car, float spring, float damper) {
        for (const engine::WheelCollider* wheel : car.wheelColliders()) {
            EXPECT_FLOAT_EQ(wheel->spring, spring);
            EXPECT_FLOAT_EQ(wheel->damper, damper);
        }
    }
};

TEST_F(CustomizationTest, TheKeysBeginWithTheCarsRootName) {
    // The root name includes the "(Clone)" suffix that spawned cars carry. The full key text is
    // spelled out here because a change to it would leave set-ups already stored under the old
    // keys unread.
    EXPECT_EQ(CustomizationLoader::springKey("DriftCarChassis(Clone)"), "DriftCarChassis(Clone)_VehiclePackage_SuspensionSpring");
    EXPECT_EQ(CustomizationLoader::damperKey("DriftCarChassis(Clone)"), "DriftCarChassis(Clone)_VehiclePackage_SuspensionDamper");
    EXPECT_EQ(CustomizationLoader::cameraViewKey("DriftCarChassis(Clone)"), "DriftCarChassis(Clone)_VehiclePackage_CameraView");
}

TEST_F(CustomizationTest, AStoredSetUpReachesTheCarWhenItIsLoadedAndOnlyThatCar) {
    store.setFloat(CustomizationLoader::springKey("DriftCarChassis(Clone)"), 52000.0f);
    store.setFloat(CustomizationLoader::damperKey("DriftCarChassis(Clone)"), 6100.0f);
    // The view is stored as an integer, and 2 is read back below as CameraView::Top.
    store.setInt(CustomizationLoader::cameraViewKey("DriftCarChassis(Clone)"), 2);
    VehicleController& drift = spawn("DriftCarChassis");
    VehicleController& grip = spawn("GripCarChassis", {10, 0, 0});
    // The authored values are taken before any loading, so they can be compared after the load
    // that should change nothing.
    const float gripSpring = grip.wheelColliders().front()->spring;
    const float gripDamper = grip.wheelColliders().front()->damper;

    CustomizationLoader::load(drift);
    expectSuspension(drift, 52000.0f, 6100.0f);
    EXPECT_EQ(camera.view, CameraView::Top);

    // The first load left the camera at Top. Moving it to Chase means that a view leaking from the
    // other car's set-up would be noticed after the second load.
    camera.setView(CameraView::Chase);
    CustomizationLoader::load(grip);  // nothing stored for this car: authored values stay
    expectSuspension(grip, gripSpring, gripDamper);
    EXPECT_EQ(camera.view, CameraView::Chase);
}

TEST_F(CustomizationTest, UnusableStoredValuesAreSkippedWithAWarningAndKept) {
    const std::string car = "DriftCarChassis(Clone)";
    const struct {
        const char* what;
        // A plain function pointer is enough, as the lambdas below capture nothing and receive the
        // store and the car name as arguments.
        void (*storeIt)(engine::PreferenceStore&, const std::string&);
    } cases[] = {
        {"a spring rate of zero", [](engine::PreferenceStore& s, const std::string& c) {
             s.setFloat(CustomizationLoader::springKey(c), 0.0f);
         }},
        {"a negative damper", [](engine::PreferenceStore& s, const std::string& c) {
             s.setFloat(CustomizationLoader::damperKey(c), -1.0f);
         }},
        {"a spring rate stored as text", [](engine::PreferenceStore& s, const std::string& c) {
             s.setString(CustomizationLoader::springKey(c), "stiff");
         }},
        {"a view that does not exist", [](engine::PreferenceStore& s, const std::string& c) {
             s.setInt(CustomizationLoader::cameraViewKey(c), 7);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The store and the log are both cleared, so each case holds one bad value and cannot pass
        // on a warning left by the case before it.
        store.deleteAll();
        log.clear();
        c.storeIt(store, car);
        const auto before = store.entries();
        const vehicle::CarSetup setup = CustomizationLoader::read(store, car);
        // None of the three fields may be set: the one stored value is unusable and the other two
        // keys are absent.
        EXPECT_FALSE(setup.suspensionSpring || setup.suspensionDamper || setup.cameraView);
        EXPECT_TRUE(log.contains("is not usable"));
        // Skipping a value must not delete its entry, so the number of entries stays the same.
        EXPECT_EQ(store.entries().size(), before.size());
    }
}

TEST_F(CustomizationTest, ThePanelStoresAndAppliesEachSettingForTheActiveCar) {
    VehicleController& car = spawn("DriftCarChassis");
    // Registration makes this car the active one, which the panel's setters need in order to
    // succeed.
    vehicle::VehicleSceneManager::instance(engine).registerPlayerVehicle(car, false, false);
    auto& panel = engine.createObject("TuningPanel").addComponent<vehicle::CustomizationPanel>();

    EXPECT_TRUE(panel.setSuspensionSpring(41000.0f));
    EXPECT_TRUE(panel.setSuspensionDamper(3900.0f));
    EXPECT_TRUE(panel.setCameraView(CameraView::Bumper));
    expectSuspension(car, 41000.0f, 3900.0f);
    EXPECT_EQ(camera.view, CameraView::Bumper);
    EXPECT_FLOAT_EQ(store.getFloat(CustomizationLoader::springKey("DriftCarChassis(Clone)"), 0), 41000.0f);
    EXPECT_FLOAT_EQ(store.getFloat(CustomizationLoader::damperKey("DriftCarChassis(Clone)"), 0), 3900.0f);
    // Bumper is stored as 1; the fallback of -1 would reveal a missing key.
    EXPECT_EQ(store.getInt(CustomizationLoader::cameraViewKey("DriftCarChassis(Clone)"), -1), 1);
    EXPECT_FLOAT_EQ(panel.shown().suspensionSpring, 41000.0f);
    EXPECT_EQ(panel.shown().cameraView, CameraView::Bumper);

    // A refused value returns false and goes nowhere: both the store and the wheels keep the 41000
    // set earlier.
    EXPECT_FALSE(panel.setSuspensionSpring(-3.0f));
    EXPECT_FLOAT_EQ(store.getFloat(CustomizationLoader::springKey("DriftCarChassis(Clone)"), 0), 41000.0f);
    expectSuspension(car, 41000.0f, 3900.0f);
}

TEST_F(CustomizationTest, ThePanelLoadsTheStoredSetUpOfTheActiveCarAndShowsIt) {
    // Only the spring is stored, so the damper the panel shows at the end has to come from the
    // car's own wheels.
    store.setFloat(CustomizationLoader::springKey("GripCarChassis(Clone)"), 60000.0f);
    VehicleController& car = spawn("GripCarChassis");
    vehicle::VehicleSceneManager::instance(engine).setActivePlayerVehicle(&car);
    auto& panel = engine.createObject("TuningPanel").addComponent<vehicle::CustomizationPanel>();
    panel.loadAndRefresh();
    EXPECT_FLOAT_EQ(car.wheelColliders().back()->spring, 60000.0f);
    EXPECT_FLOAT_EQ(panel.shown().suspensionSpring, 60000.0f);
    EXPECT_FLOAT_EQ(panel.shown().suspensionDamper, car.wheelColliders().front()->damper);
}

TEST_F(CustomizationTest, WithoutAnActiveCarThePanelChangesNothing) {
    auto& panel = engine.createObject("TuningPanel").addComponent<vehicle::CustomizationPanel>();
    // With no car there is no root name to build a key from, so the setter reports failure, and
    // the store is still empty at the end.
    EXPECT_FALSE(panel.setSuspensionSpring(40000.0f));
    panel.loadAndRefresh();
    EXPECT_TRUE(log.contains("no active player vehicle"));
    EXPECT_TRUE(store.entries().empty());
}

}  // namespace
}  // namespace vehicletest
