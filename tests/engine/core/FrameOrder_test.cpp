// The frame order written in engine/FrameOrder.h, hook by hook.

#include "EngineFixture.h"

#include "engine/Sequence.h"
#include "engine/modules/EngineModuleTypes.h"

using engine::Sequence;
using enginetest::EngineFixture;
using enginetest::TraceComponent;
using Trace = std::vector<std::string>;

namespace {

// Traces hooks and parks one sequence on each kind of frame wait, every frame.
class PhaseProbe : public TraceComponent {
public:
    using TraceComponent::TraceComponent;

    // The three sequences are started once and then loop for as long as they run, so each adds one
    // line whenever its kind of wait ends.
    void onStart() override {
        TraceComponent::onStart();
        startSequence(waitLoop<engine::NextFrame>("NextFrame"));
        startSequence(waitLoop<engine::EndOfFrame>("EndOfFrame"));
        startSequence(waitLoop<engine::NextPhysicsStep>("NextPhysicsStep"));
    }

private:
    // The label is taken by value because a coroutine keeps its own copy of its parameters; a
    // reference to the caller's temporary would dangle after the first suspension.
    template <class Wait>
    Sequence waitLoop(std::string label) {
        for (;;) {
            // Waiting comes before recording, so the first line appears only when the first wait
            // is over.
            co_await Wait{};
            record(label);
        }
    }
};

// Creates another object while the start phase is still running.
class SpawnsInStart : public TraceComponent {
public:
    using TraceComponent::TraceComponent;
    void onStart() override {
        TraceComponent::onStart();
        engine().createObject("Late").addComponent<TraceComponent>(trace());
    }
};

using FrameOrderTest = EngineFixture;

TEST_F(FrameOrderTest, OneFrameRunsEveryPhaseInOrder) {
    engine.createObject("A").addComponent<PhaseProbe>(trace);
    EXPECT_EQ(trace, (Trace{"A.onCreate", "A.onEnable"})) << "creation hooks run inside the call";
    trace.clear();

    frames(1);
    EXPECT_EQ(trace, (Trace{"A.onStart", "A.onPhysicsStep", "A.NextPhysicsStep", "A.onFrame", "A.onLateFrame",
                            "A.EndOfFrame"}))
        << "a next-frame wait begun in onStart is not over in that frame; the step and frame-end waits are";
    trace.clear();

    // From the second frame on, the wait begun in the previous frame ends, and "A.NextFrame" shows
    // up between onFrame and onLateFrame.
    frames(1);
    EXPECT_EQ(trace, (Trace{"A.onPhysicsStep", "A.NextPhysicsStep", "A.onFrame", "A.NextFrame", "A.onLateFrame",
                            "A.EndOfFrame"}));
}

TEST_F(FrameOrderTest, ComponentCreatedDuringStartStartsInTheSamePhase) {
    engine.createObject("A").addComponent<SpawnsInStart>(trace);
    frames(1);
    // Lines of "A" are mixed in with those of "Late", so only the latter are kept for the
    // comparison.
    Trace lateTrace;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(lateTrace),
                 [](const std::string& line) { return line.starts_with("Late."); });
    EXPECT_EQ(lateTrace, (Trace{"Late.onCreate", "Late.onEnable", "Late.onStart", "Late.onPhysicsStep",
                                "Late.onFrame", "Late.onLateFrame"}));
}

TEST_F(FrameOrderTest, SceneLoadBuildsObjectsThenNotifiesBeforeAnyStart) {
    engine.addScene("Menu");
    // Added second, so its build index is 1, the number passed to loadScene below.
    engine.addScene("Level", [this](engine::Engine& e) {
        e.createObject("First").addComponent<TraceComponent>(trace);
        e.createObject("Second").addComponent<TraceComponent>(trace);
    });
    engine.sceneLoaded.subscribe([this](const engine::Scene& s) { trace.push_back("loaded " + s.name()); });
    engine.activeSceneChanged.subscribe([this](const engine::Scene& previous, const engine::Scene& next) {
        trace.push_back("changed " + previous.name() + " -> " + next.name());
    });
    // Belongs to the scene that is active before the load, so its removal must come before
    // anything of the new scene is created.
    engine.createObject("Old").addComponent<TraceComponent>(trace);
    // Lets "Old" start first; clearing afterwards leaves only what the load causes.
    frames(1);
    trace.clear();

    engine.loadScene(1);
    EXPECT_TRUE(trace.empty()) << "a load takes effect at the start of the next frame";
    frames(1);
    const Trace expected{"Old.onDisable", "Old.onDestroy", "First.onCreate", "First.onEnable", "Second.onCreate",
                         "Second.onEnable", "loaded Level", "changed Untitled -> Level", "First.onStart",
                         "Second.onStart"};
    // Guards the iterator range below, which would run past the end of a shorter trace.
    ASSERT_GE(trace.size(), expected.size());
    // Only the beginning is compared, because the per-frame hooks of the same frame follow the two
    // starts.
    EXPECT_EQ(Trace(trace.begin(), trace.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
}

// Expected steps are time scale times frame length times frame count times 50. At half speed, 60
// frames of 1/60 s make 0.5 s of game time and 25 steps; ten frames of 0.1 s make 1 s and 50
// steps, five per frame.
TEST_F(FrameOrderTest, PhysicsStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        float frameSeconds;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f, 1.0f / 60.0f, 60, 50},  // 50 steps per second of game time
        {0.5f, 1.0f / 60.0f, 60, 25},
        {0.0f, 1.0f / 60.0f, 60, 0},   // frozen: no step at all
        {1.0f, 0.1f, 10, 50},          // long frames run several steps each
    };
    for (const Case& c : cases) {
        // A new engine for each case, so no time left over from one case can add a step to the
        // next.
        engine::Engine local;
        engine::registerEngineModuleTypes(local.types());
        struct Counter : engine::Component {
            int steps = 0;
            void onPhysicsStep() override { ++steps; }
        };
        auto& counter = local.createObject("C").addComponent<Counter>();
        local.time().setTimeScale(c.timeScale);
        local.runFrames(c.frames, c.frameSeconds);
        EXPECT_EQ(counter.steps, c.expectedSteps) << "time scale " << c.timeScale << ", frame " << c.frameSeconds;
    }
}

// K runs before V because it was created first, so V is marked for destruction before its own
// onFrame. V still gets onFrame and onLateFrame in that frame, and only then onDisable and
// onDestroy.
TEST_F(FrameOrderTest, DestructionWaitsForTheEndOfTheFrame) {
    struct DestroysInFrame : TraceComponent {
        using TraceComponent::TraceComponent;
        engine::ObjectRef victim;
        void onFrame() override {
            TraceComponent::onFrame();
            if (auto* v = victim.get()) {
                engine().destroy(*v);
                // Tests the reference right after the destroy call, when it must still resolve.
                record(victim ? "victim still readable" : "victim gone");
            }
        }
    };
    auto& killer = engine.createObject("K").addComponent<DestroysInFrame>(trace);
    auto& victim = engine.createObject("V");
    victim.addComponent<TraceComponent>(trace);
    // Set before the first frame, since onFrame does nothing while the reference is empty.
    killer.victim = &victim;
    frames(1);
    EXPECT_EQ(trace, (Trace{"K.onCreate", "K.onEnable", "V.onCreate", "V.onEnable", "K.onStart", "V.onStart",
                            "K.onPhysicsStep", "V.onPhysicsStep", "K.onFrame", "K.victim still readable",
                            "V.onFrame", "K.onLateFrame", "V.onLateFrame", "V.onDisable", "V.onDestroy"}));
    // Once the object is really removed, the reference reads as empty instead of dangling.
    EXPECT_FALSE(killer.victim);
}

// quit() records the request that quitRequested() reports, and shutdown() then tears the engine
// down. The trace is compared after both calls, with the quit hook ahead of the removal hooks.
TEST_F(FrameOrderTest, QuitRaisesApplicationQuitThenRemovesEverything) {
    engine.createObject("A").addComponent<TraceComponent>(trace);
    frames(1);
    trace.clear();
    engine.quit();
    EXPECT_TRUE(engine.quitRequested());
    engine.shutdown();
    EXPECT_EQ(trace, (Trace{"A.onApplicationQuit", "A.onDisable", "A.onDestroy"}));
    EXPECT_TRUE(engine.objects().empty());
}

}  // namespace
