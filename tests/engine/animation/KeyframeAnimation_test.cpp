/*
 * Checks keyframe playback at three levels: the pose computed from a key list and a time, a
 * component driven by engine frames, and a component loaded from a scene file. The sampling cases
 * call a static function and need no engine, so they pin the interpolation alone. The playback
 * tests attach a component whose keys are already set, step frames of 1/16 s and read the object's
 * local transform. The scene test writes JSON into a scratch directory, points an engine at it,
 * registers the component types and then loads the scene.
 */
#include "engine/animation/KeyframeAnimation.h"
#include "engine/modules/EngineModuleTypes.h"

#include "EngineFixture.h"
#include "tests/engine/prefs/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace enginetest {
namespace {

using engine::Keyframe;
using engine::KeyframeAnimation;
using engine::KeyframeInterpolation;
using engine::KeyframeWrap;
using engine::Vec3;

// Frames of 1/16 s: binary fractions, so playback times add up exactly.
constexpr float kFrame = 1.0f / 16.0f;

// The first key is at 1 s rather than 0, which leaves a time before it to sample. The y rotation
// runs from 350 to 370, so results wrapped into 0..360 would fail the cases that expect 360 and
// 370.
const std::vector<Keyframe> kTwoKeys{{1.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 350.0f, 0.0f}},
                                     {3.0f, {8.0f, 4.0f, -2.0f}, {20.0f, 370.0f, 0.0f}}};

// The position and rotation are the expected pose; the keys sampled are kTwoKeys in every case.
struct SampleCase {
    const char* name;
    float time;
    KeyframeInterpolation interpolation;
    Vec3 position;
    Vec3 rotation;
};

class KeyframeSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(KeyframeSample, InterpolatesBetweenKeysAndHoldsTheEndsOutside) {
    const SampleCase& c = GetParam();
    const KeyframeAnimation::Pose pose = KeyframeAnimation::sample(kTwoKeys, c.time, c.interpolation);
    for (int axis = 0; axis < 3; ++axis) {
        // Rotation gets the looser tolerance because its values reach 370, where neighbouring
        // floats are already about 3e-5 apart.
        EXPECT_NEAR(pose.position[axis], c.position[axis], 1e-5f) << "position axis " << axis;
        EXPECT_NEAR(pose.rotation[axis], c.rotation[axis], 1e-4f) << "rotation axis " << axis;
    }
}

// At 1.5 s the fraction between the keys is (1.5 - 1) / (3 - 1) = 0.25, so linear x is 8 * 0.25 =
// 2 and the y rotation is 350 + 20 * 0.25 = 355. Smooth uses 0.15625 instead, giving x = 1.25.
// Halfway both modes agree, since smoothstep(0.5) = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyframeSample,
    ::testing::Values(
        SampleCase{"BeforeFirstKey", 0.0f, KeyframeInterpolation::Linear, {0, 0, 0}, {0, 350, 0}},
        SampleCase{"LinearQuarter", 1.5f, KeyframeInterpolation::Linear, {2, 1, -0.5f}, {5, 355, 0}},
        // smoothstep(0.25) = 0.15625: eased out of the key.
        SampleCase{"SmoothQuarter", 1.5f, KeyframeInterpolation::Smooth, {1.25f, 0.625f, -0.3125f},
                   {3.125f, 353.125f, 0}},
        SampleCase{"SmoothHalfway", 2.0f, KeyframeInterpolation::Smooth, {4, 2, -1}, {10, 360, 0}},
        SampleCase{"AfterLastKey", 9.0f, KeyframeInterpolation::Smooth, {8, 4, -2}, {20, 370, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The default keys move x from 0 to 10 in one second, so within that second x reads as ten times
// the playback time.
class KeyframeAnimationTest : public EngineFixture {
protected:
    // An animated object; the component is attached with its keys already set,
    // so playOnEnable sees them.
    KeyframeAnimation& animated(KeyframeWrap wrap, bool playOnEnable = true,
                                std::vector<Keyframe> keys = {{0.0f, {0, 0, 0}, {0, 0, 0}},
                                                              {1.0f, {10, 0, 0}, {0, 90, 0}}}) {
        auto animation = std::make_unique<KeyframeAnimation>();
        animation->keyframes = std::move(keys);
        animation->interpolation = KeyframeInterpolation::Linear;
        animation->wrap = wrap;
        animation->playOnEnable = playOnEnable;
        // The object takes ownership, and the returned reference is the way back to the component.
        // The downcast holds because the pointer moved in was made as a KeyframeAnimation.
        return static_cast<KeyframeAnimation&>(engine.createObject("Flyer").addComponent(std::move(animation)));
    }
    float x(const KeyframeAnimation& a) const { return a.transform().localPosition().x; }
};

TEST_F(KeyframeAnimationTest, ClampHoldsTheLastPoseAndStopsPlaying) {
    KeyframeAnimation& flight = animated(KeyframeWrap::Clamp);
    EXPECT_TRUE(flight.isPlaying());
    // 8 frames of 1/16 s are 0.5 s, half of the path.
    frames(8, kFrame);
    EXPECT_FLOAT_EQ(x(flight), 5.0f);
    EXPECT_TRUE(flight.isPlaying());
    // 12 more frames make 1.25 s, past the last key at 1 s, so x must stay at 10 instead of
    // running on to 12.5.
    frames(12, kFrame);
    EXPECT_FLOAT_EQ(x(flight), 10.0f);
    EXPECT_NEAR(flight.transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(flight.isPlaying());
}

TEST_F(KeyframeAnimationTest, LoopStartsOverAndKeepsPlaying) {
    KeyframeAnimation& flight = animated(KeyframeWrap::Loop);
    frames(20, kFrame);  // 1.25 s
    // 1.25 s wraps to 0.25 s into the second round, hence x = 2.5.
    EXPECT_FLOAT_EQ(x(flight), 2.5f);
    EXPECT_TRUE(flight.isPlaying());
}

TEST_F(KeyframeAnimationTest, RunsOnGameTimeAndStopsWhenDisabled) {
    KeyframeAnimation& flight = animated(KeyframeWrap::Clamp);
    frames(4, kFrame);
    // 4 frames have brought x to 2.5. At time scale 0 the next 10 frames add no game time, though
    // they still run.
    engine.time().setTimeScale(0.0f);
    frames(10, kFrame);
    EXPECT_FLOAT_EQ(x(flight), 2.5f) << "holds still while paused";
    engine.time().setTimeScale(1.0f);

    // The time scale is back at 1 before this, so what holds the object still from here on is the
    // disabling and not the pause.
    flight.setEnabled(false);
    EXPECT_FALSE(flight.isPlaying());
    frames(4, kFrame);
    EXPECT_FLOAT_EQ(x(flight), 2.5f) << "stays where it stopped";
}

TEST_F(KeyframeAnimationTest, WithoutPlayOnEnableWaitsForPlayWhichStartsFromTheFirstPose) {
    KeyframeAnimation& flight = animated(KeyframeWrap::Clamp, /*playOnEnable=*/false);
    frames(4, kFrame);
    EXPECT_FALSE(flight.isPlaying());
    EXPECT_FLOAT_EQ(x(flight), 0.0f);

    // Moving the object off the path first makes the check below meaningful: x can be 0 again only
    // if play() itself writes the first pose, as no frame runs in between.
    flight.transform().setLocalPosition({-3, 0, 0});
    flight.play();
    EXPECT_TRUE(flight.isPlaying());
    EXPECT_FLOAT_EQ(x(flight), 0.0f) << "on the first key at once";
}

TEST_F(KeyframeAnimationTest, BadKeyListsAreReportedNotFatal) {
    // An empty list leaves nothing to pose from, so the component does not start even though
    // playOnEnable is set.
    KeyframeAnimation& empty = animated(KeyframeWrap::Clamp, true, {});
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_TRUE(log.contains("has no keyframes"));

    KeyframeAnimation& unsorted =
        animated(KeyframeWrap::Clamp, true, {{1.0f, {10, 0, 0}, {0, 0, 0}}, {0.0f, {0, 0, 0}, {0, 0, 0}}});
    EXPECT_TRUE(log.contains("not in time order"));
    // In time order the keys run from x = 0 at 0 s to x = 10 at 1 s, so 0.5 s of playback gives 5.
    frames(8, kFrame);
    EXPECT_FLOAT_EQ(x(unsorted), 5.0f) << "played in time order";
}

TEST(KeyframeAnimationDataFile, ASceneDescribesKeysInterpolationAndWrap) {
    engine::test::ScratchDirectory directory;
    ASSERT_TRUE(directory.created());
    std::filesystem::create_directories(directory.path() / "scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the engine reads it. The first key leaves out its rotation on purpose, to check the
    // default.
    std::ofstream(directory.path() / "scenes" / "Flight.json") << R"({"objects": [{"name": "Flyer", "components": [
        {"type": "KeyframeAnimation", "fields": {
            "keyframes": [{"time": 0, "position": [1, 2, 3]},
                          {"time": 2.5, "position": [4, 5, 6], "rotation": [10, 20, 30]}],
            "interpolation": "Linear", "wrap": "Loop", "playOnEnable": false}}]}]})";
    engine::LogCapture log;
    engine::Engine engine(engine::EngineConfig{directory.path().string()});
    engine::registerEngineModuleTypes(engine.types());
    engine.loadScene(engine.addScene("Flight"));
    engine.runFrames(1, kFrame);

    const auto* flight = engine.findComponent<KeyframeAnimation>();
    ASSERT_NE(flight, nullptr) << ::testing::PrintToString(log.texts());
    ASSERT_EQ(flight->keyframes.size(), 2u);
    // Exact comparison is fine here: 2.5 and the small whole numbers below have exact float
    // values.
    EXPECT_EQ(flight->keyframes[1].time, 2.5f);
    EXPECT_EQ(flight->keyframes[0].position, Vec3(1, 2, 3));
    EXPECT_EQ(flight->keyframes[0].rotation, Vec3(0, 0, 0)) << "left out: zero";
    EXPECT_EQ(flight->keyframes[1].rotation, Vec3(10, 20, 30));
    EXPECT_EQ(flight->interpolation, KeyframeInterpolation::Linear);
    EXPECT_EQ(flight->wrap, KeyframeWrap::Loop);
    EXPECT_FALSE(flight->isPlaying());
}

}  // namespace
}  // namespace enginetest
