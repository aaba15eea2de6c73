// The camera rig: where each view puts it, easing, the automatic view change
// on game time, the view button, and standing aside while parented.

#include "VehicleFixture.h"
#include "vehicle/VehicleCamera.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"

#include <cmath>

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

// The chase view with colliders around: walls and barriers placed around a
// car with a body of its own, the rig jumped to the car and left to settle.
struct ObstacleWorld {
    engine::Engine engine;
    engine::SceneObject* car = nullptr;
    VehicleCamera* camera = nullptr;

    ObstacleWorld() {
        engine::registerEngineModuleTypes(engine.types());
        engine.install<engine::PhysicsWorld>(engine);
        car = &addCar("Car");
        camera = &engine.createObject("CameraRig").addComponent<VehicleCamera>();
    }
    engine::SceneObject& addCar(std::string name) {
        engine::SceneObject& added = engine.createObject(std::move(name));
        added.addComponent<engine::RigidBody>().isKinematic = true;
        auto& shell = added.addComponent<engine::BoxCollider>();
        shell.size = {1.8f, 1.4f, 4.2f};
        shell.center = {0.0f, 0.7f, 0.0f};  // the look point, 1 m up, lies inside the car's own shell
        return added;
    }
    void addWall(Vec3 centre, Vec3 size) {
        engine::SceneObject& wall = engine.createObject("Wall");
        wall.transform().setPosition(centre);
        wall.addComponent<engine::BoxCollider>().size = size;
    }
    void settle() {
        camera->setTarget(car);
        engine.runFrames(90, 1.0f / 60.0f);
    }
    // A part of the car itself across the view: the rig looks past it.
    void addSpoiler() { addSpoiler(*car); }
    void addSpoiler(engine::SceneObject& onto) {
        engine::SceneObject& spoiler = engine.createObject("Spoiler", &onto);
        spoiler.transform().setLocalPosition({0.0f, 1.3f, -1.8f});
        spoiler.addComponent<engine::BoxCollider>().size = {1.6f, 0.3f, 0.4f};
    }
    Vec3 lookPoint() const { return car->transform().position() + engine::up() * camera->lookHeight; }
};

TEST(ChaseCameraObstacles, TheRigNeverEndsBehindAColliderAndIsPulledInOnlyWhenOneIsInTheWay) {
    // The free chase spot is 6 m back and 1.2 m above the look point.
    const float free = std::sqrt(36.0f + 1.44f);
    const float clearance = VehicleCamera{}.wallClearance;
    const struct Case {
        const char* label;
        float headingDegrees;
        Vec3 wallCentre;
        Vec3 wallSize;           // zero: no wall
        bool spoiler;            // the car's own spoiler lies on the ray
        float expectedDistance;  // from the look point to the rig: the ray's share up to the wall face
    } cases[] = {
        {"open ground", 0.0f, {}, {}, false, free},
        {"wall 3 m behind", 0.0f, {0, 3, -3.5f}, {20, 6, 1}, false, 3.0f / 6.0f * free - clearance},
        {"wall 4 m behind a car heading +x", 90.0f, {-4.5f, 3, 0}, {1, 6, 20}, false, 4.0f / 6.0f * free - clearance},
        {"low barrier the view passes over", 0.0f, {0, 0.5f, -4}, {20, 1, 0.5f}, false, free},
        {"wall beside the car", 0.0f, {5, 3, -3}, {1, 6, 20}, false, free},
        {"car backed against a wall", 0.0f, {0, 3, -2.6f}, {20, 6, 1}, false, 2.1f / 6.0f * free - clearance},
        {"own spoiler on the ray", 0.0f, {}, {}, true, free},
        {"own spoiler and a wall behind it", 0.0f, {0, 3, -3.5f}, {20, 6, 1}, true, 3.0f / 6.0f * free - clearance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ObstacleWorld world;
        world.car->transform().setEulerAngles({0, c.headingDegrees, 0});
        if (c.wallSize != Vec3(0.0f)) world.addWall(c.wallCentre, c.wallSize);
        if (c.spoiler) world.addSpoiler();
        world.settle();

        const Vec3 toRig = world.camera->transform().position() - world.lookPoint();
        EXPECT_NEAR(engine::magnitude(toRig), c.expectedDistance, 0.05f);
        // Nothing lies between the car's outside and the rig.
        const Vec3 direction = engine::normalized(toRig);
        constexpr float kOutsideTheShell = 2.5f;  // past the shell and the spoiler
        const float rest = engine::magnitude(toRig) - kOutsideTheShell;
        engine::RaycastHit hit;
        if (rest > 0.0f) {
            EXPECT_FALSE(world.engine.find<engine::PhysicsWorld>()->raycast(
                world.lookPoint() + direction * kOutsideTheShell, direction, rest, hit))
                << "the rig sits behind a collider";
        }
    }
}

TEST(ChaseCameraObstacles, AfterASwitchToAnotherCarOnlyThatCarsOwnBodyIsLookedPast) {
    ObstacleWorld world;
    engine::SceneObject& other = world.addCar("Other");
    other.transform().setPosition({20, 0, 0});
    world.addSpoiler(other);
    world.settle();  // on the first car, nothing added or removed after it
    world.camera->setTarget(&other);
    world.engine.runFrames(2, 1.0f / 60.0f);
    // The other car's spoiler lies on the ray: taken for a wall, it would
    // pull the rig in to it.
    const Vec3 lookPoint = other.transform().position() + engine::up() * world.camera->lookHeight;
    EXPECT_NEAR(engine::distance(world.camera->transform().position(), lookPoint), std::sqrt(36.0f + 1.44f), 0.05f);
}

// The cut a replay starts with: wherever the rig was and whatever view it
// had, its first placement is a view of the car from outside the car's body.
TEST(ReplayCameraStart, CutsToAViewFromOutsideTheCarsBodyInEveryPose) {
    const struct Case {
        const char* label;
        Vec3 eulerDegrees;  // the car's pose at the origin
        Vec3 wallCentre;
        Vec3 wallSize;  // zero: no wall
        bool spoiler;
        CameraView view;
    } cases[] = {
        {"open ground", {0, 0, 0}, {}, {}, false, CameraView::Chase},
        {"open ground, turned", {0, 135, 0}, {}, {}, false, CameraView::Chase},
        {"rolled onto its side", {0, 30, 90}, {}, {}, false, CameraView::Chase},
        {"nose up on a ramp", {-25, 0, 0}, {}, {}, false, CameraView::Chase},
        {"own spoiler on the chase ray", {0, 0, 0}, {}, {}, true, CameraView::Chase},
        {"backed against a wall", {0, 0, 0}, {0, 3, -2.6f}, {20, 6, 1}, false, CameraView::Top},
        {"backed against a wall, heading +x", {0, 90, 0}, {-2.6f, 3, 0}, {1, 6, 20}, false, CameraView::Top},
        {"backed against a wall taller than the top view", {0, 0, 0}, {0, 10, -2.6f}, {20, 20, 1}, false,
         CameraView::Top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ObstacleWorld world;
        world.car->transform().setEulerAngles(c.eulerDegrees);
        if (c.wallSize != Vec3(0.0f)) world.addWall(c.wallCentre, c.wallSize);
        if (c.spoiler) world.addSpoiler();
        world.settle();
        // Where the result screen left it: far off, looking from the bumper.
        world.camera->transform().setPosition({300, 40, 300});
        world.camera->setView(CameraView::Bumper);

        world.camera->cutToOutsideView();
        world.engine.runFrames(1, 1.0f / 60.0f);

        EXPECT_EQ(world.camera->view, c.view);
        const Vec3 rig = world.camera->transform().position();
        const engine::Pose pose = engine::drawnPose(world.car->transform());
        const Vec3 spot = world.camera->clearOfObstacles(*world.car, pose, world.camera->viewPosition(pose, c.view));
        EXPECT_LT(distanceBetween(rig, spot), 1e-3f) << "cut, not eased";
        // Outside the shell (1.8 x 1.4 x 4.2 m, centred 0.7 m up) by more than the near clip.
        const Vec3 inCar = glm::inverse(pose.rotation) * (rig - pose.position) - Vec3(0.0f, 0.7f, 0.0f);
        const Vec3 past = glm::abs(inCar) - Vec3(0.9f, 0.7f, 2.1f);
        EXPECT_GT(std::max({past.x, past.y, past.z}), 0.29f) << "the rig is inside the car's body";
    }
}

}  // namespace
}  // namespace vehicletest
