// Ray casts: what they hit, what masks and triggers leave out, and what a
// hit reports.

#include "PhysicsFixture.h"

namespace enginetest {
namespace {

using engine::LayerMask;
using engine::Vec3;

class RaycastTest : public PhysicsFixture {
protected:
    // Ground on layer "Ground" with a prop crate on layer "Prop" at x = 5
    // and a trigger box at x = 10.
    void SetUp() override {
        ground().setLayer(engine.layers().index("Ground"));
        // The crate spans y = 0 to 1, so a ray from y = 3 meets it after 2 m and the ground after
        // 3 m.
        staticBox("Crate", {5.0f, 0.5f, 0.0f}, Vec3(1.0f)).setLayer(engine.layers().index("Prop"));
        // The zone is as high as the crate and gets no layer here; with a mask of everything, only
        // the trigger flag decides whether a ray stops at it.
        staticBox("Zone", {10.0f, 0.5f, 0.0f}, Vec3(1.0f), true);
    }
};

struct RayCase {
    const char* name;
    Vec3 origin;
    float maxDistance;
    LayerMask mask;
    bool hitTriggers;
    const char* expectedObject;  // null: no hit
    float expectedDistance;
};

TEST_F(RaycastTest, DownwardRaysAgainstMasksDistancesAndTriggers) {
    const LayerMask groundOnly = engine.layers().mask({"Ground"});
    const RayCase cases[] = {
        {"ground below", {0, 3, 0}, 10.0f, LayerMask::everything(), false, "Ground", 3.0f},
        {"crate on top of the ground", {5, 3, 0}, 10.0f, LayerMask::everything(), false, "Crate", 2.0f},
        {"crate masked out: ground under it", {5, 3, 0}, 10.0f, groundOnly, false, "Ground", 3.0f},
        {"nothing in the mask", {5, 3, 0}, 10.0f, LayerMask::nothing(), false, nullptr, 0.0f},
        {"beyond the maximum distance", {0, 3, 0}, 2.9f, LayerMask::everything(), false, nullptr, 0.0f},
        {"triggers ignored by default", {10, 3, 0}, 10.0f, LayerMask::everything(), false, "Ground", 3.0f},
        {"triggers hit when asked", {10, 3, 0}, 10.0f, LayerMask::everything(), true, "Zone", 2.0f},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RaycastHit hit;
        const bool found = world.raycast(c.origin, {0, -1, 0}, c.maxDistance, hit, c.mask, c.hitTriggers);
        // A mismatch ends the whole test here, which also keeps the checks below from using the
        // collider of a ray that missed.
        ASSERT_EQ(found, c.expectedObject != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->object().name(), c.expectedObject);
        EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
        // The point must lie on the ray at the expected distance: from (5, 3, 0) down 2 m is (5,
        // 1, 0).
        EXPECT_NEAR(engine::distance(hit.point, c.origin + Vec3(0, -c.expectedDistance, 0)), 0.0f, 1e-3f);
        EXPECT_GT(hit.normal.y, 0.999f);
        EXPECT_EQ(hit.rigidBody, nullptr);
    }
}

TEST_F(RaycastTest, AHitOnAMergedChildColliderNamesItAndItsBody) {
    auto& car = engine.createObject("Car");
    car.transform().setPosition({-5.0f, 5.0f, 0.0f});
    auto& rigid = car.addComponent<engine::RigidBody>();
    rigid.useGravity = false;
    auto& roof = engine.createObject("Roof", &car);
    roof.setLayer(engine.layers().index("Vehicle"));
    // The roof's centre is at y = 5 + 1 = 6 and its top at 6.5, which is 3.5 m below the ray's
    // start at y = 10.
    roof.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    roof.addComponent<engine::BoxCollider>();
    engine::RaycastHit hit;
    // The direction has length 2, yet the distance must come back as 3.5 m, not 1.75. No frame has
    // run, so the new colliders must be found without a step.
    ASSERT_TRUE(world.raycast({-5.0f, 10.0f, 0.0f}, {0, -2, 0}, 20.0f, hit));
    EXPECT_EQ(hit.collider->object().name(), "Roof");
    // The roof has no body of its own; the hit reports the one on its parent.
    EXPECT_EQ(hit.rigidBody, &rigid);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // The child's own layer counts for masks.
    ASSERT_TRUE(world.raycast({-5.0f, 10.0f, 0.0f}, {0, -1, 0}, 20.0f, hit, engine.layers().mask({"Ground"})));
    EXPECT_EQ(hit.collider->object().name(), "Ground");
}

TEST_F(RaycastTest, DegenerateRaysHitNothing) {
    engine::RaycastHit hit;
    // The ground lies 3 m below the start, so each miss comes from the bad direction or length
    // alone.
    EXPECT_FALSE(world.raycast({0, 3, 0}, Vec3(0.0f), 10.0f, hit));
    EXPECT_FALSE(world.raycast({0, 3, 0}, {0, -1, 0}, 0.0f, hit));
    EXPECT_FALSE(world.raycast({0, 3, 0}, {0, -1, 0}, -5.0f, hit));
}

}  // namespace
}  // namespace enginetest
