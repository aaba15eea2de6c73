// Triangle-mesh ground: bodies rest on it, rays and wheels find it, and a
// broken mesh is reported and left out instead of crashing.

#include "PhysicsFixture.h"

#include "engine/physics/MeshCollider.h"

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
