// The race recorder and replay: start, stop and the toggles, a buffer that never grows while
// recording, and a recorded drive that replays to the same final pose.

#include "car/TrackFixture.h"
#include "vehicle/Recorder.h"
#include "vehicle/VehicleSceneManager.h"

#include <cmath>

namespace vehicletest {
namespace {

using vehicle::Recorder;
using vehicle::VehicleController;
using vehicle::VehicleSceneManager;

class RecorderTest : public TrackFixture {
protected:
    Recorder& recorder = VehicleSceneManager::instance(engine).recorder();

    VehicleController& playerCar() {
        VehicleController& car = spawn("DriftCarChassis");
        VehicleSceneManager::instance(engine).registerPlayerVehicle(car, true, true);
        return car;
    }
};

TEST_F(RecorderTest, TheFirstCallStartsTheSecondStopsAndTheBufferNeverGrows) {
    playerCar();
    const std::size_t capacity = recorder.capacity();
    ASSERT_GE(capacity, 900u / 0.02f);

    recorder.toggleRecording();
    EXPECT_TRUE(recorder.isRecording());
    const Recorder::Step* buffer = recorder.steps().data();
    frames(10);
    EXPECT_EQ(recorder.steps().size(), 10u);
    recorder.toggleRecording();
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_EQ(recorder.steps().size(), 11u);  // the state after the last step too
    frames(5);
    EXPECT_EQ(recorder.steps().size(), 11u);
    EXPECT_EQ(recorder.steps().data(), buffer);
    EXPECT_EQ(recorder.capacity(), capacity);

    recorder.toggleRecording();  // a new recording replaces the old one
    frames(3);
    EXPECT_EQ(recorder.steps().size(), 3u);
}

TEST_F(RecorderTest, StartAndStopDoNothingInTheStateTheyLeadTo) {
    playerCar();
    recorder.stopRecording();
    recorder.stopReplay();
    EXPECT_TRUE(log.lines().empty()) << "stopping what does not run says nothing";

    recorder.startRecording();
    frames(4);
    recorder.startRecording();  // already recording: the recording goes on
    frames(2);
    EXPECT_EQ(recorder.steps().size(), 6u);

    recorder.startReplay();  // stops the recording first
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(recorder.isReplaying());
    frames(2);
    recorder.startReplay();  // already replaying: it goes on from where it is
    EXPECT_TRUE(recorder.isReplaying());
    recorder.stopReplay();
    EXPECT_FALSE(recorder.isReplaying());
}

TEST_F(RecorderTest, WithoutACarNothingIsRecordedOrReplayed) {
    recorder.toggleRecording();
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(log.contains("no car to record"));
    recorder.toggleReplay();
    EXPECT_FALSE(recorder.isReplaying());
}

TEST_F(RecorderTest, ARecorded20SecondDriveReplaysToTheSameFinalPose) {
    VehicleController& car = playerCar();
    car.rigid()->setVelocity({0, 0, 15});  // a rolling start
    recorder.toggleRecording();
    int stepIndex = 0;
    driveUntil(car, 20.0f, [&] {
        const float t = static_cast<float>(stepIndex++) * kStepSeconds;
        return holdSpeed(car, 60.0f, 0.6f * std::sin(0.5f * t));
    }, [] { return false; });
    recorder.toggleRecording();
    const engine::Vec3 finalPosition = position(car);
    const engine::Quat finalRotation = car.transform().rotation();
    ASSERT_GT(engine::distance(recorder.steps().front().position, finalPosition), 20.0f);  // it really moved

    // Drive on somewhere else, then replay from the recording's start.
    driveUntil(car, 5.0f, [&] { return holdSpeed(car, 40.0f, 1.0f); }, [] { return false; });
    car.setCanControl(false);
    recorder.toggleReplay();
    EXPECT_LT(engine::distance(position(car), recorder.steps().front().position), 1e-4f);
    const std::size_t replaySteps = recorder.steps().size() - 1;
    for (std::size_t i = 1; i <= replaySteps; ++i) {
        step();
        ASSERT_TRUE(recorder.isReplaying()) << i;
        ASSERT_LT(engine::distance(position(car), recorder.steps()[i].position), 1e-4f) << "step " << i;
    }
    EXPECT_LT(engine::distance(position(car), finalPosition), 0.01f);
    EXPECT_LT(engine::angle(car.transform().rotation(), finalRotation), 0.1f);

    step();  // the replay ends and the body is given back to the simulation
    EXPECT_FALSE(recorder.isReplaying());
    EXPECT_FALSE(car.rigid()->isKinematic);
}

TEST_F(RecorderTest, StartingAReplayEndsARecordingStillRunning) {
    playerCar();
    recorder.toggleRecording();
    frames(4);
    recorder.toggleReplay();
    EXPECT_FALSE(recorder.isRecording());
    EXPECT_TRUE(recorder.isReplaying());
    EXPECT_EQ(recorder.steps().size(), 5u);
}

}  // namespace
}  // namespace vehicletest
