// The blob shadow under a car: hidden while the car tilts too far, placed
// flat under the car below its rear-left wheel.

#include "tests/game/core/GameAssetsFixture.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/options/TX_VehicleShadow.h"
#include "vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A car built in code: a body and four wheels 0.75 m either side of the
// centre line, 1.3 m ahead of and behind the centre; the shadow is a child.
class VehicleShadowTest : public gametest::GameAssetsTest {
protected:
    engine::SceneObject& car = engine.createObject("Car");
    engine::SceneObject* shadowObject = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    static constexpr float kWheelHeight = 0.4f;
    static constexpr float kTravel = 0.2f;

    VehicleShadowTest() : GameAssetsTest("") {
        // The car stays inactive while it is put together, so that its components wake only when
        // all four wheels and the shadow are in place.
        car.setActive(false);
        // A kinematic body is not moved by gravity or forces, so the pose that a test sets still
        // holds when the frame runs.
        car.addComponent<engine::RigidBody>().isKinematic = true;
        car.addComponent<vehicle::VehicleController>();
        // The mounts run front-left, front-right, rear-left, rear-right; the third is the wheel
        // whose height the shadow uses.
        for (const engine::Vec3 mount : {engine::Vec3(-0.75f, kWheelHeight, 1.3f), engine::Vec3(0.75f, kWheelHeight, 1.3f),
                                         engine::Vec3(-0.75f, kWheelHeight, -1.3f), engine::Vec3(0.75f, kWheelHeight, -1.3f)}) {
            engine::SceneObject& wheel = engine.createObject("Wheel", &car);
            wheel.transform().setLocalPosition(mount);
            wheel.addComponent<engine::WheelCollider>().suspensionDistance = kTravel;
        }
        shadowObject = &engine.createObject("Shadow", &car);
        renderer = &shadowObject->addComponent<engine::MeshRenderer>();
        shadowObject->addComponent<TX_VehicleShadow>();
        car.setActive(true);
    }

    void frame() { engine.runFrames(1, 1.0f / 60.0f); }
};

// The limits apply to the raw x and z of the quaternion, not to degrees. The last visible cases,
// 0.35 in z and 0.4 in x, are tilts of about 41 and 47 degrees, and both signs count.
TEST_F(VehicleShadowTest, HidesWhenTheCarTiltsPastTheQuaternionLimits) {
    const struct {
        float x, z;
        bool shown;
    } cases[] = {{0.0f, 0.0f, true}, {0.0f, 0.35f, true}, {0.0f, 0.36f, false}, {0.0f, -0.36f, false},
                 {0.4f, 0.0f, true}, {0.41f, 0.0f, false}, {-0.41f, 0.0f, false}};
    for (const auto& c : cases) {
        // The w part completes a unit quaternion: for z = 0.36 it is the root of 1 - 0.1296, about
        // 0.933.
        const float w = std::sqrt(1.0f - c.x * c.x - c.z * c.z);
        car.transform().setRotation(engine::Quat(w, c.x, 0.0f, c.z));
        frame();
        // Only the renderer is switched, and the fifth case expects the shadow back after two
        // hidden ones, so hiding must not stop the component.
        EXPECT_EQ(renderer->enabled(), c.shown) << "x " << c.x << " z " << c.z;
    }
}

TEST_F(VehicleShadowTest, LiesFlatUnderTheCarTurnedWithIt) {
    car.transform().setPosition({10.0f, 2.0f, -4.0f});
    car.transform().setRotation(engine::fromEuler({0.0f, 30.0f, 0.0f}));
    frame();
    const engine::Transform& shadow = shadowObject->transform();
    const engine::Vec3 local = shadow.localPosition();
    EXPECT_NEAR(local.x, 0.0f, 1e-5f);
    EXPECT_NEAR(local.z, 0.0f, 1e-5f);
    // With these numbers 0.4 - 2 * 0.2 is zero, which leaves the shadow exactly the fixed drop
    // below the car's origin.
    EXPECT_NEAR(local.y, kWheelHeight - 2.0f * kTravel - TX_VehicleShadow::kDropBelowCar, 1e-5f);
    const engine::Quat flat = engine::fromEuler({90.0f, 30.0f, 0.0f});
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(shadow.rotation(), flat)), 1.0f, 1e-5f);
}

}  // namespace
