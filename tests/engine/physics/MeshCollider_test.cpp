// Triangle-mesh ground: bodies rest on it, rays and wheels find it, and a
// broken mesh is reported and left out instead of crashing.

#include "PhysicsFixture.h"

#include "engine/physics/MeshCollider.h"

#include <cmath>

namespace enginetest {
namespace {

using engine::Vec3;

class MeshColliderTest : public PhysicsFixture {
protected:
    // A 40 m square of two triangles at y = 0, its object raised by 1 m and
    // the vertices 1 m below it.
    engine::MeshCollider& quad(std::vector<int> indices = {0, 2, 1, 0, 3, 2}) {
        auto& object = engine.createObject("Track");
        object.transform().setPosition({0.0f, 1.0f, 0.0f});
        auto& mesh = object.addComponent<engine::MeshCollider>();
        mesh.vertices = {{-20, -1, -20}, {20, -1, -20}, {20, -1, 20}, {-20, -1, 20}};
        mesh.indices = std::move(indices);
        return mesh;
    }
};

TEST_F(MeshColliderTest, BoxesRestOnTheMeshAndRaysHitItsTriangles) {
    quad();
    auto& box = dynamicBox("Box", {3.0f, 3.0f, -2.0f});
    seconds(3.0f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.01f);
    engine::RaycastHit hit;
    ASSERT_TRUE(world.raycast({-7.0f, 5.0f, 9.0f}, {0, -1, 0}, 10.0f, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_GT(std::abs(hit.normal.y), 0.999f);
    EXPECT_EQ(hit.collider->object().name(), "Track");
}

// A wheel keeps the mesh triangles near its ray from step to step; carried
// over a bumpy mesh of small triangles (turned and moved off the origin), it
// meets the ground where the world's own ray along the same line does, step
// after step, through every change of triangle and of its kept neighbourhood.
TEST_F(MeshColliderTest, AWheelCarriedOverBumpyTrianglesHitsWhereTheWorldsRayDoes) {
    constexpr int kCells = 30;         // per side
    constexpr float kCellSize = 2.0f;  // m
    auto& track = engine.createObject("Bumps");
    track.transform().setPosition({5.0f, 0.3f, -4.0f});
    track.transform().setRotation(engine::angleAxis(20.0f, {0, 1, 0}));
    auto& mesh = track.addComponent<engine::MeshCollider>();
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            mesh.vertices.push_back({(static_cast<float>(x) - kCells / 2.0f) * kCellSize,
                                     0.15f * std::sin(0.7f * static_cast<float>(x)) * std::cos(0.9f * static_cast<float>(z)),
                                     (static_cast<float>(z) - kCells / 2.0f) * kCellSize});
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            const int corner = z * (kCells + 1) + x;
            mesh.indices.insert(mesh.indices.end(), {corner, corner + kCells + 1, corner + 1, corner + 1,
                                                     corner + kCells + 1, corner + kCells + 2});
        }

    auto& cart = engine.createObject("Cart");
    cart.transform().setPosition({-20.0f, 0.6f, -18.0f});
    cart.addComponent<engine::RigidBody>().isKinematic = true;
    auto& mount = engine.createObject("Wheel", &cart);
    mount.transform().setLocalPosition({0.4f, -0.1f, 0.0f});
    auto& wheel = mount.addComponent<engine::WheelCollider>();

    int grounded = 0;
    for (int step = 0; step < 150; ++step) {
        // Across the mesh on a slant, rocking a little, faster than the
        // neighbourhood the wheel keeps.
        const float t = static_cast<float>(step);
        cart.transform().setPosition({-20.0f + 0.27f * t, 0.6f, -18.0f + 0.23f * t});
        cart.transform().setRotation(engine::angleAxis(4.0f * std::sin(0.3f * t), {1, 0, 0}) *
                                     engine::angleAxis(3.0f * std::cos(0.2f * t), {0, 0, 1}));
        frames(1);
        const Vec3 up = cart.transform().up();
        engine::RaycastHit expected;
        const bool hits = world.raycast(mount.transform().position(), -up, wheel.radius + wheel.suspensionDistance,
                                        expected);
        engine::WheelHit hit;
        ASSERT_EQ(wheel.getGroundHit(hit), hits) << "step " << step;
        if (!hits) continue;
        ++grounded;
        EXPECT_LT(engine::distance(hit.point, expected.point), 1e-5f) << "step " << step;
        EXPECT_GT(engine::dot(hit.normal, expected.normal), 0.99999f) << "step " << step;
    }
    EXPECT_GT(grounded, 100);  // the ray reached the bumps most of the way
}

TEST_F(MeshColliderTest, BrokenIndicesAreLoggedAndTheGoodTrianglesKept) {
    quad({0, 2, 1, 0, 3, 9, 4});  // one good triangle, one naming vertex 9, one partial
    frames(1);
    EXPECT_TRUE(log.contains("outside the list"));
    EXPECT_TRUE(log.contains("not whole triangles"));
    engine::RaycastHit hit;
    EXPECT_TRUE(world.raycast({10.0f, 5.0f, -5.0f}, {0, -1, 0}, 10.0f, hit));   // over the good triangle
    EXPECT_FALSE(world.raycast({-10.0f, 5.0f, 5.0f}, {0, -1, 0}, 10.0f, hit));  // over the dropped one
}

TEST_F(MeshColliderTest, AMeshWithNoTrianglesCollidesAsNothing) {
    quad({});
    auto& box = dynamicBox("Box", {0.0f, 3.0f, 0.0f});
    seconds(1.0f);
    EXPECT_TRUE(log.contains("no triangles"));
    EXPECT_LT(box.transform().position().y, 0.0f);
}

TEST_F(MeshColliderTest, AMeshOnABodyIsRefusedOnceAndTheBodyHasNoShape) {
    ground();
    auto& mesh = quad();
    auto& rigid = mesh.object().addComponent<engine::RigidBody>();
    seconds(1.0f);
    EXPECT_TRUE(log.contains("only be static geometry"));
    EXPECT_EQ(mesh.attachedRigidBody(), nullptr);
    EXPECT_LT(rigid.transform().position().y, -2.0f);  // nothing held it up
    int refusals = 0;
    for (const std::string& line : log.texts()) refusals += line.find("only be static geometry") != std::string::npos;
    EXPECT_EQ(refusals, 1);
}

}  // namespace
}  // namespace enginetest
