// Scene objects: activity, look-ups, kept references, parenting, messages.

#include "EngineFixture.h"
#include "engine/modules/EngineModuleTypes.h"

#include <functional>
#include <string>
#include <vector>

using enginetest::EngineFixture;
using enginetest::TraceComponent;
using Trace = std::vector<std::string>;

namespace {

// Checks scene objects through the engine's public calls: how long references stay valid, how
// activity passes down the hierarchy, what look-ups return, how transforms combine and which
// components receive messages. Small components serve as probes that carry an id, count messages
// or add a second base class. Several tests run a table of cases, and in the look-up table with
// steps each step builds on the state the earlier ones left. A destroyed object stays reachable
// through references until the frame ends, so the tests run frames(1) before expecting it to be
// missing.
struct Marker : engine::Component {
    int id = 0;
};
struct Other : engine::Component {};

// Counts calls instead of setting a flag, so a message delivered twice to the same component would
// show.
struct Listener : engine::Component {
    Listener() {
        handleMessage("Animate", [this] { ++animated; });
    }
    int animated = 0;
};

using SceneObjectTest = EngineFixture;

TEST_F(SceneObjectTest, DestroyedObjectReadsAsMissingThroughEveryKeptReference) {
    auto& parent = engine.createObject("Parent");
    auto& child = engine.createObject("Child", &parent);
    auto& marker = child.addComponent<Marker>();
    const engine::ObjectRef parentRef = &parent;
    const engine::ObjectRef childRef = &child;
    const engine::Ref<Marker> markerRef = &marker;
    // Made from the typed reference, so this checks that a handle converted to the base class goes
    // missing together with the one it came from.
    const engine::Ref<engine::Component> baseRef = markerRef;

    engine.destroy(parent);
    EXPECT_TRUE(parentRef && childRef && markerRef) << "still there until the end of the frame";
    EXPECT_EQ(engine.findComponent<Marker>(), nullptr) << "but no longer found";
    frames(1);

    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(markerRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(markerRef.get(), nullptr);

    // A new object may reuse the slot; the old handles still read as missing.
    auto& replacement = engine.createObject("Replacement");
    replacement.addComponent<Marker>();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(markerRef);
}

TEST_F(SceneObjectTest, HandlesFromAnEarlierEngineNeverResolve) {
    engine::ObjectRef stale;
    {
        engine::Engine other;
        engine::registerEngineModuleTypes(other.types());
        stale = &other.createObject("Gone");
    }
    // Gives the fixture's engine an object of its own that the old handle could wrongly match if
    // it were compared by position in a table alone.
    engine.createObject("Here");
    EXPECT_FALSE(stale);
}

TEST_F(SceneObjectTest, ActivityFollowsTheHierarchyAndRunsHooksOnce) {
    auto& root = engine.createObject("Root");
    auto& child = engine.createObject("Child", &root);
    // The parent must be inactive before the component is added; otherwise onCreate and onEnable
    // would already be in the trace at the first check.
    root.setActive(false);
    child.addComponent<TraceComponent>(trace);
    EXPECT_TRUE(trace.empty()) << "no hooks while the parent is inactive";
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    // Going on, off and on again gives four entries: onCreate appears at the first activation
    // only, while onEnable appears at both.
    root.setActive(true);
    root.setActive(false);
    root.setActive(true);
    EXPECT_EQ(trace, (Trace{"Child.onCreate", "Child.onEnable", "Child.onDisable", "Child.onEnable"}));
}

TEST_F(SceneObjectTest, LookupsSeeActiveObjectsInCreationOrderUnlessAskedForInactive) {
    auto& a = engine.createObject("A");
    a.setTag("Enemy");
    a.addComponent<Marker>().id = 1;
    auto& b = engine.createObject("B");
    b.setTag("Enemy");
    b.addComponent<Marker>().id = 2;
    // C has no tag and stays active by itself, hidden only through B. That is why the full
    // component look-up expects three objects and the full tag look-up two.
    auto& c = engine.createObject("C", &b);
    c.addComponent<Marker>().id = 3;
    b.setActive(false);

    struct Case {
        const char* what;
        std::vector<engine::SceneObject*> found;
        std::vector<engine::SceneObject*> expected;
    };
    // Turns markers into their objects, so that component, tag, name and path results can share
    // one table and one comparison.
    auto owners = [](const std::vector<Marker*>& markers) {
        std::vector<engine::SceneObject*> out;
        for (auto* m : markers) out.push_back(&m->object());
        return out;
    };
    // Name and path look-ups return a single pointer, so they are wrapped in a one-element list,
    // and a miss is a list holding nullptr rather than an empty list. The search in children
    // starts at the object itself: with inactive ones included, B yields both B and C.
    const Case cases[] = {
        {"components, active", owners(engine.findComponents<Marker>()), {&a}},
        {"components, all", owners(engine.findComponents<Marker>(true)), {&a, &b, &c}},
        {"tag, active", engine.findObjectsWithTag("Enemy"), {&a}},
        {"tag, all", engine.findObjectsWithTag("Enemy", true), {&a, &b}},
        {"name of inactive", {engine.findObject("C")}, {nullptr}},
        {"path, inactive allowed", {engine.findObject("B/C", true)}, {&c}},
        {"in children, active", owners(b.getComponentsInChildren<Marker>()), {}},
        {"in children, all", owners(b.getComponentsInChildren<Marker>(true)), {&b, &c}},
    };
    for (const Case& k : cases) EXPECT_EQ(k.found, k.expected) << k.what;

    // The search upwards starts at the object itself, so it finds C's own marker with id 3 before
    // B's with id 2.
    EXPECT_EQ(c.getComponentInParent<Marker>()->id, 3);
    EXPECT_EQ(c.getComponent<Other>(), nullptr);
    EXPECT_EQ(&engine.findComponent<Marker>()->object(), &a);
}

// A component found through an interface it shares with other classes: its
// address as the interface differs from its address as a Component.
struct Sighted {
    virtual ~Sighted() = default;
    int sight = 0;
};
struct SightedMarker : engine::Component, Sighted {};

TEST_F(SceneObjectTest, RepeatedLookupsFollowEveryChangeBetweenThem) {
    // Each step changes the engine, then both kinds of look-up are asked
    // again: a kept answer that missed the change would show here.
    auto names = [this](bool includeInactive) {
        // Markers come first and Sighted components after them with a star, so the object D, which
        // carries both, appears as "D" and then "D*".
        std::vector<std::string> out;
        for (Marker* m : engine.findComponents<Marker>(includeInactive)) out.push_back(m->object().name());
        for (Sighted* s : engine.findComponents<Sighted>(includeInactive)) {
            // The steps set sight to 7 on every SightedMarker they add. A Component address passed
            // off as a Sighted one without adjustment would read some other memory here.
            EXPECT_EQ(s->sight, 7) << "a Sighted pointer that is not the component's";
            // Sighted does not derive from Component, so this is a cast across to a sibling base.
            // It works at run time because Sighted has a virtual destructor.
            out.push_back(dynamic_cast<engine::Component*>(s)->object().name() + "*");
        }
        return out;
    };
    auto& a = engine.createObject("A");
    a.addComponent<Marker>();
    auto& b = engine.createObject("B");
    auto& bMarker = b.addComponent<Marker>();
    // Declared outside the table because one step creates the object and a later one destroys it;
    // both lambdas reach it by reference.
    engine::SceneObject* d = nullptr;

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> active;
        std::vector<std::string> all;
    };
    // The order of the steps matters. B loses its marker in the fifth step and is missing from
    // then on, yet B itself stays and becomes the parent of E. Turning B off in the last step
    // therefore hides E from the active list, leaving only A, while the full list still has E and
    // E*.
    const Step steps[] = {
        {"first look-up", [] {}, {"A", "B"}, {"A", "B"}},
        {"component added",
         [&] {
             d = &engine.createObject("D");
             d->addComponent<Marker>();
             d->addComponent<SightedMarker>().sight = 7;
         },
         {"A", "B", "D", "D*"}, {"A", "B", "D", "D*"}},
        {"object deactivated", [&] { a.setActive(false); }, {"B", "D", "D*"}, {"A", "B", "D", "D*"}},
        {"object active again", [&] { a.setActive(true); }, {"A", "B", "D", "D*"}, {"A", "B", "D", "D*"}},
        {"component asked to go", [&] { engine.destroy(bMarker); }, {"A", "D", "D*"}, {"A", "D", "D*"}},
        {"component removed, gap closed", [&] { frames(1); }, {"A", "D", "D*"}, {"A", "D", "D*"}},
        {"tree removed", [&] { engine.destroy(*d); frames(1); }, {"A"}, {"A"}},
        {"added after the removals",
         [&] {
             auto& e = engine.createObject("E", &b);
             e.addComponent<SightedMarker>().sight = 7;
             e.addComponent<Marker>();
             b.setActive(false);
         },
         {"A"}, {"A", "E", "E*"}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(names(false), step.active) << step.what;
        EXPECT_EQ(names(true), step.all) << step.what;
    }
}

TEST_F(SceneObjectTest, ParentingKeepsTheWorldPlacementOrTheLocalValues) {
    auto& parent = engine.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});

    auto& kept = engine.createObject("Kept");
    kept.transform().setPosition({0, 0, 5});
    // Passing true keeps the world position (0, 0, 5), so the local values must change. The offset
    // from the parent is (-10, 0, 5); with the parent at yaw 90, local +x points along world -z
    // and local +z along world +x, which gives (-5, 0, -10).
    kept.transform().setParent(&parent, true);
    EXPECT_NEAR(glm::distance(kept.transform().position(), engine::Vec3(0, 0, 5)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(kept.transform().localPosition(), engine::Vec3(-5, 0, -10)), 0.0f, 1e-4f);

    auto& local = engine.createObject("Local");
    local.transform().setPosition({0, 0, 5});
    // Passing false keeps the local numbers (0, 0, 5) instead, so the object moves in the world to
    // the parent's x of 10 plus 5.
    local.transform().setParent(&parent, false);
    // Yaw 90 turns local +z into world +x.
    EXPECT_NEAR(glm::distance(local.transform().position(), engine::Vec3(15, 0, 0)), 0.0f, 1e-4f);

    EXPECT_EQ(parent.transform().children(), (std::vector<engine::SceneObject*>{&kept, &local}));
    parent.transform().setParent(&kept);
    EXPECT_TRUE(log.contains("cannot be parented")) << "a cycle is refused";
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

// World values are kept between reads: each case reads the grandchild (so
// the whole chain holds kept values), changes something up the chain, and
// expects the grandchild's next read to follow.
TEST_F(SceneObjectTest, KeptWorldValuesFollowEveryChangeUpTheChain) {
    struct Case {
        const char* change;
        // A plain function pointer is enough because the lambdas capture nothing; the transforms
        // of the chain built for the case are passed in.
        void (*apply)(engine::Transform& root, engine::Transform& middle, engine::Transform& other);
        engine::Vec3 position;  // the grandchild's world position afterwards
        engine::Vec3 forward;
    };
    // Before a change the leaf is at (1, 2, 0): 1 along x from middle and 2 along y from itself.
    // Turning the root by 90 degrees sends +x to -z, giving (0, 2, -1), and scaling it by 2 gives
    // (2, 4, 0). A turn of middle about y leaves the leaf's own offset alone, so only its forward
    // direction changes with it.
    const Case cases[] = {
        {"root moved", [](engine::Transform& root, engine::Transform&, engine::Transform&) { root.setPosition({0, 0, 7}); },
         {1, 2, 7}, {0, 0, 1}},
        {"root turned", [](engine::Transform& root, engine::Transform&, engine::Transform&) { root.setEulerAngles({0, 90, 0}); },
         {0, 2, -1}, {1, 0, 0}},
        {"root scaled", [](engine::Transform& root, engine::Transform&, engine::Transform&) { root.setLocalScale({2, 2, 2}); },
         {2, 4, 0}, {0, 0, 1}},
        {"middle placed and turned at once",
         [](engine::Transform&, engine::Transform& middle, engine::Transform&) {
             middle.setLocalPositionAndRotation({1, 0, 3}, engine::fromEuler({0, 90, 0})); },
         {1, 2, 3}, {1, 0, 0}},
        {"middle reparented", [](engine::Transform&, engine::Transform& middle, engine::Transform& other) {
             // The local position (1, 0, 0) is kept under the new parent at (0, 0, -10), so the
             // leaf ends at (1, 2, -10).
             middle.setParent(&other.object(), false); },
         {1, 2, -10}, {0, 0, 1}},
    };
    // A new set of objects is built for each case, so one change does not carry over into the
    // next. The names repeat, which does no harm because nothing here is looked up by name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto& root = engine.createObject("Root");
        auto& middle = engine.createObject("Middle", &root);
        auto& leaf = engine.createObject("Leaf", &middle);
        // Beside the leaf, read only for its position: the one value it keeps.
        auto& positionOnly = engine.createObject("PositionOnly", &middle);
        auto& other = engine.createObject("Other");
        other.transform().setPosition({0, 0, -10});
        middle.transform().setLocalPosition({1, 0, 0});
        leaf.transform().setLocalPosition({0, 2, 0});
        positionOnly.transform().setLocalPosition({0, 2, 0});
        // These reads are part of the setup: they make the transforms work out their world values
        // before the change. Without them a value that failed to refresh could go unnoticed.
        EXPECT_NEAR(glm::distance(positionOnly.transform().position(), engine::Vec3(1, 2, 0)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(leaf.transform().position(), engine::Vec3(1, 2, 0)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(leaf.transform().inverseTransformPoint({1, 2, 0}), engine::Vec3(0.0f)), 0.0f, 1e-5f);
        c.apply(root.transform(), middle.transform(), other.transform());
        EXPECT_NEAR(glm::distance(positionOnly.transform().position(), c.position), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(leaf.transform().position(), c.position), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(leaf.transform().forward(), c.forward), 0.0f, 1e-5f);
        // Mapping the expected world position back must give the leaf's origin, which checks the
        // inverse direction after the change as well, including under the root's scale of 2.
        EXPECT_NEAR(glm::distance(leaf.transform().inverseTransformPoint(c.position), engine::Vec3(0.0f)), 0.0f, 1e-5f);
    }
}

TEST_F(SceneObjectTest, MessagesReachHandlersOfTheObjectAndItsActiveDescendants) {
    auto& panel = engine.createObject("Panel");
    auto& label = engine.createObject("Label", &panel);
    auto& hidden = engine.createObject("Hidden", &panel);
    auto& top = panel.addComponent<Listener>();
    auto& nested = label.addComponent<Listener>();
    auto& inactive = hidden.addComponent<Listener>();
    label.addComponent<Marker>();
    nested.setEnabled(false);  // disabled components still receive messages
    hidden.setActive(false);

    // The result is the number of handlers run: Panel and Label make 2. Hidden is skipped as
    // inactive, and the Marker on Label has no handler to count.
    EXPECT_EQ(panel.broadcastMessage("Animate"), 2);
    EXPECT_EQ(panel.broadcastMessage("NobodyHandlesThis"), 0);
    EXPECT_EQ(top.animated, 1);
    EXPECT_EQ(nested.animated, 1);
    EXPECT_EQ(inactive.animated, 0);
}

TEST_F(SceneObjectTest, OutOfRangeLayerIsRefused) {
    auto& o = engine.createObject("O");
    o.setLayer(8);
    // 32 is the first value past the range. The call leaves the layer at 8 and does not clamp it
    // to 31.
    o.setLayer(32);
    EXPECT_EQ(o.layer(), 8);
    EXPECT_TRUE(log.contains("outside 0..31"));
}

}  // namespace
