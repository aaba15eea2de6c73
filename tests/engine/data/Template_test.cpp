// Template copies: their names, world placement, hooks that see loaded
// fields, and references that stay inside each copy.

#include "tests/engine/data/FixtureTypes.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

class TemplateTest : public DataFileTest {};

TEST_F(TemplateTest, CopiesAreNamedAfterTheTemplateAndRunOnCreateWithFieldsSet) {
    const Template* turret = engine.assets().findTemplate("Turret");
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->name(), "Turret");
    // A second lookup gives the same object, so a Template pointer can be held and compared.
    EXPECT_EQ(engine.assets().findTemplate("Turret"), turret);

    SceneObject* copy = engine.instantiate(*turret, {0, 0, 0}, identityRotation());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Turret(Clone)");
    const auto* spinner = copy->getComponent<Spinner>();
    // degreesAtCreate and targetAtCreate keep what the component saw in its hook. Had the hook run
    // before the fields were filled, the later values could be right while these were not.
    EXPECT_FLOAT_EQ(spinner->degreesAtCreate, 45.0f);
    EXPECT_EQ(spinner->targetAtCreate, copy->transform().find("Barrel"));
    EXPECT_EQ(spinner->enables, 1);
}

TEST_F(TemplateTest, EachCopysReferencesPointInsideThatCopy) {
    SceneObject* first = engine.instantiate("Turret", {0, 0, 0}, identityRotation());
    SceneObject* second = engine.instantiate("Turret", {0, 0, 0}, identityRotation());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getComponent<Spinner>()->target.get(), first->transform().find("Barrel"));
    EXPECT_EQ(second->getComponent<Spinner>()->target.get(), second->transform().find("Barrel"));
    // Each copy finds its own Barrel, and the two must differ; otherwise the checks above would
    // also pass for copies that share one child.
    EXPECT_NE(first->transform().find("Barrel"), second->transform().find("Barrel"));
}

TEST_F(TemplateTest, PositionAndRotationGivenAreTheWorldPlacementUnderAnyParent) {
    SceneObject& parent = engine.createObject("Carrier");
    parent.transform().setLocalPosition({3, 0, 0});
    parent.transform().setLocalEulerAngles({0, 45, 0});
    parent.transform().setLocalScale({2, 2, 2});
    const Quat rotation = fromEuler({0, 180, 0});

    // The parent is moved, yawed and scaled, so the given pose cannot simply be stored as local.
    // The world offset from the parent is (-3, 0, -7); turned back by 45 degrees and halved, it
    // gives a local position of about (1.41, 0, -3.54).
    SceneObject* copy = engine.instantiate("Turret", {0, 0, -7}, rotation, &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &parent);
    const Vec3 position = copy->transform().position();
    EXPECT_NEAR(position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(position.y, 0.0f, 1e-4f);
    EXPECT_NEAR(position.z, -7.0f, 1e-4f);
    // Rotations are compared by the angle between them, because q and -q are the same rotation
    // with different components.
    EXPECT_LT(angle(copy->transform().rotation(), rotation), 1e-2f);
}

TEST_F(TemplateTest, AMissingTemplateGivesNullAndOneLogLine) {
    EXPECT_EQ(engine.instantiate("Hovercraft", {0, 0, 0}, identityRotation()), nullptr);
    EXPECT_THAT(errorLines(log), ::testing::ElementsAre(::testing::HasSubstr("Template \"Hovercraft\": no file")));
    // The failed call must not leave an empty object in the scene.
    EXPECT_TRUE(engine.objects().empty());
}

}  // namespace
}  // namespace engine::test
