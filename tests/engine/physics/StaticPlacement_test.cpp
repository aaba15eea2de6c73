// Static geometry is re-placed only when something sets its placement, so
// every way of setting it must reach the world by the next step: the object's
// own pose, a parent's pose, a new parent (and later moves of the new one,
// not of the old one), a layer; and a collider that was disabled and enabled
// again keeps following. Each case moves a crate off the probe ray at x = 0,
// or shows that it stays on it.

#include "PhysicsFixture.h"

#include <functional>
#include <string>

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::Vec3;

using Change = std::function<void(SceneObject& crate, SceneObject& shelf, SceneObject& elsewhere)>;

struct PlacementCase {
    std::string name;
    Change change;
    bool stillHit;
    Change thenChange = nullptr;  // a step later, when set
};

class StaticPlacementTest : public PhysicsFixture, public ::testing::WithParamInterface<PlacementCase> {
protected:
    // The crate rests in a shelf at x = 0; "Elsewhere" stands 20 m aside.
    SceneObject& shelf = engine.createObject("Shelf");
    SceneObject& elsewhere = engine.createObject("Elsewhere");
    SceneObject& crate = engine.createObject("Crate", &shelf);

    StaticPlacementTest() {
        elsewhere.transform().setPosition({20.0f, 0.0f, 0.0f});
        crate.transform().setLocalPosition({0.0f, 0.5f, 0.0f});
        crate.addComponent<engine::BoxCollider>();
        frames(2);
    }

    bool probeHitsCrate() {
        engine::RaycastHit hit;
        return world.raycast({0.0f, 10.0f, 0.0f}, {0, -1, 0}, 20.0f, hit, engine::LayerMask::layer(0)) &&
               &hit.collider->object() == &crate;
    }
};

TEST_P(StaticPlacementTest, TheNextStepPlacesTheCrateWhereItWasSet) {
    ASSERT_TRUE(probeHitsCrate());
    GetParam().change(crate, shelf, elsewhere);
    frames(1);
    if (GetParam().thenChange) {
        GetParam().thenChange(crate, shelf, elsewhere);
        frames(1);
    }
    EXPECT_EQ(probeHitsCrate(), GetParam().stillHit);
    frames(3);  // and it stays there
    EXPECT_EQ(probeHitsCrate(), GetParam().stillHit);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaticPlacementTest,
    ::testing::Values(
        PlacementCase{"OwnPosition", [](SceneObject& c, SceneObject&, SceneObject&) {
                          c.transform().setLocalPosition({5.0f, 0.5f, 0.0f});
                      }, false},
        PlacementCase{"ParentPosition", [](SceneObject&, SceneObject& s, SceneObject&) {
                          s.transform().setPosition({0.0f, 0.0f, 5.0f});
                      }, false},
        PlacementCase{"ParentRotation", [](SceneObject& c, SceneObject& s, SceneObject&) {
                          c.transform().setLocalPosition({0.0f, 0.5f, 3.0f});
                          s.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
                      }, false},
        PlacementCase{"NewParentKeepingLocalPose", [](SceneObject& c, SceneObject&, SceneObject& e) {
                          c.transform().setParent(&e, false);
                      }, false},
        PlacementCase{"NewParentKeepingWorldPose", [](SceneObject& c, SceneObject&, SceneObject& e) {
                          c.transform().setParent(&e, true);
                      }, true},
        PlacementCase{"NewParentMovedLater",
                      [](SceneObject& c, SceneObject&, SceneObject& e) { c.transform().setParent(&e, true); },
                      false,
                      [](SceneObject&, SceneObject&, SceneObject& e) { e.transform().setPosition({40.0f, 0.0f, 0.0f}); }},
        PlacementCase{"OldParentMovedLater",
                      [](SceneObject& c, SceneObject&, SceneObject& e) { c.transform().setParent(&e, true); },
                      true,
                      [](SceneObject&, SceneObject& s, SceneObject&) { s.transform().setPosition({0.0f, 0.0f, 5.0f}); }},
        PlacementCase{"Layer", [](SceneObject& c, SceneObject&, SceneObject&) { c.setLayer(5); }, false},
        PlacementCase{"MovedWhileDisabled",
                      [](SceneObject& c, SceneObject&, SceneObject&) {
                          c.getComponent<engine::BoxCollider>()->setEnabled(false);
                      },
                      false,
                      [](SceneObject& c, SceneObject& s, SceneObject&) {
                          s.transform().setPosition({0.0f, 0.0f, 5.0f});
                          c.getComponent<engine::BoxCollider>()->setEnabled(true);
                      }},
        PlacementCase{"ParentMovedAfterReEnabling",
                      [](SceneObject& c, SceneObject&, SceneObject&) {
                          c.getComponent<engine::BoxCollider>()->setEnabled(false);
                          c.getComponent<engine::BoxCollider>()->setEnabled(true);
                      },
                      false,
                      [](SceneObject&, SceneObject& s, SceneObject&) { s.transform().setPosition({0.0f, 0.0f, 5.0f}); }}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

}  // namespace
}  // namespace enginetest
