// The pursuit controller's decisions: who it chases, the arrest countdown,
// the escape test and the state a new pursuit starts from.

#include "PoliceFixture.h"

#include "engine/Event.h"
#include "engine/audio/AudioSource.h"
#include "game/core/TX_GameplayManager.h"
#include "vehicle/AIDriver.h"
#include "vehicle/VehicleController.h"

#include <gtest/gtest.h>

namespace policetest {
namespace {

using Mode = vehicle::AIDriver::NavigationMode;

// Frames of kFrameSeconds until the default 3 s arrest time is reached.
constexpr int kArrestFrames = 12;

class PursuitTest : public PoliceFixture {
protected:
    // A police controller `metres` ahead of the player, chasing it.
    PoliceAIController& chasingAhead(float metres, const std::string& name = "Police") {
        PoliceAIController& police = policeAhead(metres, name);
        frames(1);  // its start
        // The frame before this call lets the controller start first, so the arrest timer begins
        // at zero with the pursuit and a caller can count its frames from here. The car's current
        // pose is handed over as the parking pose.
        police.StartPursuit(police.transform().position(), police.transform().rotation());
        EXPECT_TRUE(police.isChasing);
        return police;
    }
};

// ---- The arrest countdown ---------------------------------------------------------------

struct ArrestCase {
    const char* label;
    float distance;         // metres between the cars
    float playerKmh;
    float thresholdMargin;  // arrestSpeedThreshold = the speed the car reads + this
    bool arrested;
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it to show the parameter, so a
// failure names the case instead of dumping the struct's bytes.
void PrintTo(const ArrestCase& c, std::ostream* out) { *out << c.label; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one PoliceFixture already has.
class ArrestLimits : public PursuitTest, public ::testing::WithParamInterface<ArrestCase> {};

TEST_P(ArrestLimits, AreInclusiveAndTheTimerMustReachTheArrestTime) {
    const ArrestCase& c = GetParam();
    moveAt(c.playerKmh);
    frames(1);
    PoliceAIController& police = chasingAhead(c.distance);
    // The threshold is built from the speed the car really reads, not from the nominal km/h, so a
    // margin of 0 makes the two floats equal and tests the inclusive limit itself. A margin of
    // -0.01 puts the car just above the threshold.
    police.arrestSpeedThreshold = player->speed() + c.thresholdMargin;

    // Eleven frames of 0.25 s make 2.75 s, one frame short of the 3 s arrest time. The twelfth
    // brings the timer to exactly 3.0, which is why the timer can be compared with arrestTime for
    // equality below.
    frames(kArrestFrames - 1);
    EXPECT_FALSE(police.isPlayerArrested) << "a quarter second short of the arrest time";
    EXPECT_EQ(police.isCountingArrest, c.arrested);
    frames(1);
    EXPECT_EQ(police.isPlayerArrested, c.arrested);
    EXPECT_EQ(police.isChasing, !c.arrested);
    EXPECT_EQ(engine.time().timeScale(), c.arrested ? 0.0f : 1.0f);
    if (c.arrested) {
        EXPECT_EQ(police.arrestTimer, police.arrestTime);
    }
}

// The distance rows stand still, so only 5 m against 5.01 m decides; the speed rows sit at 2 m, so
// only the threshold does. The labels become test names, which GoogleTest limits to letters,
// digits and underscores, so they carry no spaces.
INSTANTIATE_TEST_SUITE_P(Limits, ArrestLimits,
                         ::testing::Values(ArrestCase{"DistanceExactlyAtTheLimit", 5.0f, 0.0f, 8.0f, true},
                                           ArrestCase{"JustFarther", 5.01f, 0.0f, 8.0f, false},
                                           ArrestCase{"SpeedExactlyAtTheThreshold", 2.0f, 8.0f, 0.0f, true},
                                           ArrestCase{"JustFaster", 2.0f, 8.0f, -0.01f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PursuitTest, OneFrameOutsideTheConditionsRestartsTheCountdown) {
    PoliceAIController& police = chasingAhead(2.0f);
    // Ten frames bring the timer to 2.5 s. If the single fast frame merely paused the count, two
    // more slow frames would complete the arrest; after a reset it takes twelve, so eleven must
    // still leave the player free.
    frames(kArrestFrames - 2);
    ASSERT_TRUE(police.isCountingArrest);

    // The police controller rides on the player's car, so the distance stays 2 m and speed is the
    // only condition that breaks.
    moveAt(20.0f);
    frames(1);
    EXPECT_FALSE(police.isCountingArrest);
    EXPECT_EQ(police.arrestTimer, 0.0f);

    moveAt(0.0f);
    frames(kArrestFrames - 1);
    EXPECT_FALSE(police.isPlayerArrested) << "the 3 s start again from zero";
    frames(1);
    EXPECT_TRUE(police.isPlayerArrested);
}

TEST_F(PursuitTest, PauseCannotLiftAnArrest) {
    auto& race = engine.createObject("GameplayManager").addComponent<TX_GameplayManager>();
    PoliceAIController& police = chasingAhead(2.0f);
    frames(kArrestFrames);
    ASSERT_TRUE(police.isPlayerArrested);
    int pauseEvents = 0;
    // The handler holds a reference to pauseEvents. Declared after the counter, the subscription
    // is destroyed before it, and this order has to stay.
    engine::EventSubscription onPaused(TX_GameplayManager::OnRacePaused, [&](bool) { ++pauseEvents; });
    const std::size_t linesBefore = log.lines().size();

    // Two calls cover a toggle as well: if the first paused the race and the second resumed it,
    // the time scale would return to 1 and the arrest would be lifted.
    race.Pause();
    race.Pause();

    EXPECT_EQ(engine.time().timeScale(), 0.0f) << "the fine still has to be paid";
    EXPECT_FALSE(race.paused);
    EXPECT_EQ(pauseEvents, 0);
    EXPECT_EQ(log.lines().size(), linesBefore) << "an ignored pause logs nothing";
    frames(4);
    EXPECT_TRUE(police.isPlayerArrested);
}

TEST_F(PursuitTest, ASecondPursuitRestartsTheChaseWithTheNewPose) {
    PoliceAIController& police = chasingAhead(2.0f);
    frames(6);
    ASSERT_EQ(police.arrestTimer, 1.5f);
    const engine::Vec3 parking{12.0f, 0.0f, -7.0f};
    const engine::Quat facing = engine::fromEuler({0.0f, 90.0f, 0.0f});

    // No frame runs after this call, so the reset timer and the new pose must come from
    // StartPursuit itself. The parking pose differs from where the car is, which shows that the
    // stored values are the arguments.
    police.StartPursuit(parking, facing);

    EXPECT_TRUE(police.isChasing);
    EXPECT_FALSE(police.isCountingArrest);
    EXPECT_EQ(police.arrestTimer, 0.0f);
    EXPECT_EQ(police.originalPosition, parking);
    EXPECT_EQ(police.originalRotation, facing);
}

// ---- Escapes -------------------------------------------------------------------------------

struct EscapeCase {
    const char* label;
    float distance;
    bool escaped;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.label; }

class EscapeLimit : public PursuitTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeLimit, SendsTheCarBackToItsParkingPoseHiddenAndRearmsItsPost) {
    const EscapeCase& c = GetParam();
    PoliceAIController& far = policeAhead(c.distance, "Far");
    PoliceAIController& near = policeAhead(3.0f, "Near");
    // policeAhead gives the controller no car, so the driver is added by hand, before the frame in
    // which the controller starts.
    auto& driver = far.object().addComponent<vehicle::AIDriver>();
    PoliceSpeedTrap& trap = post(60.0f, {&far, &near});
    far.myPost = &trap;
    frames(1);
    const engine::Vec3 parked = trap.originalPositions[0];
    // At 30 km/h one 0.25 s frame carries the cars about 2.1 m from the pose the post recorded at
    // its start. Without that gap, the check that the escaped car is back at its parking place
    // would pass even if nothing had moved it.
    moveAt(30.0f);  // the player moves on; the parking pose stays behind
    frames(1);
    trap.StartPursuit();
    // The post is disarmed by hand, so that finding it armed after the next frame proves the
    // escape did it. The near car is still chasing then: one car's escape is enough to re-arm the
    // post.
    trap.isActive = false;
    ASSERT_EQ(driver.navigationMode, Mode::ChaseTarget);

    frames(1);

    EXPECT_EQ(!far.object().activeSelf(), c.escaped);
    EXPECT_EQ(trap.isActive, c.escaped);
    EXPECT_TRUE(near.isChasing) << "the car close by chases on";
    EXPECT_FALSE(near.isCountingArrest) << "the player moves at 30 km/h";
    if (c.escaped) {
        EXPECT_FALSE(far.isChasing);
        EXPECT_EQ(driver.navigationMode, Mode::FollowWaypoints);
        EXPECT_FALSE(driver.target);
        EXPECT_FALSE(driver.limitSpeed);
        EXPECT_LT(engine::distance(far.transform().position(), parked), 1e-3f);
        EXPECT_TRUE(log.contains("🔄 Полицейский пост сброшен"));
    }
}

// The pair brackets the controller's default escape distance of 100 m and shows that the limit
// itself counts as an escape.
INSTANTIATE_TEST_SUITE_P(Limit, EscapeLimit,
                         ::testing::Values(EscapeCase{"ExactlyAtTheEscapeDistance", 100.0f, true},
                                           EscapeCase{"JustInside", 99.99f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

struct ArrestFrameCase {
    const char* label;
    float escapeDistance;
    bool escapedToo;
};

void PrintTo(const ArrestFrameCase& c, std::ostream* out) { *out << c.label; }

class ArrestFrame : public PursuitTest, public ::testing::WithParamInterface<ArrestFrameCase> {};

TEST_P(ArrestFrame, StillRunsTheEscapeTest) {
    PoliceAIController& police = policeAhead(5.0f);
    PoliceSpeedTrap& trap = post(60.0f, {&police});
    police.myPost = &trap;
    // With an arrest time of one frame, the first frame of the chase already arrests a standing
    // player 5 m away. When escapeDistance is also 5, both tests hold in that same frame: the
    // player is arrested, and the car is hidden and its post re-armed as well.
    police.arrestTime = kFrameSeconds;
    police.escapeDistance = GetParam().escapeDistance;
    frames(1);
    trap.StartPursuit();
    trap.isActive = false;

    frames(1);

    EXPECT_TRUE(police.isPlayerArrested);
    EXPECT_EQ(!police.object().activeSelf(), GetParam().escapedToo);
    EXPECT_EQ(trap.isActive, GetParam().escapedToo);
}

INSTANTIATE_TEST_SUITE_P(Distances, ArrestFrame,
                         ::testing::Values(ArrestFrameCase{"EscapeBeyondArrest", 100.0f, false},
                                           ArrestFrameCase{"EscapeAtTheArrestDistance", 5.0f, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Whom it chases ---------------------------------------------------------------------

TEST_F(PursuitTest, ThePursuitPointsTheAIDriverAtThePlayerAndSoundsTheSiren) {
    PoliceAIController& police = policeCar({40.0f, 0.0f, 40.0f});
    auto& driver = *police.object().getComponent<vehicle::AIDriver>();
    // Switched on beforehand so that the check after StartPursuit can see the pursuit lift the
    // speed limit. These checks run without a frame, so the target, the mode and the siren are set
    // within the call.
    driver.limitSpeed = true;
    ASSERT_TRUE(police.sirenSound) << "the template wires its siren";
    const engine::AudioSource& siren = *police.sirenSound;
    frames(1);

    police.StartPursuit(police.transform().position(), police.transform().rotation());
    EXPECT_EQ(driver.target.get(), &player->object());
    EXPECT_EQ(driver.navigationMode, Mode::ChaseTarget);
    EXPECT_FALSE(driver.limitSpeed);
    EXPECT_TRUE(siren.isPlaying());

    police.ArrestPlayer();
    EXPECT_FALSE(siren.isPlaying());
}

struct FindCase {
    const char* label;
    bool keepDetector;
    bool keepPlayerTag;
};

void PrintTo(const FindCase& c, std::ostream* out) { *out << c.label; }

class FindPlayer : public PursuitTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindPlayer, FallsBackFromTheDetectorToTheTagToAnyCarButAPoliceCar) {
    // A police car created before everything below, so the last fallback
    // meets it first in the engine's search order.
    PoliceAIController& colleague = policeCar({40.0f, 0.0f, 40.0f});
    // Each removal takes away one way of finding the player, so the search must fall through to
    // the next. The frame that follows completes the removal before the controller under test
    // exists.
    if (!GetParam().keepDetector) engine.destroy(*detector);
    if (!GetParam().keepPlayerTag) player->object().setTag("Untagged");
    frames(1);

    PoliceAIController& police = policeAhead(50.0f);
    frames(1);

    EXPECT_EQ(police.playerTransform.get(), &player->object());
    EXPECT_EQ(police.playerCar.get(), player);
    EXPECT_EQ(police.playerDetector.get() != nullptr, GetParam().keepDetector);
    // In the last row the colleague starts with neither a detector nor a tag to go by and is
    // itself the first car the search meets. It must pass over its own car rather than chase
    // itself.
    EXPECT_NE(colleague.playerTransform.get(), &colleague.object());
}

INSTANTIATE_TEST_SUITE_P(Order, FindPlayer,
                         ::testing::Values(FindCase{"ByDetector", true, true}, FindCase{"ByTag", false, true},
                                           FindCase{"AnyCarButPolice", false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PursuitTest, WithNoPlayerToChaseNoChaseStartsButThePoseIsKept) {
    engine.destroy(player->object());
    frames(1);
    PoliceAIController& police = engine.createObject("Police").addComponent<PoliceAIController>();
    frames(1);
    const engine::Vec3 parking{1.0f, 2.0f, 3.0f};
    // The pose is stored before or regardless of the failed search for a player, so a caller can
    // rely on it even when isChasing stays false. The two later frames check that updating without
    // a player arrests nobody.
    police.StartPursuit(parking, engine::identityRotation());
    EXPECT_FALSE(police.isChasing);
    EXPECT_EQ(police.originalPosition, parking);
    frames(2);
    EXPECT_FALSE(police.isPlayerArrested);
}

}  // namespace
}  // namespace policetest
