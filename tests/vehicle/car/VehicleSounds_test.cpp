// The car's sounds on the test track, headless: the engine loop's pitch rises
// with the engine speed and its volume with the throttle, the squeal wakes
// when the tyres slide, and every car template wires its sources.

#include "TrackFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "vehicle/VehicleSounds.h"

#include <string>

namespace vehicletest {
namespace {

using vehicle::VehicleController;
using vehicle::VehicleInput;
using vehicle::VehicleSounds;

// The tests drive the car with fixed inputs, then read pitch, volume and play state from the audio
// sources that VehicleSounds points to. The members build on each other in declaration order, from
// car to sounds to the two sources, so that order must stay. The later tests check the wiring of
// each listed template and the police car's siren.
class VehicleSoundsTest : public TrackFixture {
protected:
    VehicleController& car = spawn("DriftCarChassis");
    VehicleSounds& sounds = *car.object().getComponent<VehicleSounds>();
    engine::AudioSource& engineSound = *sounds.engineSound;
    engine::AudioSource& squeal = *sounds.tyreSqueal;

    void drive(float seconds, VehicleInput input) {
        driveUntil(car, seconds, [&] { return input; }, [] { return false; });
    }
};

TEST_F(VehicleSoundsTest, TheEngineLoopRisesWithTheEngineSpeedAndSwellsWithTheThrottle) {
    // One second without input gives the idle figures that the revved ones are compared with.
    drive(1.0f, {});
    const float idleRpm = car.engineRpm(), idlePitch = engineSound.pitch(), idleVolume = engineSound.volume();
    drive(1.5f, {.throttle = 1.0f});
    const float revvedRpm = car.engineRpm();
    // Stops here if the engine barely revved, since the pitch and volume comparisons below would
    // then say little.
    ASSERT_GT(revvedRpm, idleRpm + 1000.0f) << "the engine did not rev";
    EXPECT_GT(engineSound.pitch(), idlePitch);
    // Pitch must grow in proportion to engine speed, within 5 percent: if the speed triples, the
    // pitch ratio must lie between 2.85 and 3.15.
    EXPECT_NEAR(engineSound.pitch() / idlePitch, revvedRpm / idleRpm, 0.05f * revvedRpm / idleRpm);
    EXPECT_GT(engineSound.volume(), 1.5f * idleVolume);
    EXPECT_GT(idleVolume, 0.0f) << "an idling engine is heard";
    EXPECT_TRUE(engineSound.isPlaying() && engineSound.loop());
}

TEST_F(VehicleSoundsTest, TheSquealFollowsTheTyresSlide) {
    // Ends as soon as the car reaches 58 km/h; the next second of steady rolling lets the launch's
    // squeal fade before the volume is read.
    driveUntil(car, 20.0f, [&] { return holdSpeed(car, 60.0f); }, [&] { return car.speed() >= 58.0f; });
    drive(1.0f, holdSpeed(car, 60.0f));
    EXPECT_LT(squeal.volume(), 0.05f) << "cruising straight";
    drive(0.8f, {.steer = 1.0f, .handbrake = 1.0f});
    EXPECT_GT(squeal.volume(), 0.3f) << "sliding on the handbrake";
    EXPECT_TRUE(squeal.isPlaying());
}

TEST_F(VehicleSoundsTest, AStoppedEngineFallsSilent) {
    drive(0.5f, {.throttle = 1.0f});
    car.setEngineRunning(false);
    // The volume is checked only after a second, which leaves it time to fade out.
    drive(1.0f, {});
    EXPECT_LT(engineSound.volume(), 0.01f);
}

class CarTemplateSoundsTest : public TrackFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(CarTemplateSoundsTest, TheTemplateWiresItsEngineAndSquealSources) {
    VehicleController& car = spawn(GetParam());
    frames(2);
    const auto* sounds = car.object().getComponent<VehicleSounds>();
    ASSERT_NE(sounds, nullptr);
    // Both sources are dereferenced below, so a missing one must end the test here.
    ASSERT_TRUE(sounds->engineSound && sounds->tyreSqueal);
    ASSERT_NE(sounds->engineSound->clip(), nullptr);
    EXPECT_EQ(sounds->engineSound->clip()->name(), "EngineLoop");
    EXPECT_EQ(sounds->tyreSqueal->clip()->name(), "TyreSqueal");
    EXPECT_TRUE(sounds->engineSound->isPlaying());
    EXPECT_FALSE(log.contains("VehicleSounds")) << ::testing::PrintToString(log.texts());
}

INSTANTIATE_TEST_SUITE_P(Templates, CarTemplateSoundsTest,
                         ::testing::Values("DriftCarChassis", "GripCarChassis", "PoliceCarChassis"));

TEST_F(TrackFixture, ThePoliceChassisCarriesASirenThatWaitsToBeSwitchedOn) {
    VehicleController& police = spawn("PoliceCarChassis");
    frames(2);
    engine::SceneObject* siren = police.transform().find("Siren");
    ASSERT_NE(siren, nullptr);
    auto* source = siren->getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "Siren");
    // Checked before play() is called, so a siren that starts by itself fails here.
    EXPECT_FALSE(source->isPlaying());
    source->play();
    // This is 2 s of game time; a clip shorter than that is still playing only if it loops.
    frames(100);
    EXPECT_TRUE(source->isPlaying()) << "the siren loops";
}

}  // namespace
}  // namespace vehicletest
