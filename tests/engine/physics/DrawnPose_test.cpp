// Drawn poses: bodies drawn between their last two physics poses at display
// rates that do not divide into the 50 Hz step, what they carry drawn with
// them, game code still seeing the physics pose, snaps after game code places
// a body, kinematic bodies moved by frame code or by step hooks, and a frozen
// picture at time scale 0.

#include "PhysicsFixture.h"

#include "engine/DrawnPose.h"

#include <cstdint>
#include <string>

namespace enginetest {
namespace {

using engine::Mat4;
using engine::Vec3;

constexpr Vec3 kVelocity{5.0f, 0.0f, 0.0f};  // m/s
constexpr float kSpin = 1.0f;                // rad/s about +y
constexpr float kStep = engine::Time::kFixedDeltaTime;

class DrawnPoseTest : public PhysicsFixture {
protected:
    // A cube gliding along +x and turning about +y, nothing slowing it.
    engine::SceneObject& glidingBox(Vec3 position = {0.0f, 5.0f, 0.0f}) {
        engine::SceneObject& box = dynamicBox("Box", position);
        engine::RigidBody& rigid = body(box);
        rigid.useGravity = false;
        rigid.angularDrag = 0.0f;
        rigid.setVelocity(kVelocity);
        rigid.setAngularVelocity({0.0f, kSpin, 0.0f});
        return box;
    }

    static Vec3 drawnPosition(const engine::SceneObject& object) { return engine::drawnPose(object.transform()).position; }
};

struct DisplayRate {
    const char* name;
    float hertz;
};

class DrawnPoseAtDisplayRateTest : public DrawnPoseTest, public ::testing::WithParamInterface<DisplayRate> {};

TEST_P(DrawnPoseAtDisplayRateTest, ABodyAtConstantVelocityIsDrawnMovingTheSameStepEveryFrame) {
    const float frameSeconds = 1.0f / GetParam().hertz;
    engine::SceneObject& box = glidingBox();
    frames(3, frameSeconds);  // past the first step, which starts the blend

    engine::Pose drawn = engine::drawnPose(box.transform());
    Vec3 physics = box.transform().position();
    int framesWithoutStep = 0;
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t stepsBefore = world.stepCount();
        frames(1, frameSeconds);
        const engine::Pose next = engine::drawnPose(box.transform());
        EXPECT_NEAR(next.position.x - drawn.position.x, kVelocity.x * frameSeconds, 2e-4f) << "frame " << i;
        EXPECT_NEAR(engine::angle(drawn.rotation, next.rotation), kSpin * frameSeconds * engine::kRadToDeg, 0.02f)
            << "frame " << i;
        drawn = next;

        // Game code sees the physics pose: it moves by whole steps only, and
        // the drawn pose trails it by less than one step.
        const Vec3 now = box.transform().position();
        const float steps = static_cast<float>(world.stepCount() - stepsBefore);
        EXPECT_NEAR(now.x - physics.x, steps * kVelocity.x * kStep, 1e-4f) << "frame " << i;
        EXPECT_LE(drawn.position.x, now.x + 1e-5f);
        EXPECT_GT(drawn.position.x, now.x - kVelocity.x * kStep - 1e-5f);
        if (steps == 0.0f) ++framesWithoutStep;
        physics = now;
    }
    EXPECT_GT(framesWithoutStep, 0) << "this rate never left a frame without a physics step";
}

INSTANTIATE_TEST_SUITE_P(Rates, DrawnPoseAtDisplayRateTest,
                         ::testing::Values(DisplayRate{"Hz60", 60.0f}, DisplayRate{"Hz75", 75.0f},
                                           DisplayRate{"Hz144", 144.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawnPoseTest, WhatABodyCarriesIsDrawnWithItAndMeshesUseTheDrawnPose) {
    engine::SceneObject& box = glidingBox();
    engine::SceneObject& lamp = engine.createObject("Lamp", &box);
    lamp.transform().setLocalPosition({0.0f, 1.0f, 2.0f});
    lamp.transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
    engine::SceneObject& bulb = engine.createObject("Bulb", &lamp);
    bulb.transform().setLocalPosition({0.5f, 0.0f, 0.0f});
    frames(7, 1.0f / 60.0f);
    ASSERT_GT(engine.time().interpolationAlpha(), 0.1f);  // a frame between steps

    const engine::Pose drawnBox = engine::drawnPose(box.transform());
    ASSERT_GT(engine::distance(drawnBox.position, box.transform().position()), 0.01f);
    for (const engine::SceneObject* carried : {&lamp, &bulb}) {
        // The local placement under the body is the physics one.
        const Vec3 local = box.transform().inverseTransformPoint(carried->transform().position());
        const engine::Quat localTurn = glm::inverse(box.transform().rotation()) * carried->transform().rotation();
        const engine::Pose drawn = engine::drawnPose(carried->transform());
        EXPECT_LT(engine::distance(drawn.position, drawnBox.position + drawnBox.rotation * local), 1e-4f)
            << carried->name();
        EXPECT_LT(engine::angle(drawn.rotation, drawnBox.rotation * localTurn), 0.01f) << carried->name();
        const Mat4 matrix = engine::drawnLocalToWorld(carried->transform());
        EXPECT_LT(engine::distance(Vec3(matrix[3]), drawn.position), 1e-4f) << carried->name();
    }
}

// Snap: wherever game code puts a body, it is drawn there at once and blends
// onwards from there; it is never drawn on the way from its old place.
TEST_F(DrawnPoseTest, ABodyPlacedByGameCodeIsDrawnWhereItWasPlaced) {
    const float frameSeconds = 1.0f / 60.0f;
    engine::SceneObject& box = glidingBox();
    frames(7, frameSeconds);
    const Vec3 placed{100.0f, 5.0f, 0.0f};
    box.transform().setPosition(placed);
    EXPECT_EQ(drawnPosition(box), placed);
    float previousX = placed.x;
    for (int i = 0; i < 10; ++i) {
        frames(1, frameSeconds);
        const float x = drawnPosition(box).x;
        EXPECT_GE(x, previousX) << "frame " << i;
        EXPECT_LT(x, previousX + 2.0f * kVelocity.x * frameSeconds) << "frame " << i;
        previousX = x;
    }
}

// Moves its kinematic body along +x at kVelocity, in frame updates or in
// physics-step hooks (as a replay does).
class KinematicMover : public engine::Component {
public:
    enum class Mode { Still, InFrames, InPhysicsSteps };
    Mode mode = Mode::Still;

    void onFrame() override {
        if (mode == Mode::InFrames) transform().translate(kVelocity * engine().time().deltaTime());
    }
    void onPhysicsStep() override {
        if (mode == Mode::InPhysicsSteps) transform().translate(kVelocity * kStep);
    }
};

// Starts a replay from frame code, once: makes the body kinematic, places it
// at the replay's start and hands it to its mover's physics-step hooks.
class ReplayStart : public engine::Component {
public:
    Vec3 start{0.0f};

    void onFrame() override {
        object().getComponent<engine::RigidBody>()->isKinematic = true;
        transform().setPosition(start);
        object().getComponent<KinematicMover>()->mode = KinematicMover::Mode::InPhysicsSteps;
        setEnabled(false);
    }
};

TEST_F(DrawnPoseTest, AKinematicBodyIsDrawnWhereFrameCodePutsItAndBlendedWhereStepHooksMoveIt) {
    const float frameSeconds = 1.0f / 144.0f;
    engine::SceneObject& platform = dynamicBox("Platform", {0.0f, 1.0f, 0.0f});
    body(platform).isKinematic = true;
    KinematicMover& mover = platform.addComponent<KinematicMover>();
    mover.mode = KinematicMover::Mode::InFrames;
    for (int i = 0; i < 20; ++i) {
        frames(1, frameSeconds);
        EXPECT_EQ(drawnPosition(platform), platform.transform().position()) << "frame " << i;
    }

    mover.mode = KinematicMover::Mode::InPhysicsSteps;
    frames(3, frameSeconds);
    float previousX = drawnPosition(platform).x;
    for (int i = 0; i < 40; ++i) {
        frames(1, frameSeconds);
        const float x = drawnPosition(platform).x;
        EXPECT_NEAR(x - previousX, kVelocity.x * frameSeconds, 2e-4f) << "frame " << i;
        previousX = x;
    }
}

// A replay starting: placed by frame code, then moved by step hooks. Drawn
// from where it was placed on, never sweeping over from its old place.
TEST_F(DrawnPoseTest, AKinematicBodyPlacedByFrameCodeIsDrawnOnFromThere) {
    const float frameSeconds = 1.0f / 144.0f;
    const struct {
        const char* name;
        bool kinematicBefore;
    } cases[] = {{"already kinematic", true}, {"made kinematic when placed", false}};
    float z = 0.0f;
    for (const auto& c : cases) {
        engine::SceneObject& box = glidingBox({0.0f, 5.0f, z});
        z += 10.0f;
        body(box).isKinematic = c.kinematicBefore;
        box.addComponent<KinematicMover>();
        frames(7, frameSeconds);

        const Vec3 placed = box.transform().position() + Vec3(-50.0f, 0.0f, 0.0f);
        box.addComponent<ReplayStart>().start = placed;
        frames(1, frameSeconds);
        EXPECT_EQ(drawnPosition(box), placed) << c.name;
        float previousX = placed.x;
        for (int i = 0; i < 10; ++i) {
            frames(1, frameSeconds);
            const float x = drawnPosition(box).x;
            EXPECT_GE(x, previousX) << c.name << ", frame " << i;
            EXPECT_LT(x, previousX + 2.0f * kVelocity.x * frameSeconds) << c.name << ", frame " << i;
            previousX = x;
        }
    }
}

TEST_F(DrawnPoseTest, AtTimeScaleZeroTheDrawnPoseStandsStill) {
    const float frameSeconds = 1.0f / 144.0f;
    engine::SceneObject& box = glidingBox();
    frames(9, frameSeconds);
    engine.time().setTimeScale(0.0f);
    frames(1, frameSeconds);
    const engine::Pose frozen = engine::drawnPose(box.transform());
    for (int i = 0; i < 30; ++i) {
        frames(1, frameSeconds);
        const engine::Pose drawn = engine::drawnPose(box.transform());
        EXPECT_EQ(drawn.position, frozen.position) << "frame " << i;
        EXPECT_EQ(drawn.rotation, frozen.rotation) << "frame " << i;
    }
    engine.time().setTimeScale(1.0f);
    frames(4, frameSeconds);
    EXPECT_GT(drawnPosition(box).x, frozen.position.x);
}

}  // namespace
}  // namespace enginetest
