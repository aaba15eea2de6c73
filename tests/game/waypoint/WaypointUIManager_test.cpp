// The manager over a scene built in code: its setup checks, its start-up
// scan, its throttled pass and how it hands markers out and takes them back.

#include "tests/game/waypoint/WaypointFixture.h"

#include "engine/data/Template.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace waypointtest {
namespace {

using engine::Vec3;

// Adds nothing to the fixture; it gives these tests their own suite name. Tests set up targets and
// settings first and then call startManager(), because the wiring check and the scan both belong
// to the manager's start.
class WaypointManager : public WaypointFixture {};

// A fresh scene per case of a table.
struct FreshScene : WaypointFixture {
    using GameAssetsTest::engine;
    using GameAssetsTest::log;
    // The cases build this fixture as a plain object and not through TEST_F, so it needs a body
    // for the virtual test method before it can be constructed.
    void TestBody() override {}
};

// Each case breaks one or two references before the manager is created. The errors are compared as
// a complete, ordered list: each missing reference is reported, not just the first, and the line
// about disabling comes last.
TEST_F(WaypointManager, SetupErrorsDisableTheManagerWithTheirOwnWords) {
    const std::string disabled =
        "<b>[Waypoints] WaypointUIManager:</b> Component disabled due to setup errors. Check Inspector references.";
    struct Case {
        const char* name;
        std::function<void(FreshScene&)> breakIt;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"no camera", [](FreshScene& f) { f.manager->waypointCamera = nullptr; },
         {"WaypointUIManager Error: Waypoint Camera not assigned!", disabled}},
        {"no settings", [](FreshScene& f) { f.manager->settings = nullptr; },
         {"WaypointUIManager Error: WaypointSettings not assigned!", disabled}},
        {"no marker template", [](FreshScene& f) { f.settings.MarkerPrefab = nullptr; },
         {"WaypointSettings: Marker Prefab is not assigned! Please assign a prefab in the Waypoint Settings asset.",
          "WaypointUIManager Error: Marker Prefab missing in WaypointSettings ''!", disabled}},
        {"no container", [](FreshScene& f) { f.manager->markerParentCanvas = nullptr; },
         {"WaypointUIManager Error: Marker Parent Canvas not assigned!", disabled}},
        {"container outside a canvas",
         [](FreshScene& f) {
             // This object has no parent, so its RectTransform is valid but there is no canvas
             // above it.
             engine::SceneObject& loose = f.engine.createObject("Loose");
             f.manager->markerParentCanvas = &loose.addComponent<engine::RectTransform>();
         },
         {"WaypointUIManager Error: Marker Parent Canvas must be a child of a UI Canvas!", disabled}},
        {"no camera and no container",
         [](FreshScene& f) {
             f.manager->waypointCamera = nullptr;
             f.manager->markerParentCanvas = nullptr;
         },
         {"WaypointUIManager Error: Waypoint Camera not assigned!",
          "WaypointUIManager Error: Marker Parent Canvas not assigned!", disabled}},
    };
    for (const Case& c : cases) {
        FreshScene fixture;
        // A target that the scan would have registered, so that the empty target list below proves
        // the scan did not run.
        fixture.target("Goal", {0, 0, 50});
        c.breakIt(fixture);
        // Drops whatever building the scene has logged, leaving only the lines of the manager's
        // start to compare.
        fixture.log.clear();
        fixture.startManager();
        EXPECT_EQ(gametest::errorLines(fixture.log), c.errors) << c.name;
        EXPECT_FALSE(fixture.manager->isInitialized()) << c.name;
        EXPECT_FALSE(fixture.manager->enabled()) << c.name;
        EXPECT_TRUE(fixture.manager->targets().empty()) << c.name << ": no scan";
        EXPECT_EQ(fixture.manager->markerCount(), 0u) << c.name;
    }
}

// The scan counts inactive objects and targets without ActivateOnStart among those it finds, but
// registers only those that are active and marked. Of the three here that leaves one: Manual is
// not marked and Hidden is inactive.
TEST_F(WaypointManager, StartScanRegistersActiveTargetsAndReportsTheInactiveOnes) {
    WaypointTarget& ahead = target("Ahead", {0, 0, 50});
    WaypointTarget& manual = target("Manual", {0, 0, 60}, /*activateOnStart=*/false);
    WaypointTarget& hidden = target("Hidden", {0, 0, 70});
    hidden.object().setActive(false);
    startManager();
    EXPECT_TRUE(log.contains("<b>[Waypoints] WaypointUIManager:</b> Initialized."));
    EXPECT_TRUE(log.contains("<b>[Waypoints] WaypointUIManager:</b> Target 'Hidden' has ActivateOnStart=true but is "
                             "inactive in the hierarchy. It will not be auto-activated."));
    EXPECT_TRUE(log.contains("<b>[Waypoints] WaypointUIManager:</b> Found 3 potential targets, activated 1 marked "
                             "'ActivateOnStart'."));
    ASSERT_EQ(manager->targets().size(), 1u);
    EXPECT_TRUE(ahead.IsRegistered()) << "scanned targets count as registered";
    EXPECT_NE(markerOf(ahead), nullptr);
    EXPECT_EQ(markerOf(manual), nullptr);

    manual.ActivateWaypoint();
    // Registering alone shows no marker; a pass hands it out. Seven frames are 7/60 s, about 0.117
    // s, which exceeds the 0.1 s between passes, so at least one runs. The tests below wait the
    // same way.
    frames(7);
    EXPECT_NE(markerOf(manual), nullptr) << "activated later through its event";
}

TEST_F(WaypointManager, ADeactivatedScannedTargetGivesItsMarkerBack) {
    WaypointTarget& ahead = target("Ahead", {0, 0, 50});
    startManager();
    // Fetched before the deactivation, since the manager no longer links the target to its marker
    // afterwards.
    WaypointMarkerUI* marker = markerOf(ahead);
    ASSERT_NE(marker, nullptr);
    // The marker returns to the pool within this call. No frames run before the checks, so a
    // version that waited for the next pass would fail here.
    ahead.DeactivateWaypoint();
    EXPECT_FALSE(ahead.IsRegistered());
    EXPECT_EQ(markerOf(ahead), nullptr);
    EXPECT_TRUE(manager->targets().empty());
    EXPECT_FALSE(marker->object().activeSelf()) << "parked";
    EXPECT_EQ(manager->pool()->idleCount(), 1);
}

TEST_F(WaypointManager, PassesRunInTheFirstFrameAndThenOncePerUpdateFrequency) {
    WaypointTarget& ahead = target("Ahead", {0, 0, 50});
    startManager();
    WaypointMarkerUI* marker = markerOf(ahead);
    ASSERT_NE(marker, nullptr) << "the first pass runs in the first frame";
    // Reads the marker's place on the screen, which changes only when a pass updates it, and so
    // shows whether one has run.
    auto shownX = [&] { return marker->object().getComponent<engine::RectTransform>()->screenPosition().x; };
    // The target lies on the camera's axis, which projects to the middle of the 1000 wide screen.
    EXPECT_NEAR(shownX(), 500.0f, 0.01f);

    ahead.transform().setPosition({10, 0, 50});
    frames(5);  // 5/60 s < 0.1 s
    EXPECT_NEAR(shownX(), 500.0f, 0.01f) << "no pass before UpdateFrequency";
    // The sixth frame completes the 0.1 s since the first pass, and the marker moves to the right
    // after its target.
    frames(1);
    EXPECT_GT(shownX(), 500.0f);

    const float before = shownX();
    engine.time().setTimeScale(0.0f);
    ahead.transform().setPosition({-10, 0, 50});
    // Thirty frames would be half a second at normal speed, enough for several passes, so an
    // unmoved marker means the throttle counts scaled time.
    frames(30);
    EXPECT_FLOAT_EQ(shownX(), before) << "game time stands still: no pass";
    engine.time().setTimeScale(1.0f);
    frames(7);
    EXPECT_LT(shownX(), 500.0f);
}

// One target is moved through all the cases in order, so the marker is handed out and taken back
// repeatedly. The limit is inclusive: 100 is marked and 100.01 is not. The target at (80, 0, 10)
// is about 80.6 away, within the limit, so only the switched-off indicators can cost it its
// marker.
TEST_F(WaypointManager, MarkersFollowTheVisibleDistanceAndTheScreen) {
    struct Case {
        const char* name;
        Vec3 position;
        bool offScreenIndicators;
        bool marked;
    };
    settings.MaxVisibleDistance = 100.0f;
    const std::vector<Case> cases = {
        {"ahead", {0, 0, 50}, true, true},
        {"exactly at the limit", {0, 0, 100}, true, true},
        {"just beyond", {0, 0, 100.01f}, true, false},
        {"behind, indicators on", {0, 0, -50}, true, true},
        {"behind, indicators off", {0, 0, -50}, false, false},
        {"to the side, indicators off", {80, 0, 10}, false, false},
        {"back ahead, indicators off", {0, 0, 50}, false, true},
    };
    WaypointTarget& goal = target("Goal", {0, 0, 50});
    startManager();
    for (const Case& c : cases) {
        settings.UseOffScreenIndicators = c.offScreenIndicators;
        goal.transform().setPosition(c.position);
        frames(7);
        EXPECT_EQ(markerOf(goal) != nullptr, c.marked) << c.name;
        EXPECT_EQ(manager->pool()->handedOutCount(), c.marked ? 1 : 0) << c.name;
        // Losing the marker does not unregister the target. If it did, nothing would mark it again
        // when it comes back into view.
        ASSERT_EQ(manager->targets().size(), 1u) << c.name << ": still registered";
    }
    // Idle and handed-out markers together are all the pool has made; a total of one means no case
    // created a second.
    EXPECT_EQ(manager->pool()->idleCount() + manager->pool()->handedOutCount(), 1) << "one marker reused throughout";
}

TEST_F(WaypointManager, ATargetPastTheSideOfTheViewSitsOnTheMarginBorder) {
    WaypointTarget& edge = target("Edge", {0, 0, 50});
    startManager();
    // At depth 50 the view reaches 50 * tanHalf * aspect to the side. One and a half times that
    // projects to x = 500 + 1.5 * 500 = 1250, past the right edge of the screen, whatever the
    // camera's field of view is.
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView * 0.5f));
    edge.transform().setPosition({50.0f * tanHalf * camera->aspect() * 1.5f, 0, 50});
    frames(7);
    ASSERT_NE(markerOf(edge), nullptr);
    EXPECT_NEAR(markerOf(edge)->object().getComponent<engine::RectTransform>()->screenPosition().x,
                kScreen.x - settings.ScreenEdgeMargin, 0.01f);
}

// The target is announced three times, by its event, by a direct call and by its event again. A
// duplicate entry would need a second removal and could leave a marker behind when the target is
// disabled.
TEST_F(WaypointManager, RegisteringTwiceKeepsOneEntryAndDisablingRemovesIt) {
    WaypointTarget& goal = target("Goal", {0, 0, 50}, false);
    startManager();
    goal.ActivateWaypoint();
    manager->RegisterTarget(&goal);
    goal.ActivateWaypoint();
    EXPECT_EQ(manager->targets().size(), 1u);
    frames(7);
    ASSERT_NE(markerOf(goal), nullptr);
    goal.object().setActive(false);
    // Disabling takes effect at once, without waiting for a pass, and frees the marker as well as
    // the entry.
    EXPECT_TRUE(manager->targets().empty());
    EXPECT_EQ(manager->markerCount(), 0u);
    EXPECT_EQ(manager->pool()->handedOutCount(), 0);
    goal.object().setActive(true);
    // Leaves time for a pass, so that the missing marker cannot be explained by one that has not
    // run yet.
    frames(7);
    EXPECT_EQ(markerOf(goal), nullptr) << "re-enabling does not activate it again";
}

TEST_F(WaypointManager, ATargetDestroyedWithoutItsEventGetsItsMarkerBackInTheNextPass) {
    WaypointTarget& goal = target("Goal", {0, 0, 50}, false);
    startManager();
    manager->RegisterTarget(&goal);  // registered by the manager alone: no event will follow
    frames(7);
    ASSERT_NE(markerOf(goal), nullptr);
    engine.destroy(goal.object());
    // The next pass has to notice by itself that the target is gone, drop its entry and return the
    // marker to the pool, where it can serve another target.
    frames(7);
    EXPECT_TRUE(manager->targets().empty());
    EXPECT_EQ(manager->markerCount(), 0u);
    EXPECT_EQ(manager->pool()->handedOutCount(), 0);
    EXPECT_EQ(manager->pool()->idleCount(), 1);
}

// The points are chosen so that each mode gives a different result. With depth ignored, (3, 4,
// 5000) is 5 away. For (0, 3, 4) the distance is 5 with depth and would be 3 without, so the last
// check proves that the 2D flag has no effect in 3D.
TEST_F(WaypointManager, DistanceIn2DIgnoresDepthWhenAsked) {
    startManager();
    settings.GameMode = WaypointSettings::ProjectionMode::Mode2D;
    EXPECT_FLOAT_EQ(manager->CalculateDistance({0, 0, 0}, {3, 4, 5000}), 5.0f);
    settings.IgnoreZAxisForDistance2D = false;
    EXPECT_FLOAT_EQ(manager->CalculateDistance({0, 0, 0}, {0, 3, 4}), 5.0f);
    settings.GameMode = WaypointSettings::ProjectionMode::Mode3D;
    settings.IgnoreZAxisForDistance2D = true;
    EXPECT_FLOAT_EQ(manager->CalculateDistance({0, 0, 0}, {0, 3, 4}), 5.0f);
}

TEST_F(WaypointManager, ATemplateWithoutAMarkerComponentGetsOneAddedWithAWarning) {
    const engine::Template plain("PlainMarker", nlohmann::json::parse(R"({"name": "PlainMarker", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [40, 40]}}]})"));
    // Set before the start, because the manager checks its template when it is created and takes
    // its markers from it in the first pass.
    settings.MarkerPrefab = &plain;
    WaypointTarget& first = target("First", {0, 0, 50});
    // Both targets are in view in the same pass, so the second needs a marker of its own and
    // cannot reuse the first one's.
    WaypointTarget& second = target("Second", {5, 0, 50});
    startManager();
    ASSERT_NE(markerOf(first), nullptr);
    ASSERT_NE(markerOf(second), nullptr);
    int warnings = 0;
    for (const engine::LogLine& line : log.lines())
        warnings += line.text == "WaypointUIManager: Added missing WaypointMarkerUI script to 'PlainMarker' instance.";
    EXPECT_EQ(warnings, 2) << "one per marker made";
}

TEST_F(WaypointManager, ANegativeDecimalCountIsReadAsZeroWithAWarning) {
    // Unlike a missing reference this is no setup error: the manager warns and initializes all the
    // same.
    settings.DistanceDecimalPlaces = -2;
    target("Goal", {0, 0, 50});
    startManager();
    EXPECT_TRUE(manager->isInitialized());
    EXPECT_TRUE(log.contains("DistanceDecimalPlaces of WaypointSettings '' is -2; read as 0."));
}

TEST_F(WaypointManager, DestroyingTheManagerDestroysTheIdleMarkersAndStopsListening) {
    WaypointTarget& goal = target("Goal", {0, 0, 50});
    startManager();
    WaypointMarkerUI* marker = markerOf(goal);
    ASSERT_NE(marker, nullptr);
    // The reference turns false once its component is destroyed, whereas the plain pointer above
    // would be left dangling and could not be tested.
    const engine::Ref<WaypointMarkerUI> parked = marker;
    // Returns the marker to the pool first, so that what is tested is the pool's own clean-up of
    // an idle marker.
    goal.DeactivateWaypoint();
    engine.destroy(*managerObject);
    frames(1);
    EXPECT_FALSE(parked) << "the idle marker went with the pool";
    WaypointTarget& later = target("Later", {0, 0, 50}, false);
    later.ActivateWaypoint();  // nobody listens any more; nothing breaks
    // The target keeps this flag itself: activating sets it even when no manager is left to take
    // the registration.
    EXPECT_TRUE(later.IsRegistered());
}

}  // namespace
}  // namespace waypointtest
