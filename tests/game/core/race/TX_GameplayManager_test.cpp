/*
 * Plays race scenes through frame by frame and checks the race manager's whole course: spawn,
 * count-down, hand-over of control, clock, payout, pause, leaving and replay. Tests store
 * preferences and subscribe to the manager's static events first, because startRace already runs
 * the frame that spawns the car. They then advance game time in frames and compare the manager,
 * car, camera rig, preferences and captured log. Event callbacks also look at state in the middle
 * of a transition, which is how the order of steps is pinned down.
 */
#include "RaceFixture.h"

#include "engine/Event.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_PlayerManager.h"
#include "vehicle/CustomizationLoader.h"
#include "vehicle/Recorder.h"
#include "vehicle/VehiclePreferences.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace racetest {
namespace {

using GameType = TX_GameplayManager::GameType;

// Counts lines whose whole text matches, so a longer message that merely contains the text is not
// counted.
int countLines(const engine::LogCapture& log, const std::string& text) {
    int count = 0;
    for (const engine::LogLine& line : log.lines()) count += line.text == text ? 1 : 0;
    return count;
}

// Matches part of a message, and only at warning level, so the same words logged at another level
// do not count.
bool hasWarningContaining(const engine::LogCapture& log, const std::string& fragment) {
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Warning && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Cases that need no table.
class RaceCourse : public RaceFixture {};

// ---- Start: intro, count-down, hand-over ------------------------------------

struct StartCase {
    const char* name;
    std::optional<bool> storedSkipIntro;  // nullopt: the key is absent
    // Seconds of count-down authored on the manager; zero means there is none, whatever the stored
    // preference says.
    float countDown;
    bool startsAtOnce;
};

class RaceStart : public RaceFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(RaceStart, SkipIntroOrNoCountDownStartsAtOnceWithTheIntroCameraOff) {
    const StartCase& c = GetParam();
    // Written before startRace, since the start sequence reads the preference. An empty optional
    // leaves the key untouched, which tests the default for a player who never set it.
    if (c.storedSkipIntro) vehicle::setBool(engine.preferences(), PreferenceKeys::SkipIntro.name, *c.storedSkipIntro);
    int started = 0;
    // The event is static, so it can be subscribed to before a manager exists; subscribing after
    // startRace could miss an early start.
    engine::EventSubscription onStarted(TX_GameplayManager::OnRaceStarted, [&] { ++started; });

    startRace({.countDown = c.countDown});
    // Three frames have now run, about 0.09 s, far short of a 3 s count-down, so a race that has
    // started by now did not wait for one.
    frames(2);

    EXPECT_EQ(started, c.startsAtOnce ? 1 : 0);
    EXPECT_EQ(race().raceStarted, c.startsAtOnce);
    EXPECT_EQ(introCamera()->activeSelf(), !c.startsAtOnce) << "the intro camera flies only with a count-down";
    EXPECT_EQ(cameraRig()->transform().parent() == introCamera(), !c.startsAtOnce);
    // Logged once even in the case where the count-down is still running, so this line marks the
    // beginning of the start sequence and not the OnRaceStarted event.
    EXPECT_EQ(countLines(log, "Race Started"), 1);
}

// SkipIntroStored keeps a 3 s count-down to show that the preference overrides it, and
// CountDownZeroWithSkipIntroOff shows that a stored false does not bring the intro back.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaceStart,
    ::testing::Values(StartCase{"SkipIntroStored", true, 3.0f, true},
                      StartCase{"CountDownZero", std::nullopt, 0.0f, true},
                      StartCase{"CountDownZeroWithSkipIntroOff", false, 0.0f, true},
                      StartCase{"IntroPlays", false, 3.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceCourse, OnRaceStartedComesBeforeTheCarIsControllableAndBeforeRaceStarted) {
    std::vector<std::string> order;
    engine::EventSubscription onSpawned(TX_GameplayManager::OnPlayerSpawned, [&](TX_PlayerManager* player) {
        order.push_back("spawned");
        ASSERT_NE(player, nullptr);
        // Compares the addresses of the owning objects, so a scorer on some other object would
        // fail. It also shows that currentPlayerCar is already set when the event is raised.
        EXPECT_EQ(&player->object(), &car()->object()) << "the new car's own scorer";
    });
    engine::EventSubscription onStarted(TX_GameplayManager::OnRaceStarted, [&] {
        order.push_back("started");
        // Both flags are still false inside the callback, so listeners run before control is
        // handed over. Setting either flag ahead of the event would break this order.
        EXPECT_FALSE(car()->canControl);
        EXPECT_FALSE(race().raceStarted);
    });

    startRace({.countDown = 1.0f});
    ASSERT_NE(car(), nullptr);
    EXPECT_FALSE(car()->canControl) << "spawned not controllable";
    // 1.1 s comes to 35 frames, just past the 1 s count-down, which leaves room for the hand-over
    // to finish after the event.
    gameSeconds(1.1f);

    EXPECT_EQ(order, (std::vector<std::string>{"spawned", "started"}));
    EXPECT_TRUE(car()->canControl);
    EXPECT_TRUE(race().raceStarted);
    EXPECT_EQ(vehicle::VehicleSceneManager::instance(engine).activePlayerVehicle(), car());
    // Recording begins with the hand-over because RaceSetup leaves record at true.
    EXPECT_TRUE(vehicle::VehicleSceneManager::instance(engine).recorder().isRecording());
}

TEST_F(RaceCourse, IntroFlightCarriesTheCameraRigForTheCountDownThenLetsGo) {
    startRace({.countDown = 3.0f});
    gameSeconds(1.5f);
    ASSERT_EQ(cameraRig()->transform().parent(), introCamera());
    // A zero local position under the intro camera means the rig has no offset of its own, so its
    // world position can be compared exactly with the camera's below.
    EXPECT_EQ(cameraRig()->transform().localPosition(), engine::Vec3(0.0f));
    const engine::Vec3 midFlight = introCamera()->transform().position();
    EXPECT_EQ(cameraRig()->transform().position(), midFlight);

    // Brings the total to 100 frames, or 3.125 s, just beyond the 3 s count-down.
    gameSeconds(1.6f);
    EXPECT_EQ(cameraRig()->transform().parent(), nullptr);
    // The object is switched off, not destroyed; introCamera() searches inactive objects too, so
    // the flight can still be inspected.
    EXPECT_FALSE(introCamera()->activeSelf());
    EXPECT_TRUE(race().raceStarted);

    auto* flight = introCamera()->getComponent<engine::KeyframeAnimation>();
    // Deactivating the object leaves the component's own enabled flag alone. That flag is cleared
    // later by a separate delayed step, which the next 3 s cover.
    EXPECT_TRUE(flight->enabled());
    gameSeconds(3.0f);
    EXPECT_FALSE(flight->enabled()) << "the flight's driver is switched off 3 s after the start";
}

TEST_F(RaceCourse, TheCarsStoredSetUpAndHeadlightsArriveAfterItIsSpawned) {
    // The key is built from the spawned object's name, clone suffix included, so it must match the
    // car that the default catalogue row produces.
    engine.preferences().setFloat(vehicle::CustomizationLoader::springKey("DriftCar(Clone)"), 41000.0f);
    engine::EventSubscription onSpawned(TX_GameplayManager::OnPlayerSpawned, [&](TX_PlayerManager*) {
        // Inside the spawn event the car still has its template values. A listener that needs the
        // stored set-up or the headlights has to wait for later frames.
        EXPECT_NE(car()->wheelColliders().front()->spring, 41000.0f);
        EXPECT_FALSE(car()->lowBeamHeadlightsOn);
    });
    startRace({.isNight = true});
    frames(3);

    ASSERT_NE(car(), nullptr);
    EXPECT_EQ(car()->wheelColliders().front()->spring, 41000.0f) << "the package's customisation loader ran";
    EXPECT_TRUE(car()->lowBeamHeadlightsOn) << "isNight";
}

// ---- Catalogue row ----------------------------------------------------------

struct RowCase {
    const char* name;
    // Written to the preferences as it stands, valid or not.
    int storedIndex;
    const char* spawnedName;
    bool warned;
};

class CatalogueRow : public RaceFixture, public ::testing::WithParamInterface<RowCase> {};

TEST_P(CatalogueRow, AnIndexOutsideTheCatalogueSpawnsRowZeroWithAWarning) {
    const RowCase& c = GetParam();
    engine.preferences().setInt(PreferenceKeys::SelectedPlayerCarIndex.name, c.storedIndex);
    std::optional<engine::Vec3> spawnedAt;
    engine::EventSubscription onSpawned(TX_GameplayManager::OnPlayerSpawned, [&](TX_PlayerManager*) {
        // Captured inside the event, because physics can move the car before startRace returns.
        // The optional also shows whether the event was raised at all.
        spawnedAt = car()->transform().position();
    });

    startRace();

    ASSERT_NE(car(), nullptr);
    EXPECT_EQ(car()->object().name(), c.spawnedName);
    EXPECT_EQ(hasWarningContaining(log, "names no catalogue row"), c.warned);
    // The fallback of -100 is not among the stored indices, so a key that had been erased would
    // fail here instead of passing as unchanged.
    EXPECT_EQ(engine.preferences().getInt(PreferenceKeys::SelectedPlayerCarIndex.name, -100), c.storedIndex)
        << "the stored choice is left as it was";
    ASSERT_TRUE(spawnedAt.has_value());
    // The scorer settles the car onto the ground, so only the ground position is the spawn point's.
    EXPECT_EQ(spawnedAt->x, 5.0f);
    EXPECT_EQ(spawnedAt->z, 10.0f);
}

// The catalogue's last row is 5, so 6 is the first index out of range. The fallback cases expect
// the same car as row 0, and only the warning tells them apart from a valid choice.
INSTANTIATE_TEST_SUITE_P(Rows, CatalogueRow,
                         ::testing::Values(RowCase{"First", 0, "DriftCar(Clone)", false},
                                           RowCase{"Second", 1, "Hatchback(Clone)", false},
                                           RowCase{"Last", 5, "Supercar(Clone)", false},
                                           RowCase{"OnePastTheEnd", 6, "DriftCar(Clone)", true},
                                           RowCase{"Negative", -1, "DriftCar(Clone)", true},
                                           RowCase{"FarOut", 99, "DriftCar(Clone)", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The clock --------------------------------------------------------------

struct ClockCase {
    const char* name;
    // Length of the frames run after startRace, whose own first frame keeps the default length.
    float frameSeconds;
    int pauseFrames;  // frames spent paused half-way through the race
};

class RaceClock : public RaceFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(RaceClock, CountDownFinishesOnTheFrameThatReachesTargetTimeOfGameTime) {
    const ClockCase& c = GetParam();
    // Game time is never negative, so -1 stands for an event that has not happened yet and lets
    // the loops below wait on it.
    double startedAt = -1.0;
    double finishedAt = -1.0;
    int finishes = 0;
    engine::EventSubscription onStarted(TX_GameplayManager::OnRaceStarted,
                                        [&] { startedAt = engine.time().timePrecise(); });
    engine::EventSubscription onFinished(TX_GameplayManager::OnRaceFinished, [&](TX_PlayerManager*) {
        finishedAt = engine.time().timePrecise();
        ++finishes;
    });

    startRace({.gameType = GameType::CountDown, .countDown = 0.0f, .targetTime = 100.0f});
    while (startedAt < 0.0) frames(1, c.frameSeconds);
    while (engine.time().timePrecise() - startedAt < 50.0) frames(1, c.frameSeconds);
    // Pause toggles, so the second call resumes. The frames in between run at time scale zero and
    // must add nothing to the race: 200 frames of 0.02 s would otherwise end it 4 s early.
    race().Pause();
    frames(c.pauseFrames, c.frameSeconds);
    race().Pause();
    while (finishes == 0 && engine.time().timePrecise() - startedAt < 110.0) frames(1, c.frameSeconds);
    // Runs on past the finish so that a second OnRaceFinished or a timer that keeps counting would
    // show up in the checks below.
    frames(5, c.frameSeconds);

    ASSERT_EQ(finishes, 1);
    const double raced = finishedAt - startedAt;
    // Together the two bounds single out one frame: the finish is at or after 100 s, and one frame
    // earlier was still before it. With 1/32 s frames that is frame 3200 after the start, exactly
    // 100 s.
    EXPECT_GE(raced, 100.0);
    EXPECT_LT(raced - c.frameSeconds, 100.0) << "finished a frame late";
    EXPECT_FALSE(race().raceStarted);
    EXPECT_LE(race().currentTimer, 0.0f);
    // The timer may overshoot zero by less than one frame and is not clamped, so a reader of it
    // can see a small negative value after the finish.
    EXPECT_GT(race().currentTimer, -c.frameSeconds) << "the timer keeps the value it reached";
    EXPECT_FALSE(car()->canControl);
    EXPECT_EQ(countLines(log, "Race Completed"), 1);
}

// 1/32 s sums exactly in binary while 0.02 s does not, so the last case also covers a clock with
// rounding in its sums.
INSTANTIATE_TEST_SUITE_P(Frames, RaceClock,
                         ::testing::Values(ClockCase{"BinaryFrames", 1.0f / 32.0f, 0},
                                           ClockCase{"BinaryFramesWithPause", 1.0f / 32.0f, 200},
                                           ClockCase{"FiftyHertzWithPause", 0.02f, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceCourse, FreeRideReadsMinusOneFromTheStartAndNeverFinishes) {
    int finishes = 0;
    engine::EventSubscription onFinished(TX_GameplayManager::OnRaceFinished, [&](TX_PlayerManager*) { ++finishes; });
    startRace({.gameType = GameType::FreeRide, .countDown = 1.0f, .targetTime = 100.0f});
    // The HUD reads the timer on every frame, the count-down and the start
    // frame included: it never sees the unused targetTime.
    while (!race().raceStarted) {
        EXPECT_EQ(race().currentTimer, -1.0f) << "during the count-down";
        frames(1);
    }
    EXPECT_EQ(race().currentTimer, -1.0f) << "on the start frame";
    // Half as long again as the targetTime of 100 s, so a free ride that still obeyed it would
    // have finished by now.
    gameSeconds(150.0f);
    EXPECT_EQ(race().currentTimer, -1.0f);
    EXPECT_TRUE(race().raceStarted);
    EXPECT_EQ(finishes, 0);
}

// ---- Payout -----------------------------------------------------------------

struct PayoutCase {
    const char* name;
    // Set as totalDriftCoins, while running below is set as currentDriftCoins; the payout adds the
    // two before dropping the fraction.
    float banked;
    float running;
    int paid;
};

class RacePayout : public RaceFixture, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(RacePayout, PaysBankedPlusRunningCoinsTruncatedAfterwardsRaisesOnRaceFinished) {
    const PayoutCase& c = GetParam();
    // The player must start without a stored balance, because the 10000 in the checks below is the
    // starting amount used when the key is absent.
    ASSERT_FALSE(engine.preferences().hasKey(PreferenceKeys::Currency));
    std::optional<int> balanceSeenAtFinish;
    engine::EventSubscription onFinished(TX_GameplayManager::OnRaceFinished, [&](TX_PlayerManager* player) {
        EXPECT_NE(player, nullptr);
        // Read while the event is being raised, which proves the payout was already stored. The
        // fallback of -1 would expose a key not yet written, even when nothing is earned.
        balanceSeenAtFinish = engine.preferences().getInt(PreferenceKeys::Currency, -1);
    });

    startRace({.countDown = 0.0f, .targetTime = 1.0f});
    auto* scorer = car()->object().getComponent<TX_PlayerManager>();
    ASSERT_NE(scorer, nullptr) << "the car template carries the drift scorer";
    scorer->setEnabled(false);  // its own frame update must not move the figures set here
    // The car exists once startRace returns, and the race still has most of its 1 s to run, so
    // these figures are in place before the finish reads them.
    scorer->totalDriftCoins = c.banked;
    scorer->currentDriftCoins = c.running;
    gameSeconds(1.5f);

    ASSERT_TRUE(balanceSeenAtFinish.has_value()) << "the race finished";
    EXPECT_EQ(*balanceSeenAtFinish, 10000 + c.paid) << "coins are paid before OnRaceFinished";
    EXPECT_EQ(engine.preferences().getInt(PreferenceKeys::Currency, -1), 10000 + c.paid);
    EXPECT_FALSE(scorer->canScore);
}

// 10 + 2.7 is 12.7 and pays 12; 12.9 also pays 12, where rounding would give 13.
INSTANTIATE_TEST_SUITE_P(Coins, RacePayout,
                         ::testing::Values(PayoutCase{"TenBankedAndTwoPointSevenRunning", 10.0f, 2.7f, 12},
                                           PayoutCase{"TwelvePointNineRunning", 0.0f, 12.9f, 12},
                                           PayoutCase{"TwelveBanked", 12.0f, 0.0f, 12},
                                           PayoutCase{"Nothing", 0.0f, 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pause, quit, restart, replay ---------------------------------------------

TEST_F(RaceCourse, PauseTwiceRestoresTimeAndAudioAndReportsBothStates) {
    std::vector<bool> states;
    engine::EventSubscription onPaused(TX_GameplayManager::OnRacePaused, [&](bool state) { states.push_back(state); });
    startRace();
    auto& audio = *engine.find<engine::AudioSystem>();

    race().Pause();
    EXPECT_TRUE(race().paused);
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(audio.listenerPaused());

    race().Pause();
    EXPECT_FALSE(race().paused);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(audio.listenerPaused());
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    // The same line is logged for pausing and for resuming, so two calls leave two of them.
    EXPECT_EQ(countLines(log, "Paused"), 2);
}

TEST_F(RaceCourse, PauseHoldsTheCountDown) {
    int started = 0;
    engine::EventSubscription onStarted(TX_GameplayManager::OnRaceStarted, [&] { ++started; });
    startRace({.countDown = 1.0f});
    race().Pause();
    // 200 frames would be 6.25 s of running time, far beyond the 1 s count-down, so a count-down
    // that ignored the time scale would have ended.
    frames(200);
    EXPECT_EQ(started, 0);
    race().Pause();
    gameSeconds(1.1f);
    EXPECT_EQ(started, 1);
}

struct LeaveCase {
    const char* name;
    // A pointer to the manager's method, so quitting and restarting go through one test body.
    void (TX_GameplayManager::*leave)();
    const char* logLine;
    int loadedIndex;
};

// Uses RaceEngine directly instead of startRace, which builds a single scene; here two build
// entries are needed to tell the destinations apart.
class LeavingWhilePaused : public ::testing::TestWithParam<LeaveCase>, public RaceEngine {};

TEST_P(LeavingWhilePaused, TheSceneThatFollowsStartsUnpaused) {
    const LeaveCase& c = GetParam();
    // Both build entries are race scenes here; in the game the main menu at
    // index 0 resets time and audio at its own start.
    addRaceScene("First", {});
    const int second = addRaceScene("Second", {});
    // Loading the entry at index 1 separates the outcomes: Quit must go to 0, and a Restart that
    // went to the first scene would be caught.
    engine.loadScene(second);
    frames(2);
    race().Pause();
    // Confirms that the pause took hold; without it the unpaused checks at the end would prove
    // nothing.
    ASSERT_EQ(engine.time().timeScale(), 0.0f);

    (race().*c.leave)();
    frames(1);

    EXPECT_EQ(engine.activeScene().buildIndex(), c.loadedIndex);
    EXPECT_EQ(countLines(log, c.logLine), 1);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(engine.find<engine::AudioSystem>()->listenerPaused());
    // race() asks for the instance again, so this reads the manager of the newly loaded scene and
    // not the one that was paused.
    EXPECT_FALSE(race().paused);
}

INSTANTIATE_TEST_SUITE_P(Leaves, LeavingWhilePaused,
                         ::testing::Values(LeaveCase{"Quit", &TX_GameplayManager::Quit, "Quitting", 0},
                                           LeaveCase{"Restart", &TX_GameplayManager::Restart, "Restarting", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReplayCase {
    // Whether the race is recorded, which also decides if Replay may do anything beyond writing
    // its log line.
    bool record;
};

class RaceReplay : public RaceFixture, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(RaceReplay, ReplaysOnlyARecordedRace) {
    const bool record = GetParam().record;
    startRace({.countDown = 0.0f, .targetTime = 1.0f, .record = record});
    gameSeconds(1.5f);
    vehicle::VehicleCamera* camera = cameraRig();
    // Kept so that the unrecorded case can show that a refused replay leaves the camera's settings
    // alone.
    const float changeTimeBefore = camera->autoChangeTime;
    vehicle::Recorder& recorder = vehicle::VehicleSceneManager::instance(engine).recorder();
    ASSERT_FALSE(recorder.isRecording()) << "recording stops at the finish";
    // Starting from a view other than Chase makes the later check meaningful: only the replay can
    // have changed it.
    camera->setView(vehicle::CameraView::Bumper);  // on the car's nose, inside a long car's body

    race().Replay();

    EXPECT_EQ(countLines(log, "Replaying"), 1);
    EXPECT_EQ(recorder.isReplaying(), record);
    EXPECT_EQ(camera->autoChangeCamera, record);
    EXPECT_EQ(car()->repairRequested(), record);
    if (record) {
        EXPECT_GE(camera->autoChangeTime, 0.0f);
        EXPECT_LE(camera->autoChangeTime, 10.0f);
        // The view and the rig's position are settled by the camera's frame update, so they are
        // checked only after one frame of playback.
        frames(1);
        EXPECT_EQ(camera->view, vehicle::CameraView::Chase) << "the replay starts from outside the car";
        // Taken after that frame, when playback has put the car at the recording's start. A rig
        // still gliding over from the finish would be further away than the 1 mm tolerance.
        const engine::Pose start{car()->transform().position(), car()->transform().rotation()};
        EXPECT_LT(engine::distance(camera->transform().position(), camera->viewPosition(start, camera->view)), 1e-3f)
            << "cut to the car at the start of the recording";
    } else {
        EXPECT_EQ(camera->autoChangeTime, changeTimeBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Recording, RaceReplay, ::testing::Values(ReplayCase{true}, ReplayCase{false}),
                         [](const auto& info) { return info.param.record ? "Recorded" : "NotRecorded"; });

// ---- Instance -----------------------------------------------------------------

TEST_F(RaceCourse, InstanceReadsMissingOnceTheManagersSceneIsGone) {
    const int empty = engine.addScene("Empty", [](engine::Engine& e) { e.createObject("Nothing"); });
    startRace();
    // Calls Instance() directly because race() dereferences its result, which could not express
    // the null expected at the end.
    TX_GameplayManager* first = TX_GameplayManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TX_GameplayManager::Instance(), first) << "cached";

    engine.loadScene(empty);
    frames(1);
    // The pointer was cached by the calls above, so this checks that the cache does not outlive
    // the scene that owned the manager.
    EXPECT_EQ(TX_GameplayManager::Instance(), nullptr);
}

}  // namespace
}  // namespace racetest
