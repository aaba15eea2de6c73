// Speed-trap posts and the player's speed detector: the speed test at entry,
// the pursuit launch, disarming and re-arming, repairs, and the managers.

#include "PoliceFixture.h"

#include "game/openworld/PoliceManager.h"
#include "game/openworld/PolicePostManager.h"
#include "vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace policetest {
namespace {

using Lines = std::vector<std::string>;

// ---- The speed test -----------------------------------------------------------------

struct EntryCase {
    const char* label;
    float speed;  // km/h the detector holds
    float limit;
    bool speeding;
    // The two lines are the exact log texts for the row: the speed with one decimal, the limit
    // with decimals only when it has them, as in 60 and 90.5.
    const char* speedLine;
    const char* limitLine;
};

void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.label; }

class SpeedTest : public PoliceFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(SpeedTest, AnEntryAtOrAboveTheLimitLaunchesThePursuitAndDisarms) {
    const EntryCase& c = GetParam();
    PoliceAIController& police = policeCar({40.0f, 0.0f, 40.0f});
    PoliceSpeedTrap& trap = post(c.limit, {&police});
    frames(1);
    ASSERT_FALSE(police.object().activeSelf()) << "hidden from the post's start";
    const std::size_t mark = log.lines().size();

    // The detector rewrites this reading from the car's speed each frame, so it is set after the
    // last frame and used at once. A frame in between would replace it with the standing car's 0.
    detector->currentSpeedKMH = c.speed;
    trap.PlayerEnteredTrigger(detector);

    // The log since the mark is compared as a whole, so the order of the lines and the absence of
    // extra ones are part of the expectation. The footer closes both outcomes.
    Lines expected = {"=== ОБРАБОТКА ТРИГГЕРА ПОСТОМ ===", "Пост: Post", "Активен: True", c.speedLine, c.limitLine};
    if (c.speeding) {
        expected.insert(expected.end(), {"🚨 ПРЕВЫШЕНИЕ СКОРОСТИ! Начало преследования!",
                                         "🚓 Активация 1 полицейских машин", "✅ Полицейская машина 0 активирована"});
    } else {
        expected.push_back("✅ Скорость в пределах нормы");
    }
    expected.push_back("=== КОНЕЦ ОБРАБОТКИ ===\n");
    EXPECT_EQ(logSince(mark), expected);
    EXPECT_EQ(trap.isActive, !c.speeding);
    EXPECT_EQ(police.object().activeSelf(), c.speeding);
    EXPECT_EQ(police.isChasing, c.speeding);
}

// 91.25 is exact in binary and so a true midpoint: it must print as 91.3, where rounding half to
// even would give 91.2. The 59.94 row prints as 59.9 and stays under the limit of 60.
INSTANTIATE_TEST_SUITE_P(
    Entries, SpeedTest,
    ::testing::Values(
        EntryCase{"ExactlyAtTheLimit", 60.0f, 60.0f, true, "📊 Скорость игрока: 60.0 км/ч", "🎯 Лимит скорости: 60 км/ч"},
        EntryCase{"JustBelow", 59.94f, 60.0f, false, "📊 Скорость игрока: 59.9 км/ч", "🎯 Лимит скорости: 60 км/ч"},
        EntryCase{"FractionalLimitAndAMidpointSpeed", 91.25f, 90.5f, true, "📊 Скорость игрока: 91.3 км/ч",
                  "🎯 Лимит скорости: 90.5 км/ч"},
        EntryCase{"StandingStill", 0.0f, 60.0f, false, "📊 Скорость игрока: 0.0 км/ч", "🎯 Лимит скорости: 60 км/ч"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PoliceFixture, ADisarmedPostWritesItsHeaderAndLeaves) {
    PoliceSpeedTrap& trap = post(60.0f, {});
    frames(1);
    trap.isActive = false;
    // 200 km/h is far over the limit of 60, so only the disarmed state can stop a pursuit. The
    // post leaves after three header lines and the reason, without reading the speed out or
    // writing its footer.
    detector->currentSpeedKMH = 200.0f;
    const std::size_t mark = log.lines().size();
    trap.PlayerEnteredTrigger(detector);
    EXPECT_EQ(logSince(mark),
              (Lines{"=== ОБРАБОТКА ТРИГГЕРА ПОСТОМ ===", "Пост: Post", "Активен: False", "❌ Пост неактивен - выход"}));
}

TEST_F(PoliceFixture, AMissingDetectorIsAnErrorAndLeavesThePostArmed) {
    PoliceSpeedTrap& trap = post(60.0f, {});
    frames(1);
    const std::size_t mark = log.lines().size();
    trap.PlayerEnteredTrigger(nullptr);
    EXPECT_EQ(logSince(mark).back(), "❌ PlayerSpeedDetector is null!");
    EXPECT_EQ(log.lines().back().level, engine::LogLevel::Error);
    // The entry could not be judged, so it does not use up the post: the next entry with a
    // detector is still tested.
    EXPECT_TRUE(trap.isActive);
}

TEST_F(PoliceFixture, APostWithoutPoliceStillDisarms) {
    PoliceSpeedTrap& trap = post(60.0f, {});
    frames(1);
    detector->currentSpeedKMH = 80.0f;
    trap.PlayerEnteredTrigger(detector);
    EXPECT_TRUE(log.contains("🚓 Активация 0 полицейских машин"));
    EXPECT_FALSE(trap.isActive);
}

TEST_F(PoliceFixture, AnEmptySlotIsSkippedAtStartAndReportedAtEachPursuit) {
    PoliceAIController& first = policeCar({40.0f, 0.0f, 40.0f});
    PoliceAIController& third = policeCar({-40.0f, 0.0f, 40.0f});
    const engine::Vec3 parked = third.transform().position();
    // The mark is taken before the post is created, because the expected lines are written in the
    // post's start during the next frame.
    const std::size_t mark = log.lines().size();
    PoliceSpeedTrap& trap = post(60.0f, {&first, nullptr, &third});
    frames(1);
    EXPECT_EQ(logSince(mark), (Lines{"Полицейский пост 'Post' инициализирован", "Полицейская машина 0 настроена",
                                     "Полицейская машина 2 настроена"}));
    // An empty slot still takes a place in originalPositions, filled with zeros, so a car's slot
    // number also finds its pose. If the slot were skipped, the third car would be sent out with
    // the wrong parking pose.
    ASSERT_EQ(trap.originalPositions.size(), 3u);
    EXPECT_EQ(trap.originalPositions[1], engine::Vec3(0.0f));
    EXPECT_EQ(trap.originalPositions[2], parked);

    const std::size_t pursuit = log.lines().size();
    trap.StartPursuit();
    // The announced number is the count of slots, 3, not of the cars that set out. The empty slot
    // is reported in its turn and the loop goes on to the car behind it.
    EXPECT_EQ(logSince(pursuit),
              (Lines{"🚓 Активация 3 полицейских машин", "✅ Полицейская машина 0 активирована",
                     "❌ Полицейская машина 1 не назначена!", "✅ Полицейская машина 2 активирована"}));
    EXPECT_EQ(log.lines()[pursuit + 2].level, engine::LogLevel::Error);
    EXPECT_TRUE(third.isChasing);
    EXPECT_EQ(third.originalPosition, parked);
}

// ---- Entries through the trigger zone ---------------------------------------------------

TEST_F(PoliceFixture, TwoEntriesInOneStepTestThePostTwiceAndListItTwice) {
    PoliceAIController& police = policeCar({40.0f, 0.0f, 40.0f});
    PoliceSpeedTrap& trap = post(60.0f, {&police});
    frames(1);
    engine::Collider& zone = *trap.object().getComponent<engine::BoxCollider>();
    detector->currentSpeedKMH = 100.0f;
    const std::size_t mark = log.lines().size();

    // The handler is called directly, twice with no frame between. The first call launches the
    // pursuit and disarms the post, so the second finds it inactive; the detector still lists the
    // post both times, and duplicates in activeTraps are expected.
    detector->onTriggerEnter(zone);
    detector->onTriggerEnter(zone);

    const Lines lines = logSince(mark);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "🚨 ПРЕВЫШЕНИЕ СКОРОСТИ! Начало преследования!"), 1);
    EXPECT_EQ(lines.back(), "❌ Пост неактивен - выход");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "🎯 Обнаружен полицейский пост: Post"), 2);
    ASSERT_EQ(detector->activeTraps.size(), 2u);

    detector->onTriggerExit(zone);
    EXPECT_EQ(detector->activeTraps.size(), 1u) << "an exit removes one occurrence";
    EXPECT_EQ(log.texts().back(), "🎯 Игрок покинул полицейский пост: Post");
}

TEST_F(PoliceFixture, ZonesWithoutAPostAreLoggedOnEntryOnly) {
    engine::SceneObject& other = engine.createObject("Checkpoint");
    other.setTag("Finish");
    auto& zone = other.addComponent<engine::BoxCollider>();
    zone.isTrigger = true;
    const std::size_t mark = log.lines().size();
    detector->onTriggerEnter(zone);
    detector->onTriggerExit(zone);
    // The exact list holds the entry line alone, so the exit from a zone without a post must write
    // nothing.
    EXPECT_EQ(logSince(mark), (Lines{"🎯 Игрок вошел в триггер: Checkpoint (Тег: Finish)"}));
    EXPECT_TRUE(detector->activeTraps.empty());
}

struct DriveThroughCase {
    const char* label;
    float entryKmh;   // the car's speed as it enters the zone
    float insideKmh;  // its speed once inside
    bool pursuit;
};

void PrintTo(const DriveThroughCase& c, std::ostream* out) { *out << c.label; }

class DriveThrough : public PoliceFixture, public ::testing::WithParamInterface<DriveThroughCase> {};

TEST_P(DriveThrough, OnlyTheSpeedAtEntryCounts) {
    const DriveThroughCase& c = GetParam();
    // The zone hangs at the car's hover height and spans x = 10 to 50, ahead of a car that starts
    // at x = 0 and moves along +x.
    PoliceSpeedTrap& trap = post(60.0f, {}, {30.0f, kHoverHeight, 0.0f}, {40.0f, 6.0f, 10.0f});
    frames(1);
    moveAt(c.entryKmh);
    // Steps of 0.02 s stop close behind the entry: at 120 km/h the car moves about 0.67 m per
    // step, against 8.3 m in a 0.25 s frame. The limit of 150 steps gives the slow case 25 m of
    // travel, enough to reach the zone.
    for (int step = 0; step < 150 && detector->activeTraps.empty(); ++step) frames(1, 0.02f);
    ASSERT_EQ(detector->activeTraps.size(), 1u) << "the car reached the zone";
    moveAt(c.insideKmh);
    // Two frames at 120 km/h cover about 17 m, so the car is still inside the 40 m zone and the
    // new speed is present there without a new entry.
    frames(2);
    EXPECT_TRUE(log.contains("🎯 Игрок вошел в триггер: Post (Тег: Untagged)"));
    EXPECT_EQ(!trap.isActive, c.pursuit);
    EXPECT_EQ(log.contains("🚨 ПРЕВЫШЕНИЕ СКОРОСТИ!"), c.pursuit);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DriveThrough,
                         ::testing::Values(DriveThroughCase{"SlowInThenFast", 30.0f, 120.0f, false},
                                           DriveThroughCase{"FastInThenSlow", 120.0f, 30.0f, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PoliceFixture, TheDetectorReadsTheCarsSpeedEachFrame) {
    // 72 km/h is 20 m/s, so the check covers the conversion as well as the reading.
    moveAt(72.0f);
    frames(1);
    EXPECT_FLOAT_EQ(detector->GetCurrentSpeedKMH(), 72.0f);
}

TEST_F(PoliceFixture, ADetectorWithoutACarSaysSoAndStaysAtZero) {
    engine::SceneObject& walker = engine.createObject("Walker");
    auto& lonely = walker.addComponent<PlayerSpeedDetector>();
    const std::size_t mark = log.lines().size();
    frames(2);
    // Two frames produce each line once, so both belong to the start and not to the update. The
    // missing car is reported as an error, and the detector still finishes its start.
    EXPECT_EQ(logSince(mark),
              (Lines{"VehicleController не найден на игроке!", "Детектор скорости игрока инициализирован"}));
    EXPECT_EQ(log.lines()[mark].level, engine::LogLevel::Error);
    EXPECT_EQ(lonely.currentSpeedKMH, 0.0f);
}

// ---- Re-arming and repairs --------------------------------------------------------------

struct ResetCase {
    const char* label;
    // A plain function pointer is enough because the lambdas in the table capture nothing. The
    // engine is passed along for the rows that reach the post through a manager.
    void (*reset)(PoliceSpeedTrap& trap, engine::Engine& engine);
    const char* line;
};

void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.label; }

class PostReset : public PoliceFixture, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(PostReset, RepairsOnlyTheCarsThatAreOutAndArmsThePost) {
    // Slot 0 is out chasing, slot 1 still hidden, slot 2 out with its car
    // below the controller's object, slot 3 out with no car at all.
    PoliceAIController& out = policeCar({40.0f, 0.0f, 40.0f});
    PoliceAIController& hidden = policeCar({-40.0f, 0.0f, 40.0f});
    engine::SceneObject& holder = engine.createObject("Holder");
    PoliceAIController& outWithCarBelow = holder.addComponent<PoliceAIController>();
    // The car is moved below the holder, so the controller's own object has no VehicleController
    // and the repair has to look among its children.
    policeCar({80.0f, 0.0f, 40.0f}).object().transform().setParent(&holder);
    PoliceAIController& carless = engine.createObject("Carless").addComponent<PoliceAIController>();
    PoliceSpeedTrap& trap = post(60.0f, {&out, &hidden, &outWithCarBelow, &carless});
    engine::SceneObject& managers = engine.createObject("Managers");
    managers.addComponent<PoliceManager>();
    managers.addComponent<PolicePostManager>();
    frames(1);
    trap.isActive = false;
    // The post's start has hidden its cars, so being active is what marks a car as out. Slot 1 is
    // left hidden and must get neither a repair nor a log line, while the others keep their slot
    // numbers 0, 2 and 3.
    for (PoliceAIController* car : {&out, &outWithCarBelow, &carless}) car->object().setActive(true);
    const std::size_t mark = log.lines().size();

    GetParam().reset(trap, engine);

    EXPECT_EQ(logSince(mark), (Lines{"🔧 Восстановление здоровья полицейских автомобилей...",
                                     "✅ Полицейская машина 0 отремонтирована (VehicleController)",
                                     "✅ Полицейская машина 2 отремонтирована (VehicleController в дочерних)",
                                     "⚠️ Не найден VehicleController на полицейской машине 3", GetParam().line}));
    EXPECT_EQ(log.lines()[mark + 3].level, engine::LogLevel::Warning);
    EXPECT_TRUE(trap.isActive);
    // No frame has run since the reset, so what can be seen is the request for a repair, not its
    // result.
    EXPECT_TRUE(out.object().getComponent<vehicle::VehicleController>()->repairRequested());
    EXPECT_FALSE(hidden.object().getComponent<vehicle::VehicleController>()->repairRequested());
    EXPECT_TRUE(holder.getComponentInChildren<vehicle::VehicleController>()->repairRequested());
}

// The closing line tells which path ran: PoliceManager ends with ResetTrap's line,
// PolicePostManager with OnPoliceReturned's. The repairs and the re-arming are expected to be the
// same in every row.
INSTANTIATE_TEST_SUITE_P(
    Resets, PostReset,
    ::testing::Values(
        ResetCase{"ResetTrap", [](PoliceSpeedTrap& t, engine::Engine&) { t.ResetTrap(); },
                  "🔄 Полицейский пост сброшен"},
        ResetCase{"OnPoliceReturned", [](PoliceSpeedTrap& t, engine::Engine&) { t.OnPoliceReturned(); },
                  "🔄 Полицейский пост сброшен и готов к работе"},
        ResetCase{"PoliceManagerResetsAll",
                  [](PoliceSpeedTrap&, engine::Engine& e) { e.findComponent<PoliceManager>()->ResetAllTraps(); },
                  "🔄 Полицейский пост сброшен"},
        ResetCase{"PostManagerResetsAll",
                  [](PoliceSpeedTrap&, engine::Engine& e) { e.findComponent<PolicePostManager>()->ResetAllPosts(); },
                  "🔄 Полицейский пост сброшен и готов к работе"},
        ResetCase{"PostManagerResetsOne",
                  [](PoliceSpeedTrap& t, engine::Engine& e) { e.findComponent<PolicePostManager>()->ResetPost(&t); },
                  "🔄 Полицейский пост сброшен и готов к работе"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PoliceFixture, ManagersCollectThePostsAtTheirStartAndSkipOnesGoneSince) {
    PoliceSpeedTrap& first = post(60.0f, {});
    PoliceSpeedTrap& second = post(90.0f, {});
    auto& manager = engine.createObject("Managers").addComponent<PolicePostManager>();
    frames(1);
    // The manager's list is filled once, at its start, so this post stays out of it and is not
    // reset by the manager.
    post(120.0f, {});  // created after the manager's start
    ASSERT_EQ(manager.allPosts.size(), 2u);
    EXPECT_EQ(manager.allPosts[0].get(), &first);
    EXPECT_EQ(manager.allPosts[1].get(), &second);

    engine.destroy(first.object());
    frames(1);
    second.isActive = false;
    const std::size_t mark = log.lines().size();
    manager.ResetAllPosts();
    EXPECT_TRUE(second.isActive);
    // The destroyed first post is still in the list but writes nothing. A reset of it, or of the
    // late third post, would add lines to these two.
    EXPECT_EQ(logSince(mark).size(), 2u) << "one post reset: its repair header and its line";
}

TEST_F(PoliceFixture, ResetPostWithNothingDoesNothing) {
    auto& manager = engine.createObject("Managers").addComponent<PolicePostManager>();
    frames(1);
    const std::size_t mark = log.lines().size();
    manager.ResetPost(nullptr);
    EXPECT_TRUE(logSince(mark).empty());
}

}  // namespace
}  // namespace policetest
