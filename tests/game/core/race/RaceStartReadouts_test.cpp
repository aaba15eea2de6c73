// The additive HUD read-outs of a race: the start count-down and the
// speedometer, in a real race scene with a spawned car.
#include "RaceFixture.h"

#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "game/core/RaceSpeedometer.h"
#include "game/core/RaceStartCountdown.h"

#include <cmath>
#include <limits>

namespace racetest {
namespace {

// The name is the only link back to the label: textNamed looks the object up by it once the scene
// is running, so the two spellings must match.
engine::Text& addLabel(engine::Engine& e, const char* name) {
    return e.createObject(name).addComponent<engine::Text>();
}

class RaceReadouts : public RaceFixture {
protected:
    engine::Text* countdownLabel() { return textNamed("CountdownLabel"); }
    engine::Text* speedLabel() { return textNamed("SpeedLabel"); }
    engine::Text* gearLabel() { return textNamed("GearLabel"); }

    // Puts both read-outs and their labels into the scene while it is being built, wiring the
    // pointers before the first frame runs. On return one frame has passed, so the count-down is
    // already under way.
    void startWithReadouts(float countDown) {
        RaceSetup setup;
        setup.countDown = countDown;
        setup.addObjects = [](engine::Engine& e) {
            auto& countdown = e.createObject("Countdown").addComponent<RaceStartCountdown>();
            countdown.label = &addLabel(e, "CountdownLabel");
            auto& speedometer = e.createObject("Speedometer").addComponent<RaceSpeedometer>();
            speedometer.speedText = &addLabel(e, "SpeedLabel");
            speedometer.gearText = &addLabel(e, "GearLabel");
        };
        startRace(setup);
    }

private:
    // Returns null for a missing object, which is why the first test asserts on the label before
    // reading its text.
    engine::Text* textNamed(const char* name) {
        engine::SceneObject* object = engine.findObject(name);
        return object != nullptr ? object->getComponent<engine::Text>() : nullptr;
    }
};

TEST_F(RaceReadouts, CountsThreeTwoOneThenShowsGoForASecondAndClears) {
    startWithReadouts(3.0f);
    ASSERT_NE(countdownLabel(), nullptr);
    EXPECT_EQ(countdownLabel()->text, "3");
    // Samples in the middle of each second, so no frame edge decides them.
    const struct {
        float atSeconds;
        const char* shown;
    } samples[] = {{0.5f, "3"}, {1.5f, "2"}, {2.5f, "1"}, {3.5f, "GO"}, {4.5f, ""}};
    float elapsed = 0.0f;
    for (const auto& sample : samples) {
        // gameSeconds takes a duration, not a point in time, so the step is the gap since the
        // previous sample: 16 frames to reach 0.5 s, then 32 frames for each later one.
        gameSeconds(sample.atSeconds - elapsed);
        elapsed = sample.atSeconds;
        EXPECT_EQ(countdownLabel()->text, sample.shown) << "at " << sample.atSeconds << " s";
    }
    EXPECT_TRUE(race().raceStarted);
}

TEST_F(RaceReadouts, ARaceWithoutCountDownShowsOnlyGo) {
    startWithReadouts(0.0f);
    // With no count-down to wait for, the first frame from startRace and this one are enough to
    // reach the start.
    frames(1);
    EXPECT_TRUE(race().raceStarted);
    EXPECT_EQ(countdownLabel()->text, "GO");
}

TEST(RaceStartCountdownNumber, ShowsTheWholeSecondsLeftRoundedUpForTheLastThree) {
    // The cases sit on both sides of each whole second: 2.01 rounds up to 3 while 2.0 stays 2, and
    // 3.01 would round up to 4, so it shows nothing. Zero, negative and NaN inputs also give an
    // empty text.
    const struct {
        float secondsLeft;
        const char* shown;
    } cases[] = {
        {5.0f, ""},   {3.01f, ""}, {3.0f, "3"}, {2.01f, "3"}, {2.0f, "2"},
        {0.01f, "1"}, {0.0f, ""},  {-1.0f, ""}, {std::numeric_limits<float>::quiet_NaN(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaceStartCountdown::numberFor(c.secondsLeft), c.shown) << c.secondsLeft << " s left";
}

TEST_F(RaceReadouts, TheSpeedometerReadsTheSpawnedCarInKilometresPerHour) {
    startWithReadouts(0.0f);
    gameSeconds(1.0f);  // the spawned car drops onto its wheels and settles
    vehicle::VehicleController* player = car();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(speedLabel()->text, "0 km/h");
    EXPECT_EQ(gearLabel()->text, "1");

    // 20 m/s straight ahead is 72 km/h; the label follows the car's own read-out.
    player->rigid()->setVelocity(player->object().transform().forward() * 20.0f);
    // The read-outs refresh in the frame update, so one frame has to pass. Physics acts on the car
    // during it, hence the 3 km/h tolerance and the label check against the car's actual speed
    // rather than a fixed 72.
    frames(1);
    EXPECT_NEAR(player->speed(), 72.0f, 3.0f);
    EXPECT_EQ(speedLabel()->text, RaceSpeedometer::speedLabel(player->speed()));
}

TEST(RaceSpeedometerLabels, FormatSpeedAndGear) {
    EXPECT_EQ(RaceSpeedometer::speedLabel(0.0f), "0 km/h");
    // 87.6 tells rounding from truncation, which would give 87, and the -3 below shows that
    // negative speeds are clamped to zero.
    EXPECT_EQ(RaceSpeedometer::speedLabel(87.6f), "88 km/h");
    EXPECT_EQ(RaceSpeedometer::speedLabel(-3.0f), "0 km/h");
    const struct {
        int gear;
        const char* shown;
    } gears[] = {{-1, "R"}, {0, "N"}, {1, "1"}, {5, "5"}};
    for (const auto& g : gears) EXPECT_EQ(RaceSpeedometer::gearLabel(g.gear), g.shown) << "gear " << g.gear;
}

}  // namespace
}  // namespace racetest
