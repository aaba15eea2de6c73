// A component's life (engine/Life.h): every path that switches, deactivates
// or destroys a component runs the same hooks in the same order and leaves it
// in the state that decides its next hooks.

#include "EngineFixture.h"

#include <functional>
#include <optional>

using engine::Life;
using engine::SceneObject;
using enginetest::EngineFixture;
using enginetest::TraceComponent;
using Trace = std::vector<std::string>;

namespace {

// Traces the life hooks only; the per-frame hooks would drown them.
class LifeProbe : public TraceComponent {
public:
    using TraceComponent::TraceComponent;
    // Left empty without calling the base class, so these hooks add nothing to the trace.
    void onPhysicsStep() override {}
    void onFrame() override {}
    void onLateFrame() override {}
};

// Switches itself off from inside its own onEnable.
class RefusesToRun : public TraceComponent {
public:
    using TraceComponent::TraceComponent;
    // The base call comes first so that "onEnable" is recorded before the onDisable that switching
    // off triggers.
    void onEnable() override {
        TraceComponent::onEnable();
        setEnabled(false);
    }
    void onPhysicsStep() override {}
    void onFrame() override {}
    void onLateFrame() override {}
};

// A root "A" and its child "B", each with a probe, created and started.
struct Tree {
    // Plain references, valid only until the objects are removed at the end of a frame. A case may
    // still use them after a destroy call, but not after the frame that follows it.
    SceneObject& a;
    SceneObject& b;
    LifeProbe& probeA;
    LifeProbe& probeB;
};

// A free function, because the lambdas in the case table capture nothing and get the engine as a
// parameter.
void oneFrame(engine::Engine& e) { e.runFrames(1, 1.0f / 50.0f); }

// One path through a component's life. The expected trace covers only what the action causes,
// since the tree's own creation and start are cleared beforehand.
struct LifeCase {
    const char* name;
    std::function<void(engine::Engine&, Tree&)> act;
    Trace expected;
    std::optional<Life> lifeOfA;  // empty: the component is gone
};

class LifecycleTest : public EngineFixture {
protected:
    // The frame brings both probes to Started, and clearing the trace also drops whatever the
    // removal of an earlier case's tree wrote.
    Tree makeStartedTree() {
        SceneObject& a = engine.createObject("A");
        SceneObject& b = engine.createObject("B", &a);
        Tree tree{a, b, a.addComponent<LifeProbe>(trace), b.addComponent<LifeProbe>(trace)};
        frames(1);
        trace.clear();
        return tree;
    }
};

TEST_F(LifecycleTest, EveryPathRunsTheHooksInTheWrittenOrder) {
    const LifeCase cases[] = {
        {"a started component does not start again after an enable cycle",
         [](engine::Engine& e, Tree& t) {
             // Ends in Started and not Enabled, so the frame that follows finds nothing left to
             // start.
             t.probeA.setEnabled(false);
             t.probeA.setEnabled(true);
             oneFrame(e);
         },
         {"A.onDisable", "A.onEnable"},
         Life::Started},
        {"switching the component off stops it without destroying it",
         [](engine::Engine&, Tree& t) { t.probeA.setEnabled(false); },
         {"A.onDisable"},
         Life::Disabled},
        {"deactivating the root disables the object, then its descendants",
         [](engine::Engine&, Tree& t) { t.a.setActive(false); },
         {"A.onDisable", "B.onDisable"},
         Life::Disabled},
        {"a removed tree is disabled whole before any part of it is destroyed",
         [](engine::Engine& e, Tree& t) {
             e.destroy(t.a);
             oneFrame(e);
         },
         {"A.onDisable", "B.onDisable", "A.onDestroy", "B.onDestroy"},
         std::nullopt},
        {"a component destroyed while switched off gets no second onDisable",
         [](engine::Engine& e, Tree& t) {
             // onDisable already ran here, so the removal adds only onDestroy.
             t.probeA.setEnabled(false);
             e.destroy(t.probeA);
             oneFrame(e);
         },
         {"A.onDisable", "A.onDestroy"},
         std::nullopt},
        {"after a destroy call the component can be switched off but not on again",
         [](engine::Engine& e, Tree& t) {
             // No frame runs in this case, so the component is still there to be inspected and
             // onDestroy is not in the trace yet. Switching on again after the destroy call has no
             // effect.
             e.destroy(t.probeA);
             t.probeA.setEnabled(false);
             t.probeA.setEnabled(true);
         },
         {"A.onDisable"},
         Life::Disabled},
        {"an object destroyed inside its inactive parent gets onDestroy only",
         [](engine::Engine& e, Tree& t) {
             // B is already disabled through its parent, so its removal adds onDestroy alone. A
             // stays, inactive, which is why its life is Disabled.
             t.a.setActive(false);
             e.destroy(t.b);
             oneFrame(e);
         },
         {"A.onDisable", "B.onDisable", "B.onDestroy"},
         Life::Disabled},
        {"a scene load disables and destroys the old scene's tree",
         [](engine::Engine& e, Tree&) {
             e.addScene("Empty", [](engine::Engine&) {});
             e.loadScene("Empty");
             oneFrame(e);
         },
         {"A.onDisable", "B.onDisable", "A.onDestroy", "B.onDestroy"},
         std::nullopt},
        {"an object kept across loads keeps its life through a scene load",
         [](engine::Engine& e, Tree& t) {
             // Keeping the child keeps its root too: A has no hook in the trace and is still
             // Started. This tree would also outlast the "Fresh" load that clears up between
             // cases, and no case follows it in the table.
             e.keepAcrossLoads(t.b);
             e.addScene("Empty", [](engine::Engine&) {});
             e.loadScene("Empty");
             oneFrame(e);
         },
         {},
         Life::Started},
    };
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // addScene returns the index that loadScene takes, and the load takes effect in the frame
        // run on the next line.
        engine.loadScene(engine.addScene("Fresh", [](engine::Engine&) {}));  // clears the previous case
        frames(1);
        Tree tree = makeStartedTree();
        // Becomes empty when the component is destroyed, so the checks below never touch the dead
        // reference inside the tree.
        const engine::Ref<LifeProbe> probeA = &tree.probeA;
        c.act(engine, tree);
        EXPECT_EQ(trace, c.expected);
        if (c.lifeOfA) {
            // Stops before the dereference below if the component is unexpectedly gone.
            ASSERT_TRUE(probeA);
            EXPECT_EQ(probeA->life(), *c.lifeOfA);
        } else {
            EXPECT_FALSE(probeA);
        }
    }
}

// Switching off before the start leads back to Created, unlike a started component, which becomes
// Disabled. The frame run while it is off must not start it; onStart comes in the first frame
// after it is on again.
TEST_F(LifecycleTest, OnStartWaitsForTheFirstFrameTheComponentIsActiveAndEnabled) {
    LifeProbe& probe = engine.createObject("A").addComponent<LifeProbe>(trace);
    EXPECT_EQ(probe.life(), Life::Enabled);
    probe.setEnabled(false);
    EXPECT_EQ(probe.life(), Life::Created) << "switched off before it started";
    frames(1);
    probe.setEnabled(true);
    frames(1);
    EXPECT_EQ(trace, (Trace{"A.onCreate", "A.onEnable", "A.onDisable", "A.onEnable", "A.onStart"}));
    EXPECT_EQ(probe.life(), Life::Started);
}

// The frame's hook lists skip components that never started; one shown after
// frames in hiding (the lists built meanwhile, and no object made or removed
// since) still gets every per-step hook from its first started frame on.
TEST_F(LifecycleTest, AComponentShownAfterFramesInHidingRunsItsFrameHooksOnceStarted) {
    SceneObject& panel = engine.createObject("Panel");
    // Deactivated before the component is added, so even onCreate and onEnable wait until the
    // panel is shown.
    panel.setActive(false);
    panel.addComponent<TraceComponent>(trace);
    frames(3);
    EXPECT_TRUE(trace.empty());
    panel.setActive(true);
    frames(1);
    EXPECT_EQ(trace, (Trace{"Panel.onCreate", "Panel.onEnable", "Panel.onStart", "Panel.onPhysicsStep",
                            "Panel.onFrame", "Panel.onLateFrame"}));
}

TEST_F(LifecycleTest, ComponentOnAnObjectNeverActiveIsRemovedWithoutHooks) {
    SceneObject& hidden = engine.createObject("A");
    hidden.setActive(false);
    LifeProbe& probe = hidden.addComponent<LifeProbe>(trace);
    // Pending is the state before onCreate, and a component removed from it has nothing to undo.
    EXPECT_EQ(probe.life(), Life::Pending);
    engine.destroy(hidden);
    frames(1);
    EXPECT_TRUE(trace.empty()) << "onDestroy runs only after onCreate";
}

TEST_F(LifecycleTest, AComponentSwitchingItselfOffInOnEnableNeverStarts) {
    RefusesToRun& refuser = engine.createObject("A").addComponent<RefusesToRun>(trace);
    // The second frame shows that the component is not tried again later.
    frames(2);
    EXPECT_EQ(trace, (Trace{"A.onCreate", "A.onEnable", "A.onDisable"}));
    EXPECT_EQ(refuser.life(), Life::Created);
    EXPECT_FALSE(refuser.isActiveAndEnabled());
}

}  // namespace
