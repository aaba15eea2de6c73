/*
 * Checks which mesh renderers end up in the draw list and where the list places them. The fixture
 * sets up a tagged main camera, boxes are added through a helper, and each test collects a list
 * from a view volume built from the camera's matrices. Results are compared as object names in
 * list order, so the tests pin the order as well as the selection. The last test adds physics and
 * compares matrices instead of names.
 */
#include "engine/render/DrawList.h"

#include "engine/DrawnPose.h"
#include "engine/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ViewVolume.h"
#include "tests/engine/EngineFixture.h"

namespace enginetest {
namespace {

using engine::Vec3;

// A camera at the origin looking along +z with a 100 m draw distance.
class DrawListTest : public EngineFixture {
protected:
    void SetUp() override {
        engine::SceneObject& eye = engine.createObject("Main Camera");
        eye.setTag(engine::Camera::kMainCameraTag);
        camera = &eye.addComponent<engine::Camera>();
        camera->farClip = 100.0f;
    }

    engine::MeshRenderer& addBox(const char* name, Vec3 position, Vec3 size = Vec3(1.0f)) {
        engine::SceneObject& object = engine.createObject(name);
        object.transform().setPosition(position);
        auto& renderer = object.addComponent<engine::MeshRenderer>();
        renderer.mesh = "Box";
        renderer.size = size;
        return renderer;
    }

    // The view volume is rebuilt on every call, so a change to the camera, such as a shorter far
    // clip, takes effect the next time this runs.
    std::vector<std::string> drawn() {
        engine::DrawList list;
        list.collect(engine, meshes, engine::ViewVolume(camera->projectionMatrix() * camera->viewMatrix()));
        std::vector<std::string> names;
        for (const engine::DrawItem& item : list.items()) names.push_back(item.renderer->object().name());
        return names;
    }

    engine::Camera* camera = nullptr;
    engine::MeshLibrary meshes{""};
};

TEST_F(DrawListTest, KeepsWhatTheViewVolumeReachesUpToTheFarClip) {
    // Sizes are full extents around the position. At a far clip of 100, the box at 101 starts at
    // 100.5 and is dropped, while the one at 130 with length 70 starts at 95 and stays. The wide
    // slab surrounds the camera and spans 200 m each way, so a check of its centre or corners
    // alone could miss it.
    const struct {
        const char* name;
        Vec3 position;
        Vec3 size;
        bool drawn;
    } cases[] = {
        {"Ahead", {0, 0, 50}, Vec3(1), true},
        {"BeyondFarClip", {0, 0, 101}, Vec3(1), false},
        {"LongReachingBackIntoView", {0, 0, 130}, {1, 1, 70}, true},
        {"Behind", {0, 0, -5}, Vec3(1), false},
        {"FarLeft", {-200, 0, 20}, Vec3(1), false},
        {"WideAroundTheCamera", {0, -1, 0}, {400, 1, 400}, true},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        addBox(c.name, c.position, c.size);
        if (c.drawn) expected.push_back(c.name);
    }
    EXPECT_EQ(drawn(), expected);

    // Now the box ahead, whose near face is at 49.5, and the long one starting at 95 both lie
    // beyond the clip. Only the slab still reaches into view.
    camera->farClip = 40.0f;
    EXPECT_EQ(drawn(), (std::vector<std::string>{"WideAroundTheCamera"}));
}

TEST_F(DrawListTest, SkipsHiddenAndUnknownMeshes) {
    // All five share one position well inside the view, so only their state can decide which are
    // listed.
    addBox("Shown", {0, 0, 10});
    addBox("Disabled", {0, 0, 10}).setEnabled(false);
    addBox("Inactive", {0, 0, 10}).object().setActive(false);
    addBox("NoMesh", {0, 0, 10}).mesh.clear();
    addBox("UnknownMesh", {0, 0, 10}).mesh = "NoSuchMesh";
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Shown"}));
    EXPECT_TRUE(log.contains("Mesh \"NoSuchMesh\" not found"));
}

// Between two physics steps a moving body and what it carries are listed at
// their drawn poses, not at the pose of the last step.
TEST_F(DrawListTest, AMovingBodyAndItsChildrenAreListedAtTheirDrawnPoses) {
    engine.install<engine::PhysicsWorld>(engine);
    engine::MeshRenderer& hull = addBox("Hull", {0, 0, 20});
    auto& rigid = hull.object().addComponent<engine::RigidBody>();
    // Without gravity the hull keeps moving straight along z at 10 m/s, about 0.17 m a frame, and
    // stays in view.
    rigid.useGravity = false;
    rigid.setVelocity({0, 0, 10});
    // The lamp has no rigid body of its own, so its motion comes only through its parent.
    engine::SceneObject& lampObject = engine.createObject("Lamp", &hull.object());
    lampObject.transform().setLocalPosition({0, 1, 0});
    auto& lamp = lampObject.addComponent<engine::MeshRenderer>();
    lamp.mesh = "Box";
    frames(5, 1.0f / 60.0f);
    // The checks below need a frame that ends between two physics steps; this stops the test if
    // the frames above no longer leave one.
    ASSERT_GT(engine.time().interpolationAlpha(), 0.1f);

    engine::DrawList list;
    list.collect(engine, meshes, engine::ViewVolume(camera->projectionMatrix() * camera->viewMatrix()));
    ASSERT_EQ(list.items().size(), 2u);
    for (const engine::DrawItem& item : list.items()) {
        const engine::Transform& placement = item.renderer->transform();
        // The fourth column of the matrix is its translation, which the box's size does not
        // affect.
        const Vec3 listedAt(item.meshToWorld[3]);
        EXPECT_LT(engine::distance(listedAt, engine::drawnPose(placement).position), 1e-4f) << item.renderer->object().name();
        EXPECT_GT(engine::distance(listedAt, placement.position()), 0.01f) << item.renderer->object().name();
    }
}

}  // namespace
}  // namespace enginetest
