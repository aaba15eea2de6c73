// Wheel set swaps on the player's car and on a lent mission car: the stock
// models recorded before any change, restored after several, and wheels the
// record does not hold passed by.

#include "tests/game/openworld/MissionFixture.h"

#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/openworld/UniversalWheelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace missiontest {
namespace {

// Compares, wheel by wheel, which child of each wheel collider's object is active on the player's
// car or a lent one. The constructor adds the manager and runs one frame, so its watch has
// recorded the player's car before a test body starts. Tests then change, restore, or tamper with
// the record from that state, and read the result through shownModels and all. The closing test
// leaves this fixture aside and checks, on a fresh track for each car, the child order that the
// records are built from.
class WheelSwap : public MissionFixture {
protected:
    UniversalWheelManager* wheels = nullptr;

    WheelSwap() {
        wheels = &engine.createObject("WheelStand").addComponent<UniversalWheelManager>();
        frames(1);
    }

    // The lookup result is dereferenced unchecked, so a name must belong to a loaded template.
    const engine::Template& wheel(const std::string& name) { return *engine.assets().findTemplate(name); }

    // The shown model of each wheel (the one active child of its collider's object).
    static std::vector<std::string> shownModels(const vehicle::VehicleController& car) {
        std::vector<std::string> names;
        for (const engine::WheelCollider* collider : car.wheelColliders()) {
            // Two active children are joined, as in "Model+Wheel_Tri(Clone)", and no active child
            // gives an empty string. A comparison with a single name therefore also fails when the
            // stock model was left visible beside the new one.
            std::string shown;
            for (const engine::SceneObject* child : collider->object().transform().children())
                if (child->activeSelf()) shown += (shown.empty() ? "" : "+") + child->name();
            names.push_back(shown);
        }
        return names;
    }
    // Comparing with a vector of four checks the number of wheels as well as their names.
    static std::vector<std::string> all(const std::string& name) { return std::vector<std::string>(4, name); }
};

TEST_F(WheelSwap, TheWatchRecordsTheActiveCarsStockModels) {
    const std::vector<engine::ObjectRef>* record = wheels->RecordOf(*player);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->size(), player->wheelColliders().size());
    // Entry i of the record belongs to collider i, and it must be the very child object, not one
    // that merely has the same name.
    for (std::size_t i = 0; i < record->size(); ++i)
        EXPECT_EQ((*record)[i].get(), player->wheelColliders()[i]->object().transform().child(0));
    EXPECT_TRUE(log.contains("Сохранены оригинальные колеса для: DriftCar(Clone)"));
}

TEST_F(WheelSwap, AChangeRightAfterACarSwapRecordsTheNewCarFirst) {
    manager->SpawnMissionCar("taxi");
    vehicle::VehicleController* taxi = manager->CurrentPlayerCar();
    ASSERT_NE(taxi, nullptr);
    ASSERT_EQ(wheels->RecordOf(*taxi), nullptr) << "the watch has not looked yet";
    // The stock children are noted before the change, because afterwards each collider object also
    // holds a clone.
    std::vector<engine::SceneObject*> stock;
    for (const engine::WheelCollider* collider : taxi->wheelColliders())
        stock.push_back(collider->object().transform().child(0));

    // No frame runs between the spawn and this call, so the change itself has to make the record.
    // If it recorded after adding the wheels, or not at all, the checks below would fail.
    wheels->ChangeToCustomWheels(&wheel("Wheel_Tri"));
    const std::vector<engine::ObjectRef>* record = wheels->RecordOf(*taxi);
    ASSERT_NE(record, nullptr);
    for (std::size_t i = 0; i < stock.size(); ++i) EXPECT_EQ((*record)[i].get(), stock[i]);
    EXPECT_EQ(shownModels(*taxi), all("Wheel_Tri(Clone)"));
    EXPECT_EQ(shownModels(*player), all("Model")) << "the player's own car keeps its wheels";
}

TEST_F(WheelSwap, RestoreAfterTwoChangesShowsTheStockModelsOnly) {
    const float stockRadius = player->wheelColliders()[0]->radius;
    wheels->ChangeToCustomWheels(&wheel("Wheel_Classic"));
    // The second change finds a car that already wears custom wheels. Its record must still hold
    // the stock models, or the restore below would bring back Wheel_Classic(Clone).
    wheels->ChangeToCustomWheels(&wheel("Wheel_Turbine"));
    EXPECT_EQ(shownModels(*player), all("Wheel_Turbine(Clone)"));
    const float changedRadius = player->wheelColliders()[0]->radius;
    EXPECT_NE(changedRadius, stockRadius) << "the change sizes the colliders";

    wheels->RestoreOriginalWheels();
    EXPECT_EQ(shownModels(*player), all("Model"));
    EXPECT_EQ(player->wheelColliders()[0]->radius, changedRadius) << "restore leaves the last radius";
    EXPECT_TRUE(log.contains("Колеса возвращены к стандартным для: DriftCar(Clone)"));
}

TEST_F(WheelSwap, RestoreOnACarNeverChangedHidesEveryOtherChild) {
    // This child joins wheel 1 after the record was made, so it is active but not the recorded
    // model.
    engine::SceneObject& extra = engine.createObject("Extra", &player->wheelColliders()[1]->object());
    ASSERT_TRUE(extra.activeSelf());
    wheels->RestoreOriginalWheels();
    EXPECT_EQ(shownModels(*player), all("Model"));
    EXPECT_FALSE(extra.activeSelf());
}

TEST_F(WheelSwap, WheelsWithoutARecordEntryArePassedBy) {
    // The record of wheel 0 empty, as for a collider object without children.
    auto& entry = wheels->originalWheels.front().second;
    entry[0] = nullptr;
    // The change still reaches wheel 0, whose entry is empty; it is the restore after it that has
    // to skip that wheel and leave the clone showing.
    wheels->ChangeToCustomWheels(&wheel("Wheel_Mesh"));
    wheels->RestoreOriginalWheels();
    const std::vector<std::string> shown = shownModels(*player);
    EXPECT_EQ(shown[0], "Wheel_Mesh(Clone)") << "nothing to bring back on wheel 0";
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], "Model") << i;
}

TEST_F(WheelSwap, WithoutAnActiveCarRestoreWarnsAndChangeDoesNothing) {
    sceneManager->setActivePlayerVehicle(nullptr);
    // The log is compared by size, so a single line from either of the next two calls would fail
    // the test, whatever its text.
    const std::size_t before = log.texts().size();
    wheels->ChangeToCustomWheels(&wheel("Wheel_Tri"));
    wheels->DebugWheelStructure();
    EXPECT_EQ(log.texts().size(), before);
    EXPECT_EQ(shownModels(*player), all("Model"));
    // The player's car still has its record here; the warning comes from there being no active car
    // to look it up for.
    wheels->RestoreOriginalWheels();
    EXPECT_TRUE(log.contains("Не найдены оригинальные колеса для этого автомобиля"));
}

TEST_F(WheelSwap, DebugWritesTheWheelHierarchy) {
    // One change leaves two children under each collider object: the stock model, switched off, at
    // index 0 and the clone, switched on, at index 1. The lines expected below follow from that.
    wheels->ChangeToCustomWheels(&wheel("Wheel_Tri"));
    wheels->DebugWheelStructure();
    EXPECT_TRUE(log.contains("=== СТРУКТУРА КОЛЕС ==="));
    EXPECT_TRUE(log.contains("Колесо 0: " + player->wheelColliders()[0]->object().name()));
    EXPECT_TRUE(log.contains("Дочерние объекты: 2"));
    EXPECT_TRUE(log.contains("  - Дочерний 0: Model (активен: False)"));
    EXPECT_TRUE(log.contains("  - Дочерний 1: Wheel_Tri(Clone) (активен: True)"));
}

// Every car the player can drive keeps the structure the swap relies on.
TEST(CarTemplates, EachWheelColliderObjectsFirstChildIsItsStockModel) {
    for (const char* name : {"DriftCar", "GripCar", "Hatchback", "Muscle", "Pickup", "Supercar", "DeliveryVan", "Taxi",
                             "CargoPickup"}) {
        SCOPED_TRACE(name);
        vehicletest::TestTrack track;
        registerGameTypes(track.engine.types());
        vehicle::VehicleController& car = track.spawn(name);
        // A failed assertion returns from the whole test, so cars later in the list are then not
        // checked; the trace above names the one that stopped it.
        ASSERT_EQ(car.wheelColliders().size(), 4u);
        for (const engine::WheelCollider* collider : car.wheelColliders()) {
            // Index 0 matters because the manager's record takes that child as the stock model. A
            // template with another child in front would have the wrong object brought back by a
            // restore.
            const engine::SceneObject* stock = collider->object().transform().child(0);
            ASSERT_NE(stock, nullptr) << collider->object().name();
            EXPECT_NE(stock->getComponent<engine::MeshRenderer>(), nullptr) << collider->object().name();
            EXPECT_TRUE(stock->activeSelf());
        }
    }
}

}  // namespace
}  // namespace missiontest
