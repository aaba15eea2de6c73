/*
 * Checks how the main camera is chosen and how world points map to the screen. Cameras are added
 * to the fixture's engine as components of tagged objects, and Camera::main searches that engine.
 * The projection tests place or turn one camera and compare worldToScreenPoint with pixels worked
 * out by hand, for a screen of 1280 x 720.
 */
#include "engine/render/Camera.h"

#include "engine/SceneObject.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

using engine::Camera;
using engine::Vec3;

class CameraTest : public EngineFixture {
protected:
    Camera& addCamera(const char* name, const char* tag) {
        engine::SceneObject& object = engine.createObject(name);
        object.setTag(tag);
        return object.addComponent<Camera>();
    }
};

TEST_F(CameraTest, MainIsTheFirstEnabledActiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(engine), nullptr);
    // Each camera ahead of "Main" fails exactly one condition: tag, enabled or active.
    addCamera("Untagged", "Untagged");
    Camera& disabled = addCamera("Disabled", Camera::kMainCameraTag);
    disabled.setEnabled(false);
    Camera& inactive = addCamera("Inactive", Camera::kMainCameraTag);
    inactive.object().setActive(false);
    Camera& main = addCamera("Main", Camera::kMainCameraTag);
    addCamera("Later", Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(engine), &main);

    engine.destroy(main.object());
    // The frame lets the engine carry out the destruction before the second lookup.
    frames(1);
    EXPECT_EQ(Camera::main(engine)->object().name(), "Later");
}

TEST_F(CameraTest, ProjectsWithTheScreenOriginBottomLeft) {
    Camera& camera = addCamera("Main", Camera::kMainCameraTag);
    camera.fieldOfView = 90.0f;
    camera.object().transform().setPosition(Vec3(0, 1, 0));
    // 1280 x 720 screen: at 10 m ahead the vertical half-extent is 10 m.
    struct Case {
        // For example, (0, 11, 10) lies 10 m above the camera, a full half-extent, so y is 360 +
        // 360 = 720.
        Vec3 world;
        // z is the distance ahead in metres, negative for a point behind the camera.
        Vec3 screen;
    } cases[] = {
        {{0, 1, 10}, {640, 360, 10}},
        {{0, 11, 10}, {640, 720, 10}},
        {{0, -9, 10}, {640, 0, 10}},
        {{10 * 1280.0f / 720.0f, 1, 10}, {1280, 360, 10}},
        {{0, 1, -5}, {640, 360, -5}},
    };
    for (const Case& c : cases) {
        const Vec3 got = camera.worldToScreenPoint(c.world);
        EXPECT_NEAR(got.x, c.screen.x, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(got.y, c.screen.y, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
        EXPECT_NEAR(got.z, c.screen.z, 1e-4f);
    }
}

TEST_F(CameraTest, YawedCameraSeesAlongItsOwnForward) {
    Camera& camera = addCamera("Main", Camera::kMainCameraTag);
    camera.object().transform().setRotation(engine::fromEuler(Vec3(0, 90, 0)));  // looks along +x
    const Vec3 got = camera.worldToScreenPoint(Vec3(20, 0, 0));
    EXPECT_NEAR(got.x, 640.0f, 0.05f);
    EXPECT_NEAR(got.y, 360.0f, 0.05f);
    EXPECT_NEAR(got.z, 20.0f, 1e-4f);
    // Positive yaw turns +z towards +x, so +z now lies to the left.
    EXPECT_LT(camera.worldToScreenPoint(Vec3(20, 0, 5)).x, 640.0f);
}

}  // namespace
}  // namespace enginetest
