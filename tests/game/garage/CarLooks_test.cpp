// Paint, wheels and decals on the catalogue cars: what each manager shows on
// the car, what it stores, and how it meets stored values that make no sense.

#include "GarageCarFixture.h"

#include "engine/data/Template.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_SelectableWheels.h"
#include "game/garage/TX_VehicleUpgrade_Decal.h"
#include "game/garage/TX_VehicleUpgrade_DecalManager.h"
#include "game/garage/TX_VehicleUpgrade_PaintManager.h"
#include "game/garage/TX_VehicleUpgrade_WheelManager.h"
#include "vehicle/VehiclePreferences.h"
#include "vehicle/WheelModel.h"

#include <gmock/gmock.h>

#include <string>

namespace garagetest {
namespace {

using engine::Color;
using ::testing::HasSubstr;

void expectColorEquals(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// The car is spawned before a test body runs, so values stored by a test are not picked up by the
// spawn. Tests that check stored values therefore call the manager's Initialize again.
class CarLooksTest : public GarageCarFixture {
protected:
    vehicle::VehicleController& car = spawn("DriftCar");
    const std::string root = "DriftCar(Clone)";

    Color bodyPaint() const { return car.object().getComponent<engine::MeshRenderer>()->materials.at(0).color; }
    // Looks on the car's root object only, so these managers must sit there and not on a child.
    template <class T>
    T& manager() const {
        T* found = car.object().getComponent<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The radii come in the order of wheelColliders, so two calls can be compared wheel by wheel.
    std::vector<float> wheelRadii() const {
        std::vector<float> radii;
        for (const engine::WheelCollider* wheel : car.wheelColliders()) radii.push_back(wheel->radius);
        return radii;
    }
    // The result of find is dereferenced unchecked, so the name must be that of an object the car
    // has.
    engine::SceneObject& slot(const char* name) const { return *car.transform().find(name); }
};

// ---- Paint ------------------------------------------------------------------

TEST_F(CarLooksTest, TheBodyShowsSevenTenthsOfTheChosenColourWhileTheStoreKeepsItWhole) {
    // The orange row has an alpha of 1.5, which shows as 1.05: the scaling covers alpha and
    // nothing is clamped at 1.
    const struct {
        const char* name;
        Color chosen, shown;
    } rows[] = {{"Orange", {1, 0.5f, 0, 1.5f}, {0.7f, 0.35f, 0, 1.05f}},
                {"White", {1, 1, 1, 1}, {0.7f, 0.7f, 0.7f, 0.7f}},
                {"Pink", {1, 0, 0.5f, 1}, {0.7f, 0, 0.35f, 0.7f}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        manager<TX_VehicleUpgrade_PaintManager>().Paint(row.chosen);
        expectColorEquals(bodyPaint(), row.shown);
        // The store must hold the unscaled colour. If the shown 0.7 were stored, the next
        // Initialize would scale it again to 0.49 and the car would darken with each load.
        expectColorEquals(vehicle::getColor(store(), root + "BodyColor", {}), row.chosen);
    }
}

// A new paint manager's default is the grey that an unpainted car shows; the
// catalogue cars set their factory colour there instead, so that a car nobody
// has painted keeps the look it was built with.
TEST_F(CarLooksTest, AnUnpaintedCarShowsSevenTenthsOfItsDefaultColour) {
    auto& paint = manager<TX_VehicleUpgrade_PaintManager>();
    paint.Initialize();
    // Since the body shows 0.7 of the default, the default red must be about 0.82 / 0.7 = 1.17,
    // above 1. Clamping the default would make the car darker than its factory look.
    const Color factoryRed{0.82f, 0.12f, 0.08f, 1.0f};  // the starter chassis's body colour
    EXPECT_NEAR(bodyPaint().r, factoryRed.r, 0.002f);
    EXPECT_NEAR(bodyPaint().g, factoryRed.g, 0.002f);
    EXPECT_NEAR(bodyPaint().b, factoryRed.b, 0.002f);

    store().deleteKey(root + "BodyColor");  // showing a car stores the colour it shows
    // The key has to be gone before Initialize, or the stored colour would win over the new
    // default. This grey is 0.5 with alpha 1, so it shows as 0.35 with alpha 0.7.
    paint.defaultColor = PreferenceKeys::BodyColorMissing;
    paint.Initialize();
    expectColorEquals(bodyPaint(), {0.35f, 0.35f, 0.35f, 0.7f});
}

// Corrupt text decodes to (0, 0, 0, 0) with the decoder's error line; the car
// is painted and stored in the default grey rather than drawn invisible.
TEST_F(CarLooksTest, ACorruptStoredColourPaintsAndStoresTheDefaultKeepingTheDecodersError) {
    const struct {
        const char* what;
        const char* stored;
        const char* decoderLine;
    } rows[] = {{"not Base64", "%%%not-base64%%%", "is not Base64 text"},
                {"a wrong length", "AAAAgD8AAA==", "holds 7 bytes"},
                {"a wrong kind byte", "AQAAgD8AAAAAAAAAAAAAgD8=", "has array kind 1"},
                {"too few floats", "AAAAgD8=", "holds 1 floats"}};
    // The car's own default is its factory colour; setting the grey here gives every row the same
    // expected result.
    manager<TX_VehicleUpgrade_PaintManager>().defaultColor = PreferenceKeys::BodyColorMissing;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        log.clear();
        // Each row must store its text anew, because the previous Initialize replaced the bad
        // value with the encoded default.
        store().setString(root + "BodyColor", row.stored);
        manager<TX_VehicleUpgrade_PaintManager>().Initialize();
        expectColorEquals(bodyPaint(), {0.35f, 0.35f, 0.35f, 0.7f});
        EXPECT_EQ(store().getString(root + "BodyColor"), vehicle::encodeColor({0.5f, 0.5f, 0.5f, 1}));
        // Errors and warnings are joined, so the check does not depend on which level each line is
        // logged at. Exactly two are expected for a row: the decoder's own and the one about the
        // invisible colour.
        std::vector<std::string> lines = errors();
        for (const std::string& line : warnings()) lines.push_back(line);
        EXPECT_THAT(lines, ::testing::UnorderedElementsAre(HasSubstr(row.decoderLine), HasSubstr("invisible")));
    }
}

// ---- Wheels -------------------------------------------------------------------

TEST_F(CarLooksTest, AFittedCatalogueWheelShowsOnEveryWheelWithItsRadiusAndIsStoredForTheCar) {
    const TX_SelectableWheels* catalogue = TX_SelectableWheels::Instance();
    ASSERT_NE(catalogue, nullptr);
    // Six entries make index 4 valid here, and they are what the stored-wheel test below counts on
    // when it uses 6 as an index past the end.
    ASSERT_GE(catalogue->wheels.size(), 6u);
    const engine::Template& wheel = *catalogue->wheels[4].wheel;
    manager<TX_VehicleUpgrade_WheelManager>().UpdateWheel(4);
    EXPECT_EQ(store().getInt(root + "SelectedWheel"), 4);
    for (const engine::WheelCollider* collider : car.wheelColliders()) {
        // Exactly one active clone is wanted under each collider: 0 would mean the wheel was not
        // fitted, 2 that it was fitted twice.
        int shown = 0;
        for (const engine::SceneObject* model : collider->object().transform().children())
            if (model->activeSelf() && model->name() == wheel.name() + "(Clone)") ++shown;
        EXPECT_EQ(shown, 1);
        const auto* model = collider->object().getComponentInChildren<vehicle::WheelModel>();
        ASSERT_NE(model, nullptr);
        // The collider must take the radius of the fitted model, or the car would roll at a height
        // that does not match the wheel on show.
        EXPECT_FLOAT_EQ(collider->radius, model->radius);
    }
}

TEST_F(CarLooksTest, AStoredWheelOutsideTheCatalogueLeavesTheCarsWheelsWithOneWarning) {
    const std::vector<float> own = wheelRadii();
    // 6 is the first index past a catalogue of six. Adding a seventh wheel makes it valid, and
    // this row must then move up.
    for (int stored : {6, 99, -2}) {
        SCOPED_TRACE(stored);
        log.clear();
        store().setInt(root + "SelectedWheel", stored);
        manager<TX_VehicleUpgrade_WheelManager>().Initialize();
        EXPECT_EQ(wheelRadii(), own);
        EXPECT_THAT(warnings(), ::testing::ElementsAre(HasSubstr("not in the wheel catalogue")));
        EXPECT_EQ(store().getInt(root + "SelectedWheel"), stored) << "a stored value is never lost";
    }
}

// ---- Decals -------------------------------------------------------------------

TEST_F(CarLooksTest, ADecalGoesIntoTheSelectedSlotAndIsStoredUnderThatSlotsName) {
    auto& decals = manager<TX_VehicleUpgrade_DecalManager>();
    ASSERT_EQ(decals.decal.size(), 3u);
    // SetDecalMaterial takes only the decal; the slot comes from selectedIndex, which must be set
    // first. Slot 2 is the right one.
    decals.selectedIndex = 2;
    decals.SetDecalMaterial(3);
    engine::SceneObject& right = slot("DecalSlot_Right");
    EXPECT_TRUE(right.activeSelf());
    EXPECT_EQ(right.getComponent<engine::MeshRenderer>()->materials.at(0), decals.materials[3]);
    EXPECT_EQ(store().getInt(root + "DecalSlot_Right"), 3);
    EXPECT_FALSE(slot("DecalSlot_Bonnet").activeSelf());

    // -1 takes the decal off: the slot is hidden and -1 is stored.
    decals.SetDecalMaterial(-1);
    EXPECT_FALSE(right.activeSelf());
    // The fallback of 7 tells a stored -1 from a missing key, which would read as 7.
    EXPECT_EQ(store().getInt(root + "DecalSlot_Right", 7), -1);
}

TEST_F(CarLooksTest, StoredDecalsShowWhenTheCarIsSetUpAndBadOnesLeaveTheSlotEmptyWithOneWarning) {
    // With six materials, 5 is the last valid decal and 6 the first invalid one; -7 covers the
    // negative side.
    store().setInt(root + "DecalSlot_Bonnet", 5);
    store().setInt(root + "DecalSlot_Left", 6);
    store().setInt(root + "DecalSlot_Right", -7);
    auto& decals = manager<TX_VehicleUpgrade_DecalManager>();
    decals.Initialize();
    EXPECT_TRUE(slot("DecalSlot_Bonnet").activeSelf());
    EXPECT_EQ(slot("DecalSlot_Bonnet").getComponent<engine::MeshRenderer>()->materials.at(0), decals.materials[5]);
    for (const char* empty : {"DecalSlot_Left", "DecalSlot_Right"}) EXPECT_FALSE(slot(empty).activeSelf()) << empty;
    EXPECT_THAT(warnings(), ::testing::ElementsAre(HasSubstr("Decal 6 is not among"), HasSubstr("Decal -7 is not among")));
    // The bad numbers stay in the store although their slots are empty.
    EXPECT_EQ(store().getInt(root + "DecalSlot_Left"), 6);
    EXPECT_EQ(store().getInt(root + "DecalSlot_Right"), -7);
}

TEST_F(CarLooksTest, ADecalChoiceOutsideTheMaterialsOrSlotsChangesNothing) {
    auto& decals = manager<TX_VehicleUpgrade_DecalManager>();
    // In each row only one of the two numbers is out of range, so each check is tried alone: decal
    // 6 in a valid slot, then decal 1 in slots 3 and -1.
    const struct {
        int slot, decal;
        const char* warning;
    } rows[] = {{0, 6, "Decal 6 is not among"}, {3, 1, "Decal slot 3 is not one of"}, {-1, 1, "Decal slot -1"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.warning);
        log.clear();
        decals.selectedIndex = row.slot;
        decals.SetDecalMaterial(row.decal);
        EXPECT_THAT(warnings(), ::testing::ElementsAre(HasSubstr(row.warning)));
        EXPECT_FALSE(store().hasKey(root + "DecalSlot_Bonnet"));
    }
}

// Owning "Decal_<i>" is shared by all cars, so decal i must be the same decal
// on every car; the wheel catalogue is one list for all cars already.
TEST(CarLookTemplates, EveryCarWithDecalsCarriesTheSameDecalMaterials) {
    GarageCar garage;
    std::vector<engine::Material> first;
    for (const char* name : {"DriftCar", "GripCar"}) {
        SCOPED_TRACE(name);
        vehicle::VehicleController& car = garage.spawn(name);
        const auto* decals = car.object().getComponent<TX_VehicleUpgrade_DecalManager>();
        ASSERT_NE(decals, nullptr);
        EXPECT_GE(decals->materials.size(), 6u);
        for (const engine::Material& material : decals->materials) EXPECT_FALSE(material.texture.empty());
        // The first car supplies the reference list, so its own comparison passes trivially; the
        // second car is the real test. Vector equality covers length and order as well as the
        // materials.
        if (first.empty()) first = decals->materials;
        EXPECT_EQ(decals->materials, first);
    }
}

}  // namespace
}  // namespace garagetest
