// A car cruising on the test track, drawn at a 60 Hz display rate against the
// 50 Hz physics step: the drawn car moves evenly, its visible wheels ride with
// the drawn body, and the camera rig holds it steady in the picture in every
// view.

#include "TrackFixture.h"

#include "engine/DrawnPose.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vehicletest {
namespace {

using engine::Vec3;
using vehicle::CameraView;
using vehicle::VehicleController;

constexpr float kDisplaySeconds = 1.0f / 60.0f;
constexpr float kCruiseKmh = 50.0f;

// Where a point is seen from a pose, in that pose's own frame.
Vec3 seenFrom(const engine::Pose& eye, Vec3 world) { return glm::inverse(eye.rotation) * (world - eye.position); }

class DrawnCarTest : public TrackFixture, public ::testing::WithParamInterface<CameraView> {
protected:
    VehicleController& car = spawn("DriftCarChassis");
    vehicle::VehicleCamera& rig = engine.createObject("CameraRig").addComponent<vehicle::VehicleCamera>();

    DrawnCarTest() { rig.setTarget(&car.object()); }

    // One display frame with the cruise throttle.
    void cruiseFrame() {
        car.input = holdSpeed(car, kCruiseKmh);
        engine.runFrames(1, kDisplaySeconds);
    }
};

TEST_P(DrawnCarTest, AtSixtyHertzTheDrawnCarMovesEvenlyAndTheRigHoldsItSteady) {
    rig.setView(GetParam());
    ASSERT_GE(driveUntilSpeed(car, kCruiseKmh), 0.0f);
    for (int i = 0; i < 120; ++i) cruiseFrame();  // the rig settles behind the car

    std::vector<float> drawnSteps, physicsSteps;
    Vec3 drawnBefore = engine::drawnPose(car.transform()).position;
    Vec3 physicsBefore = car.transform().position();
    Vec3 seenBefore = seenFrom(engine::drawnPose(rig.transform()), drawnBefore);
    for (int i = 0; i < 60; ++i) {
        cruiseFrame();
        const engine::Pose drawn = engine::drawnPose(car.transform());
        drawnSteps.push_back(engine::distance(drawnBefore, drawn.position));
        physicsSteps.push_back(engine::distance(physicsBefore, car.transform().position()));
        drawnBefore = drawn.position;
        physicsBefore = car.transform().position();

        // The rig follows the drawn car: the car keeps its place in the picture.
        const Vec3 seen = seenFrom(engine::drawnPose(rig.transform()), drawn.position);
        EXPECT_LT(engine::distance(seen, seenBefore), 0.01f) << "frame " << i;
        seenBefore = seen;

        // Each visible wheel sits on the drawn body as it sits on the simulated one.
        for (const engine::WheelCollider* wheel : car.wheelColliders()) {
            for (const engine::SceneObject* model : wheel->transform().children()) {
                const Vec3 onBody = car.transform().inverseTransformPoint(model->transform().position());
                const Vec3 drawnOnBody = seenFrom(drawn, engine::drawnPose(model->transform()).position);
                EXPECT_LT(engine::distance(onBody, drawnOnBody), 1e-3f) << model->name() << ", frame " << i;
            }
        }
    }

    const float perFrame = kCruiseKmh / 3.6f * kDisplaySeconds;
    const auto [fewest, most] = std::minmax_element(drawnSteps.begin(), drawnSteps.end());
    EXPECT_NEAR(*fewest, perFrame, 0.1f * perFrame);
    EXPECT_NEAR(*most, perFrame, 0.1f * perFrame);
    // The physics pose jumps by whole steps: some frames it stands still.
    EXPECT_LT(*std::min_element(physicsSteps.begin(), physicsSteps.end()), 1e-4f);
}

std::string viewName(const ::testing::TestParamInfo<CameraView>& info) {
    switch (info.param) {
        case CameraView::Bumper: return "Bumper";
        case CameraView::Top: return "Top";
        case CameraView::Chase: break;
    }
    return "Chase";
}

INSTANTIATE_TEST_SUITE_P(Views, DrawnCarTest,
                         ::testing::Values(CameraView::Chase, CameraView::Bumper, CameraView::Top), viewName);

}  // namespace
}  // namespace vehicletest
