// The mission car swap on the test track: the player's car hidden and shown
// again where it was, mission cars lent by id, the stored car name, the one
// manager per scene and the quit hook.

#include "tests/game/openworld/MissionFixture.h"

#include "engine/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace missiontest {
namespace {

using CarMemory = MissionFixture;

// The yaw and position are unlike the start pose and the mission rows' use of them, so the pose
// that comes back can be told apart.
const engine::Vec3 kParked{12.0f, 0.3f, -7.0f};

// Parks the player's car away from where it spawned, so that a return to the
// hidden pose cannot pass for a return to the start.
void park(vehicle::VehicleController& car) {
    car.transform().setPositionAndRotation(kParked, engine::fromEuler({0.0f, 30.0f, 0.0f}));
}

// Start-up has to link four places to one car: the manager's current and saved car, the camera
// target, the scene manager's active vehicle and the stored name. The object is called
// "DriftCar(Clone)" but is stored as "DriftCar". The Russian log lines say that the player's car
// was found and that the car was saved.
TEST_F(CarMemory, StartUpMakesThePlayersCarCurrentAndStoresItsName) {
    EXPECT_EQ(CarMemoryManager::Instance(), manager);
    EXPECT_EQ(manager->CurrentPlayerCar(), player);
    EXPECT_EQ(manager->savedPlayerCar.get(), &player->object());
    EXPECT_EQ(engine.preferences().getString(CarMemoryManager::CAR_NAME_KEY), "DriftCar");
    EXPECT_EQ(camera->target.get(), &player->object());
    EXPECT_EQ(sceneManager->activePlayerVehicle(), player);
    EXPECT_TRUE(log.contains("Машина игрока найдена: DriftCar(Clone)"));
    EXPECT_TRUE(log.contains("Машина сохранена: DriftCar"));
}

struct SecondManagerCase {
    const char* name;
    bool firstStillLive;
};

class SecondManager : public MissionFixture, public ::testing::WithParamInterface<SecondManagerCase> {};

TEST_P(SecondManager, RemovesItselfOnlyWhileTheFirstLives) {
    if (!GetParam().firstStillLive) {
        // The instance is cleared only once the destroyed object has gone, so a frame runs before
        // the check and before the second manager is added.
        engine.destroy(manager->object());
        frames(1);
        ASSERT_EQ(CarMemoryManager::Instance(), nullptr);
    }
    engine::SceneObject& second = engine.createObject("Second");
    // The reference is valid only while the second object lives. With the first manager alive that
    // object is removed during the next frames, so only the other branch may use it.
    CarMemoryManager& added = second.addComponent<CarMemoryManager>();
    frames(2);

    if (GetParam().firstStillLive) {
        EXPECT_TRUE(engine.findObject("Second") == nullptr) << "the second manager's object is gone";
        EXPECT_EQ(CarMemoryManager::Instance(), manager);
        EXPECT_EQ(manager->CurrentPlayerCar(), player) << "the first keeps the car";
    } else {
        EXPECT_EQ(CarMemoryManager::Instance(), &added);
        EXPECT_EQ(added.CurrentPlayerCar(), player) << "the new one starts up as the first did";
    }
}

// The name field becomes the end of the test's name, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SecondManager,
                         ::testing::Values(SecondManagerCase{"FirstLive", true}, SecondManagerCase{"FirstGone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CarNameCase {
    const char* objectName;
    const char* stored;
};

// The suffix is removed wherever it stands and the ends are trimmed: "Delivery Van (Clone)"
// becomes "Delivery Van " and then "Delivery Van". Trimming only before the removal would leave
// that last space. Spaces inside the name stay, "(clone)" in lower case is not a suffix, and a
// name that is nothing but the suffix gives an empty string.
TEST(CarNameOf, RemovesEveryCloneSuffixAndSurroundingWhiteSpace) {
    const CarNameCase cases[] = {
        {"DriftCar(Clone)", "DriftCar"},       {"DriftCar", "DriftCar"},
        {"  Taxi(Clone) ", "Taxi"},            {"\tTaxi(Clone)\n", "Taxi"},
        {"Taxi(Clone)(Clone)", "Taxi"},        {"Cargo(Clone)Pickup", "CargoPickup"},
        {"Delivery Van (Clone)", "Delivery Van"}, {"(Clone)", ""},
        {"Taxi(clone)", "Taxi(clone)"},        {"", ""},
    };
    for (const CarNameCase& c : cases) EXPECT_EQ(CarMemoryManager::CarNameOf(c.objectName), c.stored) << c.objectName;
}

TEST_F(CarMemory, SavingStoresTheNameWithoutCloneSuffixTrimmed) {
    // Goes through the same cleaning by way of the live object's name: two suffixes and the outer
    // spaces are dropped, leaving "DriftCar".
    player->object().setName("  DriftCar(Clone)(Clone)  ");
    manager->SaveCurrentCar();
    EXPECT_EQ(engine.preferences().getString(CarMemoryManager::CAR_NAME_KEY), "DriftCar");
}

TEST_F(CarMemory, AMissionCarComesOutAtItsRowAndThePlayersCarReturnsWhereItWasHidden) {
    park(*player);
    frames(1);
    // Read after a frame has run, as physics may move the parked car a little. This is the pose in
    // which the car is about to be hidden.
    const engine::Vec3 hiddenAt = player->transform().position();
    // Marks the end of the log so far, so that start-up lines do not enter the sequence compared
    // below.
    const std::size_t first = log.texts().size();
    manager->SpawnMissionCar("van");

    vehicle::VehicleController* van = manager->CurrentPlayerCar();
    ASSERT_NE(van, nullptr);
    EXPECT_EQ(van->object().name(), "DeliveryVan(Clone)");
    EXPECT_LT(engine::distance(van->transform().position(), manager->missionCars[0].spawnPosition), 1e-3f);
    EXPECT_TRUE(van->canControl) << "the player drives it at once";
    // The player's car is switched off and not destroyed, so the player pointer stays good for the
    // checks after the mission.
    EXPECT_FALSE(player->object().activeSelf());
    EXPECT_TRUE(manager->IsMissionRunning());
    EXPECT_EQ(camera->target.get(), &van->object());
    EXPECT_EQ(sceneManager->activePlayerVehicle(), van);
    EXPECT_EQ(engine.preferences().getString(CarMemoryManager::CAR_NAME_KEY), "DriftCar") << "the lent car is not stored";

    frames(30);
    manager->CompleteMissionAndReturnToPlayerCar();
    // Lets the destroyed mission car leave the scene. The returned car is simulated for this frame
    // too, so its position is compared with 0.05 of slack and not the 1e-3 used where no frame
    // runs in between.
    frames(1);
    // The second argument makes the search include inactive objects, so a car that was merely
    // hidden would still be found and fail the check.
    EXPECT_TRUE(engine.findObject("DeliveryVan(Clone)", true) == nullptr) << "the mission car is destroyed";
    EXPECT_TRUE(player->object().activeSelf());
    EXPECT_EQ(manager->CurrentPlayerCar(), player);
    EXPECT_LT(engine::distance(player->transform().position(), hiddenAt), 0.05f);
    EXPECT_EQ(camera->target.get(), &player->object());
    EXPECT_EQ(sceneManager->activePlayerVehicle(), player);
    // The order is part of the behaviour. Lending logs the car switched off, then the camera
    // moved, then the scene manager updated. Returning logs the mission car removed, the camera,
    // the scene manager, and last the saved car switched on.
    const std::vector<std::string> expected = {
        "Машина отключена", "Камера переключена на: DeliveryVan(Clone)", "Scene Manager обновлен для: DeliveryVan(Clone)",
        "Машина миссии удалена", "Камера переключена на: DriftCar(Clone)", "Scene Manager обновлен для: DriftCar(Clone)",
        "Сохраненная машина включена: DriftCar(Clone)"};
    // Other log lines are skipped, but a repeated line is kept, so a step that runs twice fails
    // the comparison as well as one out of order.
    std::vector<std::string> seen;
    for (const std::string& line : logSince(first))
        if (std::find(expected.begin(), expected.end(), line) != expected.end()) seen.push_back(line);
    EXPECT_EQ(seen, expected);
}

struct LookupCase {
    const char* name;
    const char* missionId;
    const char* lentCar;  // null: none, the player's car comes back
};

// Each row gives a template name and then a mission id. The id "taxi" stands in rows 0 and 2,
// "Taxi" in row 1, and "empty" in row 3 without a template and in row 4 with one.
class MissionLookup : public MissionFixture, public ::testing::WithParamInterface<LookupCase> {
protected:
    // Equal ids in several rows, ids differing in case only, and a row
    // without a template ahead of one with it.
    MissionLookup()
        : MissionFixture({{"Taxi", "taxi"},
                          {"DeliveryVan", "Taxi"},
                          {"CargoPickup", "taxi"},
                          {"", "empty"},
                          {"DeliveryVan", "empty"}}) {}
};

TEST_P(MissionLookup, TheFirstRowWithAnExactlyEqualIdDecides) {
    park(*player);
    frames(1);
    const engine::Vec3 hiddenAt = player->transform().position();
    // Taken before the request, so that an equal count afterwards shows that no car was left
    // behind in the scene.
    const std::size_t carsBefore = liveCars().size();
    manager->SpawnMissionCar(GetParam().missionId);
    frames(1);

    if (GetParam().lentCar != nullptr) {
        ASSERT_NE(manager->CurrentPlayerCar(), nullptr);
        EXPECT_EQ(manager->CurrentPlayerCar()->object().name(), GetParam().lentCar);
        EXPECT_FALSE(player->object().activeSelf());
        // The checks below are for requests that lend nothing: the player's car must be active,
        // current and where it was parked, and no mission may be running.
        return;
    }
    // The same line, saying that the mission's data was not found, is expected both for an unknown
    // id and for a row without a template.
    EXPECT_TRUE(log.contains(std::string("Данные для миссии ") + GetParam().missionId + " не найдены!"));
    EXPECT_EQ(liveCars().size(), carsBefore) << "no car is lent";
    EXPECT_EQ(manager->CurrentPlayerCar(), player);
    EXPECT_TRUE(player->object().activeSelf());
    EXPECT_LT(engine::distance(player->transform().position(), hiddenAt), 0.05f);
    EXPECT_FALSE(manager->IsMissionRunning());
}

// Comparison is exact: "TAXI" and " taxi" match no row, and neither does the empty id. For "empty"
// the search ends at row 3, which has no template, so the van in row 4 is not lent.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionLookup,
    ::testing::Values(LookupCase{"FirstOfTwoEqualRows", "taxi", "Taxi(Clone)"},
                      LookupCase{"CaseSensitive", "Taxi", "DeliveryVan(Clone)"},
                      LookupCase{"UnknownInAnyCase", "TAXI", nullptr},
                      LookupCase{"NoTrimming", " taxi", nullptr},
                      LookupCase{"FirstEqualRowWithoutTemplate", "empty", nullptr},
                      LookupCase{"EmptyId", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarMemory, ASecondMissionHidesTheFirstMissionCarAndReturnsToItsPose) {
    manager->SpawnMissionCar("van");
    vehicle::VehicleController* van = manager->CurrentPlayerCar();
    ASSERT_NE(van, nullptr);
    // Moves the van away from its spawn point, so that its hidden pose differs from both its own
    // row and the player's start.
    van->transform().setPositionAndRotation({-20.0f, 0.3f, 5.0f}, engine::identityRotation());
    frames(1);
    const engine::Vec3 vanHiddenAt = van->transform().position();
    // The manager keeps one saved pose. Starting the second mission replaces the player's pose
    // with the van's, so the player's car later comes back near (-20, 0.3, 5) and not where it was
    // left.
    manager->SpawnMissionCar("taxi");
    EXPECT_FALSE(van->object().activeSelf()) << "hidden, not destroyed";

    manager->CompleteMissionAndReturnToPlayerCar();
    frames(1);
    EXPECT_TRUE(engine.findObject("Taxi(Clone)", true) == nullptr);
    // Completing destroys only the car of the running mission. The first one stays in the scene,
    // inactive.
    ASSERT_TRUE(engine.findObject("DeliveryVan(Clone)", true) != nullptr) << "the first mission car stays hidden";
    EXPECT_FALSE(engine.findObject("DeliveryVan(Clone)", true)->activeSelf());
    EXPECT_LT(engine::distance(player->transform().position(), vanHiddenAt), 0.05f);
}

TEST_F(CarMemory, CompletingWithoutAMissionKeepsThePlayersCarAndPutsItBackAtTheSavedPose) {
    // Copied before the car is parked elsewhere. With no mission run in between, this start-up
    // pose is still the saved one, and completing moves the car back to it.
    const engine::Vec3 saved = manager->savedCarPosition;
    park(*player);
    frames(1);
    manager->CompleteMissionAndReturnToPlayerCar();
    EXPECT_TRUE(player->object().activeSelf());
    EXPECT_EQ(manager->CurrentPlayerCar(), player);
    EXPECT_LT(engine::distance(player->transform().position(), saved), 1e-3f);
    EXPECT_FALSE(log.contains("Машина миссии удалена"));
}

TEST_F(CarMemory, EnablingWithoutASavedCarOnlyWarns) {
    // With no saved car, switching the current one off leaves nothing to return to. Enabling then
    // logs that there is no saved car, sets no current car and leaves the player's car hidden.
    manager->savedPlayerCar = nullptr;
    manager->DisableCurrentCar();
    manager->EnableSavedCar();
    EXPECT_TRUE(log.contains("Нет сохраненной машины для включения"));
    EXPECT_EQ(manager->CurrentPlayerCar(), nullptr);
    EXPECT_FALSE(player->object().activeSelf());
}

// The stored value may be a string, a number or absent, which covers a key of the wrong type as
// well as a missing one.
struct SavedCarCase {
    const char* name;
    std::optional<engine::PreferenceValue> stored;
    bool withSpawnPoint;
    const char* recreated;  // null: nothing is made
};

class SpawnSavedCar : public MissionFixture, public ::testing::WithParamInterface<SavedCarCase> {};

TEST_P(SpawnSavedCar, RecreatesTheStoredCarByTemplateName) {
    const SavedCarCase& c = GetParam();
    // A scene whose player's car is gone: nothing saved to show again.
    manager->savedPlayerCar = nullptr;
    engine.destroy(player->object());
    frames(1);
    // Start-up has already stored "DriftCar". If the key stayed, the case with nothing stored
    // would bring that car back.
    engine.preferences().deleteKey(CarMemoryManager::CAR_NAME_KEY);
    // The empty optional is tested first, because get_if needs a real value to point at. It
    // returns null when the value holds the other type, so exactly one branch writes the key, or
    // none when nothing is stored.
    if (const std::string* name = c.stored ? std::get_if<std::string>(&*c.stored) : nullptr)
        engine.preferences().setString(CarMemoryManager::CAR_NAME_KEY, *name);
    else if (const int* number = c.stored ? std::get_if<int>(&*c.stored) : nullptr)
        engine.preferences().setInt(CarMemoryManager::CAR_NAME_KEY, *number);
    const engine::Vec3 spawnAt{-40.0f, 0.5f, 25.0f};
    // The spawn point is found by its tag, not by its name. Without one the car is expected at (0,
    // 1, 0).
    if (c.withSpawnPoint) {
        engine::SceneObject& point = engine.createObject("Spawn");
        point.setTag("SpawnPoint");
        point.transform().setPositionAndRotation(spawnAt, engine::fromEuler({0.0f, 180.0f, 0.0f}));
    }
    // No frame runs after this call, so the new car is checked exactly where it was placed, before
    // physics can move it.
    manager->SpawnSavedCar();

    vehicle::VehicleController* made = manager->CurrentPlayerCar();
    if (c.recreated == nullptr) {
        EXPECT_EQ(made, nullptr);
        EXPECT_TRUE(liveCars().empty());
        return;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name(), c.recreated);
    const engine::Vec3 expected = c.withSpawnPoint ? spawnAt : engine::Vec3(0.0f, 1.0f, 0.0f);
    EXPECT_LT(engine::distance(made->transform().position(), expected), 1e-3f);
    EXPECT_EQ(camera->target.get(), &made->object());
}

// The stored name is cleaned before the template is looked up: " Taxi(Clone)" becomes "Taxi", and
// the new object is again called "Taxi(Clone)". An unknown name, a number or no value makes no
// car.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnSavedCar,
    ::testing::Values(SavedCarCase{"PlainName", engine::PreferenceValue(std::string("Taxi")), true, "Taxi(Clone)"},
                      SavedCarCase{"NameWithClone", engine::PreferenceValue(std::string(" Taxi(Clone)")), true,
                                   "Taxi(Clone)"},
                      SavedCarCase{"NoSpawnPoint", engine::PreferenceValue(std::string("CargoPickup")), false,
                                   "CargoPickup(Clone)"},
                      SavedCarCase{"NoTemplate", engine::PreferenceValue(std::string("NoSuchCar")), true, nullptr},
                      SavedCarCase{"NotAName", engine::PreferenceValue(7), true, nullptr},
                      SavedCarCase{"NothingStored", std::nullopt, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarMemory, QuittingDuringAMissionStoresThePlayersOwnCar) {
    manager->SpawnMissionCar("taxi");
    ASSERT_TRUE(manager->IsMissionRunning());
    // The store is read after the shutdown, so it has to remain usable for as long as the engine
    // object exists.
    engine::PreferenceStore& store = engine.preferences();
    // Shutting down must end the mission first: the lent car is removed, and the stored name is
    // the player's "DriftCar" and not "Taxi".
    engine.shutdown();
    EXPECT_EQ(store.getString(CarMemoryManager::CAR_NAME_KEY), "DriftCar");
    EXPECT_TRUE(log.contains("Машина миссии удалена"));
}

}  // namespace
}  // namespace missiontest
