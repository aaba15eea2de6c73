// The applier on every catalogue car: a car spawned after a visit to the
// garage shows everything stored for it (levels, paint, wheels, decals,
// add-ons), and the fixed order shows where one step builds on another.

#include "GarageCarFixture.h"

#include "engine/data/Template.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_SelectableWheels.h"
#include "game/garage/TX_ModApplier.h"
#include "game/garage/TX_VehicleUpgrade_DecalManager.h"
#include "game/garage/TX_VehicleUpgrade_Engine.h"
#include "game/garage/TX_VehicleUpgrade_Spoiler.h"
#include "game/garage/TX_VehicleUpgrade_SpoilerManager.h"
#include "game/garage/TX_VehicleUpgrade_UpgradeManager.h"
#include "vehicle/VehiclePreferences.h"

namespace garagetest {
namespace {

// Each name serves twice: as the argument of spawn, and, with "(Clone)" added, as the root of the
// preference keys. "DriftCar" therefore stores under the root "DriftCar(Clone)". A car added here
// must offer the wheel, decal and spoiler indices below.
constexpr const char* kCatalogueCarNames[] = {"DriftCar", "Hatchback", "GripCar", "Pickup", "Muscle", "Supercar"};
constexpr int kWheel = 2;
constexpr int kDecal = 1;
constexpr int kSpoiler = 1;

class ModApplierTest : public GarageCarFixture {
protected:
    // Runs before the car is spawned, so the values are already in the store when its applier
    // looks for them. The root has to be the name with its "(Clone)" suffix; values under the
    // plain catalogue name would belong to a different key.
    void storeAGarageVisit(const std::string& root) {
        store().setInt(PreferenceKeys::engineLevel(root), PreferenceKeys::MaxUpgradeLevel);
        store().setInt(PreferenceKeys::selectedWheel(root), kWheel);
        store().setInt(PreferenceKeys::decalSlot(root, "DecalSlot_Bonnet"), kDecal);
        store().setInt(PreferenceKeys::selectedSpoiler(root), kSpoiler);
    }
};

TEST_F(ModApplierTest, ASpawnedCatalogueCarShowsItsStoredLevelsWheelsDecalAndSpoiler) {
    const TX_SelectableWheels* wheels = TX_SelectableWheels::Instance();
    ASSERT_NE(wheels, nullptr);
    // The wheel on the car is expected to be a copy of the catalogue wheel, so the lookup under
    // each collider uses the original's name plus "(Clone)". The at call throws if the list has
    // fewer than three wheels.
    const std::string fittedWheel = wheels->wheels.at(kWheel).wheel->name() + "(Clone)";
    for (const char* name : kCatalogueCarNames) {
        SCOPED_TRACE(name);
        const std::string root = std::string(name) + "(Clone)";
        storeAGarageVisit(root);
        vehicle::VehicleController& car = spawn(name);
        TX_ModApplier* applier = car.object().getComponent<TX_ModApplier>();
        ASSERT_NE(applier, nullptr);
        ASSERT_NE(applier->upgradeManager(), nullptr);
        ASSERT_NE(applier->decalManager(), nullptr);
        ASSERT_NE(applier->spoilerManager(), nullptr);

        // The stored engine level is the highest one, so the torque on the car must equal the
        // upper limit that the engine upgrade itself reports. No torque figure is written here,
        // which lets each car keep its own.
        EXPECT_FLOAT_EQ(car.maxEngineTorque, applier->upgradeManager()->engine.get()->maxEngine());
        for (const engine::WheelCollider* collider : car.wheelColliders())
            EXPECT_NE(collider->object().transform().find(fittedWheel), nullptr);
        const engine::SceneObject* bonnet = car.transform().find("DecalSlot_Bonnet");
        ASSERT_NE(bonnet, nullptr);
        EXPECT_TRUE(bonnet->activeSelf());
        EXPECT_EQ(bonnet->getComponent<engine::MeshRenderer>()->materials.at(0).texture,
                  applier->decalManager()->materials.at(kDecal).texture);
        const auto& spoilers = applier->spoilerManager()->spoiler;
        // Walks the whole list, because fitting one spoiler also means hiding the rest: with index
        // 1 stored, spoiler 0 and those from 2 on must be inactive.
        for (int i = 0; i < static_cast<int>(spoilers.size()); ++i)
            EXPECT_EQ(spoilers[i].get()->object().activeSelf(), i == kSpoiler) << "spoiler " << i;
        // The message after the check is evaluated only when the check fails, so front is not
        // called on an empty list.
        EXPECT_TRUE(warnings().empty()) << warnings().front();
        // The car is destroyed and a frame run before the next name, so two cars do not share the
        // scene. Clearing the log keeps this car's lines out of the next pass.
        engine.destroy(car.object());
        frames(1);
        log.clear();
    }
}

// Paint runs before the spoiler step: a car nobody has painted stores its
// factory colour as it is shown, and the spoiler, which takes the stored body
// colour, already shows that colour on the car's first appearance.
TEST_F(ModApplierTest, TheSpoilerTakesTheBodyColourThatThePaintStepJustApplied) {
    for (const char* name : kCatalogueCarNames) {
        SCOPED_TRACE(name);
        const std::string root = std::string(name) + "(Clone)";
        // Only the spoiler is stored. No body colour is written for the car, so the colour read
        // back after the spawn has to come from the spawn itself.
        store().setInt(PreferenceKeys::selectedSpoiler(root), kSpoiler);
        vehicle::VehicleController& car = spawn(name);
        const engine::Color stored = vehicle::getColor(store(), PreferenceKeys::bodyColor(root), {});
        const TX_VehicleUpgrade_Spoiler& spoiler =
            *car.object().getComponent<TX_ModApplier>()->spoilerManager()->spoiler.at(kSpoiler).get();
        // Rules out the unpainted state first, so that the colour comparison below is made on a
        // spoiler that does take a paint.
        ASSERT_NE(spoiler.index, TX_VehicleUpgrade_Spoiler::kUnpainted);
        EXPECT_EQ(spoiler.color, stored);
        // Without this check the comparison above could also hold when both sides carry the marker
        // for a missing colour.
        EXPECT_NE(stored, PreferenceKeys::BodyColorMissing) << "every catalogue car has a factory colour";
        engine.destroy(car.object());
        frames(1);
    }
}

}  // namespace
}  // namespace garagetest
