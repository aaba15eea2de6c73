// The camera rig: where each view puts it, easing, the automatic view change
// on game time, the view button, and standing aside while parented.

#include "VehicleFixture.h"
#include "vehicle/VehicleCamera.h"

namespace vehicletest {
namespace {

using engine::Vec3;
using vehicle::CameraView;
using vehicle::VehicleCamera;

class VehicleCameraTest : public VehicleFixture {
protected:
    engine::SceneObject& car = engine.createObject("Car");
    VehicleCamera& camera = engine.createObject("CameraRig").addComponent<VehicleCamera>();

    VehicleCameraTest() { camera.setTarget(&car); }

    Vec3 wanted() const { return camera.viewPosition(engine::drawnPose(car.transform()), camera.view); }
    float gap() const { return distanceBetween(camera.transform().position(), wanted()); }
};

TEST_F(VehicleCameraTest, ANewTargetIsJumpedToThenFollowedWithEasing) {
    frames(1);
    EXPECT_LT(distanceBetween(camera.transform().position(), {0, 2.2f, -6}), 1e-4f);
    // Looking at the car from behind: its view direction points along +z and down.
    const Vec3 looking = camera.transform().forward();
    EXPECT_GT(looking.z, 0.9f);
    EXPECT_LT(looking.y, 0.0f);

    car.transform().setPosition({10, 0, 0});
    car.transform().setEulerAngles({0, 90, 0});  // now heading +x: the chase spot is (4, 2.2, 0)
    const float before = gap();
    frames(1);
    EXPECT_GT(gap(), 0.5f * before);  // eased, not jumped
    EXPECT_LT(gap(), before);
    seconds(3);
    EXPECT_LT(distanceBetween(camera.transform().position(), {4, 2.2f, 0}), 1e-3f);
}

TEST_F(VehicleCameraTest, EachViewPlacesTheRigWhereItsDescriptionSays) {
    car.transform().setPosition({0, 0, 0});
    const struct {
        CameraView view;
        Vec3 position;
    } views[] = {{CameraView::Chase, {0, 2.2f, -6}}, {CameraView::Bumper, {0, 0.8f, 2.1f}}, {CameraView::Top, {0, 14, -4}}};
    for (const auto& v : views) {
        EXPECT_LT(distanceBetween(camera.viewPosition(engine::drawnPose(car.transform()), v.view), v.position), 1e-4f);
    }
    // The bumper view rides with the car at once, turned as the car is.
    camera.setView(CameraView::Bumper);
    frames(1);
    car.transform().setEulerAngles({0, 90, 0});
    frames(1);
    EXPECT_LT(distanceBetween(camera.transform().position(), {2.1f, 0.8f, 0}), 1e-4f);
    EXPECT_LT(engine::angle(camera.transform().rotation(), car.transform().rotation()), 0.01f);
}

TEST_F(VehicleCameraTest, TheAutomaticChangeComesAfterItsTimeOfGameTime) {
    camera.autoChangeCamera = true;
    camera.autoChangeTime = 1.0f;
    seconds(0.9f);
    EXPECT_EQ(camera.view, CameraView::Chase);
    seconds(0.2f);
    EXPECT_EQ(camera.view, CameraView::Bumper);

    engine.time().setTimeScale(0.0f);  // paused: game time stands still
    seconds(5);
    EXPECT_EQ(camera.view, CameraView::Bumper);
    engine.time().setTimeScale(1.0f);
    seconds(1.1f);
    EXPECT_EQ(camera.view, CameraView::Top);
    seconds(1.0f);
    EXPECT_EQ(camera.view, CameraView::Chase);  // the views go round
}

TEST_F(VehicleCameraTest, WithoutTheAutomaticChangeTheViewStays) {
    camera.autoChangeTime = 0.5f;
    seconds(3);
    EXPECT_EQ(camera.view, CameraView::Chase);
}

TEST_F(VehicleCameraTest, TheViewButtonCyclesTheViews) {
    frames(1);
    engine.input().tapButton(camera.changeViewButton);
    frames(1);
    EXPECT_EQ(camera.view, CameraView::Bumper);
    frames(3);
    EXPECT_EQ(camera.view, CameraView::Bumper);
}

TEST_F(VehicleCameraTest, WhileParentedTheParentCarriesTheRigAndAfterwardsItGlidesBack) {
    frames(1);
    engine::SceneObject& intro = engine.createObject("IntroCamera");
    intro.transform().setPosition({50, 20, 50});
    camera.transform().setParent(&intro, false);
    camera.transform().setLocalPosition({0, 0, 0});
    camera.transform().setLocalRotation(engine::identityRotation());
    for (int i = 0; i < 20; ++i) {
        intro.transform().translate({0, 0, -1});
        frames(1);
        EXPECT_EQ(camera.transform().localPosition(), Vec3(0.0f));
    }

    camera.transform().setParent(nullptr, true);
    const float before = gap();
    frames(1);
    EXPECT_LT(gap(), before);
    EXPECT_GT(gap(), 0.5f * before);  // glides off the intro flight, no cut
}

}  // namespace
}  // namespace vehicletest
