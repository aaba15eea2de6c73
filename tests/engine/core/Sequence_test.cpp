// Timed sequences: waits on game and real time, nesting, and stopping.

#include "EngineFixture.h"

#include "engine/Sequence.h"
#include "engine/modules/EngineModuleTypes.h"

using engine::Sequence;
using enginetest::EngineFixture;

namespace {

// Runs coroutine sequences on a component and checks when they resume, in what order, and what
// ends them. The component's stage field records how far a sequence has got: a test starts one,
// moves time on by frames or seconds, then reads stage. A sequence runs inside startSequence up to
// its first wait, and the engine's frames carry it on from there. Where stopping is tested, the
// scheduler's task count also shows that nothing was left behind.
class Waiter : public engine::Component {
public:
    int stage = 0;

    Sequence gameTimeWait(float seconds) {
        co_await engine::WaitSeconds{seconds};
        stage = 1;
    }
    Sequence realTimeWait(float seconds) {
        co_await engine::WaitRealSeconds{seconds};
        stage = 1;
    }
    Sequence child() {
        co_await engine::WaitSeconds{1.0f};
        stage += 10;
    }
    // The steps add different amounts, so the total shows which ones ran: 1 before the child, 11
    // once it has finished, 111 at the end. A parent that went on without its child would show
    // 101.
    Sequence parent() {
        stage = 1;
        co_await child();
        stage += 100;
    }
    // Waits before it counts, so starting it leaves stage unchanged and a frame adds one. It has
    // no end of its own and must be stopped from outside.
    Sequence counter() {
        for (;;) {
            co_await engine::NextFrame{};
            ++stage;
        }
    }
    // The stop comes before the first wait, while startSequence is still running the body. The
    // body goes on to its next co_await and is not resumed after it.
    Sequence stopsItself() {
        stage = 1;
        stopAllSequences();
        co_await engine::NextFrame{};
        stage = 2;  // never reached
    }
    Sequence waitUntilFlag() {
        co_await engine::WaitUntil{[this] { return flag; }};
        stage = 1;
    }
    bool flag = false;
};

class SequenceTest : public EngineFixture {
protected:
    Waiter& waiter = engine.createObject("W").addComponent<Waiter>();
};

TEST_F(SequenceTest, GameTimeWaitIsFrozenAtTimeScaleZeroWhileRealTimeRuns) {
    engine.time().setTimeScale(0.0f);
    waiter.startSequence(waiter.gameTimeWait(3.0f));
    seconds(5.0f);
    EXPECT_EQ(waiter.stage, 0) << "game time stands still at time scale 0";
    EXPECT_FLOAT_EQ(engine.time().time(), 0.0f);

    auto& other = engine.createObject("R").addComponent<Waiter>();
    other.startSequence(other.realTimeWait(3.0f));
    // The checks at 2.9 and 3.1 seconds bracket the 3 second wait, leaving room for whole frames.
    seconds(2.9f);
    EXPECT_EQ(other.stage, 0);
    seconds(0.2f);
    EXPECT_EQ(other.stage, 1) << "a real-time wait runs at time scale 0";

    engine.time().setTimeScale(1.0f);
    // The first wait still needs its full 3 seconds, since none of the time passed at scale 0
    // counted towards it.
    seconds(2.9f);
    EXPECT_EQ(waiter.stage, 0);
    seconds(0.2f);
    EXPECT_EQ(waiter.stage, 1);
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndBeforeTheParentGoesOn) {
    waiter.startSequence(waiter.parent());
    EXPECT_EQ(waiter.stage, 1) << "a started sequence runs up to its first wait inside the call";
    seconds(0.9f);
    EXPECT_EQ(waiter.stage, 1);
    seconds(0.2f);
    EXPECT_EQ(waiter.stage, 111);
}

TEST_F(SequenceTest, SeveralRunAtOnce) {
    waiter.startSequence(waiter.counter());
    waiter.startSequence(waiter.counter());
    frames(3);
    EXPECT_EQ(waiter.stage, 6);
}

TEST_F(SequenceTest, OwnerStateStopsSequences) {
    struct Case {
        const char* what;
        void (*stop)(engine::Engine&, Waiter&);
    };
    const Case cases[] = {
        {"object deactivated", [](engine::Engine&, Waiter& w) { w.object().setActive(false); }},
        {"parent deactivated",
         [](engine::Engine& e, Waiter& w) {
             auto& parent = e.createObject("Parent");
             w.transform().setParent(&parent);
             parent.setActive(false);
         }},
        {"component disabled", [](engine::Engine&, Waiter& w) { w.setEnabled(false); }},
        {"component destroyed", [](engine::Engine& e, Waiter& w) { e.destroy(w); }},
        {"object destroyed", [](engine::Engine& e, Waiter& w) { e.destroy(w.object()); }},
        {"stopped by the owner", [](engine::Engine&, Waiter& w) { w.stopAllSequences(); }},
    };
    for (const Case& c : cases) {
        // An engine of its own for each case makes a task count of 0 speak for that case alone.
        engine::Engine local;
        engine::registerEngineModuleTypes(local.types());
        auto& w = local.createObject("W").addComponent<Waiter>();
        w.startSequence(w.counter());
        local.runFrames(1, kFrameSeconds);
        ASSERT_EQ(w.stage, 1) << c.what;
        c.stop(local, w);
        local.runFrames(1, kFrameSeconds);
        EXPECT_EQ(local.scheduler().taskCount(), 0u) << c.what;
        // Wrapping the literal in std::string compares the text rather than two pointers. The two
        // destroy cases must stay out of this block, because w refers to a component that is gone
        // after the frame.
        if (c.what != std::string("component destroyed") && c.what != std::string("object destroyed")) {
            EXPECT_EQ(w.stage, 1) << c.what;
            // Reactivating does not bring a stopped sequence back.
            w.object().setActive(true);
            // Only one case gives the object a parent, and that parent was turned off.
            if (auto* p = w.transform().parent()) p->setActive(true);
            w.setEnabled(true);
            local.runFrames(2, kFrameSeconds);
            EXPECT_EQ(w.stage, 1) << c.what;
        }
    }
}

TEST_F(SequenceTest, StoppingFromInsideTheSequenceIsSafe) {
    waiter.startSequence(waiter.stopsItself());
    frames(2);
    EXPECT_EQ(waiter.stage, 1);
    EXPECT_EQ(engine.scheduler().taskCount(), 0u);
}

TEST_F(SequenceTest, WaitUntilChecksEveryFrame) {
    waiter.startSequence(waiter.waitUntilFlag());
    frames(3);
    EXPECT_EQ(waiter.stage, 0);
    waiter.flag = true;
    frames(1);
    EXPECT_EQ(waiter.stage, 1);
}

TEST_F(SequenceTest, CannotStartOnAnInactiveComponent) {
    waiter.object().setActive(false);
    EXPECT_TRUE(waiter.startSequence(waiter.counter()).isNull());
    EXPECT_TRUE(log.contains("cannot start"));
}

}  // namespace
