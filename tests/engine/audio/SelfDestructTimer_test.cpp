// The self-destruct timer counts game time from its creation.

#include "tests/engine/EngineFixture.h"

#include "engine/audio/SelfDestructTimer.h"
#include "engine/modules/EngineModuleTypes.h"

namespace {

using enginetest::EngineFixture;

// One timer run: after realSeconds of stepping, realSeconds times timeScale of game time has
// passed, and alive says whether the object should still exist. HalfTimeScaleTakesTwiceAsLong
// gives 1.9 * 0.5 = 0.95 s, short of the 1 s delay, so the object stays.
struct TimerCase {
    const char* name;
    float delay;
    float timeScale;
    float realSeconds;
    bool alive;
};

class SelfDestructTimerTest : public EngineFixture, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(SelfDestructTimerTest, TheObjectGoesOnceTheDelayHasPassedInGameTime) {
    const TimerCase& c = GetParam();
    engine.time().setTimeScale(c.timeScale);
    // The reference turns false once the object is destroyed, which lets the test ask about the
    // object after it may be gone.
    engine::ObjectRef object = &engine.createObject("Emitter");
    object->addComponent<engine::SelfDestructTimer>(c.delay);
    seconds(c.realSeconds);
    EXPECT_EQ(static_cast<bool>(object), c.alive);
}

// The ordinary cases stay 0.1 s to either side of the delay, so the rounding of a frame step does
// not decide them. The negative delay must have run out after 0.02 s.
INSTANTIATE_TEST_SUITE_P(Cases, SelfDestructTimerTest,
                         ::testing::Values(TimerCase{"BeforeTheDelay", 1.0f, 1.0f, 0.9f, true},
                                           TimerCase{"AfterTheDelay", 1.0f, 1.0f, 1.1f, false},
                                           TimerCase{"FrozenAtTimeScaleZero", 1.0f, 0.0f, 5.0f, true},
                                           TimerCase{"HalfTimeScaleTakesTwiceAsLong", 1.0f, 0.5f, 1.9f, true},
                                           TimerCase{"NegativeDelayMeansAtOnce", -3.0f, 1.0f, 0.02f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SelfDestructTimerInactiveTest, AnObjectInactiveWhenItsTimeRanOutGoesWhenActiveAgain) {
    engine::LogCapture log;
    engine::Engine engine;
    engine::registerEngineModuleTypes(engine.types());
    engine::ObjectRef object = &engine.createObject("Emitter");
    object->addComponent<engine::SelfDestructTimer>(0.5f);
    object->setActive(false);
    // Fifty frames of 0.02 s make 1 s, twice the delay. The inactive object must outlive that, and
    // the single frame after it is active again must be enough to remove it.
    engine.runFrames(50, 0.02f);
    EXPECT_TRUE(object);
    object->setActive(true);
    engine.runFrames(1, 0.02f);
    EXPECT_FALSE(object);
}

}  // namespace
