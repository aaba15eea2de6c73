// Scene files: every kind of field, references across the file, object keys,
// template placements and the order in which built objects meet their hooks.

#include "tests/engine/data/FixtureTypes.h"
#include "tests/engine/prefs/ScratchDirectory.h"

#include <gmock/gmock.h>

#include <fstream>

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class SceneFileTest : public DataFileTest {};

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SceneFileTest, EveryFieldKindLoads) {
    ASSERT_TRUE(engine.assets().buildScene("AllFieldKinds"));
    EXPECT_TRUE(errorLines(log).empty());
    const auto* kinds = object("Everything").getComponent<AllKinds>();
    ASSERT_NE(kinds, nullptr);
    const Template* turret = engine.assets().findTemplate("Turret");

    EXPECT_EQ(kinds->inherited, 7);
    EXPECT_TRUE(kinds->flag);
    EXPECT_EQ(kinds->count, -42);
    EXPECT_FLOAT_EQ(kinds->ratio, 0.5f);
    EXPECT_DOUBLE_EQ(kinds->precise, 0.1);
    EXPECT_EQ(kinds->label, "Дрифт ✓");
    EXPECT_EQ(kinds->size, Vec2(1, 2));
    EXPECT_EQ(kinds->offset, Vec3(1, 2, 3));
    EXPECT_EQ(kinds->weights, Vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_LT(angle(kinds->turn, fromEuler({10, 20, 30})), 1e-3f);
    EXPECT_EQ(kinds->tint, (Color{0.25f, 0.5f, 0.75f, 0.5f}));
    EXPECT_EQ(kinds->opaqueTint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(kinds->mode, RaceMode::FreeRide);
    EXPECT_EQ(kinds->modeByNumber, RaceMode::FreeRide);
    EXPECT_EQ(kinds->other.get(), &object("Stops/First"));
    EXPECT_FALSE(kinds->nothing);
    EXPECT_EQ(kinds->spinner.get(), object("Wheel").getComponent<Spinner>());
    EXPECT_EQ(kinds->tuning, engine.assets().load<TuningSettings>("TX_Tuning"));
    EXPECT_EQ(kinds->noSettings, nullptr);
    EXPECT_EQ(kinds->spawn, turret);
    EXPECT_THAT(kinds->counts, ElementsAre(3, 1, 2));
    EXPECT_THAT(kinds->switches, ElementsAre(true, false, true));
    EXPECT_EQ(kinds->ignored, engine.layers().mask({"Ground"}).with(9));
    EXPECT_EQ(kinds->maskBits, LayerMask(5));
    EXPECT_EQ(object("Everything").layer(), engine.layers().index("Vehicle")) << "a layer by its name";
    EXPECT_THAT(kinds->words, ElementsAre("a", "b"));
    EXPECT_THAT(kinds->stops,
                ElementsAre(ObjectRef(&object("Stops/Second")), ObjectRef(&object("Stops/First")), ObjectRef()));
    ASSERT_EQ(kinds->spinners.size(), 1u);
    EXPECT_EQ(kinds->spinners[0], kinds->spinner);
    ASSERT_EQ(kinds->rows.size(), 2u);
    EXPECT_EQ(kinds->rows[0].car, turret);
    EXPECT_EQ(kinds->rows[0].price, 300);
    EXPECT_EQ(kinds->rows[0].diamondPrice, 2);
    EXPECT_EQ(kinds->rows[1].car, nullptr);
    EXPECT_EQ(kinds->rows[1].price, 10);
}

TEST_F(SceneFileTest, ObjectKeysSetNamesTagsLayersActivityAndLocalPose) {
    ASSERT_TRUE(engine.assets().buildScene("Garage"));
    SceneObject& podium = object("Podium");
    EXPECT_EQ(podium.tag(), "Showroom");
    EXPECT_EQ(podium.layer(), 8);
    EXPECT_EQ(podium.transform().localScale(), Vec3(2, 2, 2));
    // Car sits 1 m above the podium's origin in its local frame: scaled by 2, yawed 90 degrees.
    expectNear(object("Podium/Car").transform().position(), {1, 4, 3});
    EXPECT_FALSE(object("Podium/Hidden").activeInHierarchy());
    EXPECT_TRUE(object("Podium/Car").activeInHierarchy());
    EXPECT_EQ(engine.rootObjects(engine.activeScene()).size(), 3u);
}

TEST_F(SceneFileTest, FieldsAndReferencesAreSetBeforeAnyHookAndRootsFinishInFileOrder) {
    ASSERT_TRUE(engine.assets().buildScene("Garage"));
    // Inactive objects (Hidden, Spare Turret) run no hook yet.
    EXPECT_THAT(createdSpinners(), ElementsAre("Lamp", "Car", "Turret(Clone)", "Aimed Turret", "Sign"));
    const auto* lamp = object("Lamp").getComponent<Spinner>();
    EXPECT_FLOAT_EQ(lamp->degreesAtCreate, 10.0f);
    // The target belongs to a later root, yet the reference was bound before Lamp's onCreate.
    EXPECT_EQ(lamp->targetAtCreate, &object("Podium/Car"));

    const auto* sign = object("Sign").getComponent<Spinner>();
    EXPECT_FALSE(sign->enabled());
    EXPECT_EQ(sign->enables, 0);
    EXPECT_EQ(lamp->enables, 1);
}

TEST_F(SceneFileTest, TemplatePlacementsAreNamedPosedAndReferencedInsideTheScene) {
    ASSERT_TRUE(engine.assets().buildScene("Garage"));
    SceneObject& placed = object("Podium/Turret(Clone)");
    SceneObject& spare = object("Podium/Spare Turret");
    EXPECT_FALSE(spare.activeSelf());
    // The placement's position is local to the podium (overriding the template's own).
    expectNear(placed.transform().position(), {21, 2, 3});
    // The template's own root pose stays when the placement gives none.
    EXPECT_EQ(spare.transform().localPosition(), Vec3(5, 5, 5));

    EXPECT_EQ(placed.getComponent<Spinner>()->target.get(), placed.transform().find("Barrel"));
    EXPECT_EQ(spare.getComponent<Spinner>()->target.get(), spare.transform().find("Barrel"));
    EXPECT_EQ(object("Sign").getComponent<Spinner>()->target.get(), placed.transform().find("Barrel"));

    // An override changes the fields it names and keeps the template's others.
    const auto* aimed = object("Podium/Aimed Turret").getComponent<Spinner>();
    EXPECT_EQ(aimed->target.get(), &object("Podium/Car"));
    EXPECT_FLOAT_EQ(aimed->degreesPerSecond, 45.0f);
}

// The parsed file is kept for the library's life: a second build makes the
// same objects again from it (nothing of it spent by the first), even when
// the file has changed on disk since.
TEST(SceneFileReuseTest, ASceneBuiltAgainIsBuiltFromItsFirstReading) {
    ScratchDirectory directory;
    ASSERT_TRUE(directory.created());
    std::filesystem::create_directories(directory.path() / "scenes");
    const auto writeScene = [&](const std::string& name, float speed) {
        std::ofstream(directory.path() / "scenes" / "Again.json")
            << R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "Spinner", "fields": )"
            << R"({"degreesPerSecond": )" << speed << "}}]}]}";
    };
    LogCapture log;
    Engine engine(EngineConfig{directory.path().string()});
    registerEngineModuleTypes(engine.types());
    registerFixtureTypes(engine.types());

    writeScene("Wheel", 15);
    ASSERT_TRUE(engine.assets().buildScene("Again"));
    writeScene("Changed", 99);
    ASSERT_TRUE(engine.assets().buildScene("Again"));

    const std::vector<SceneObject*> roots = engine.rootObjects(engine.activeScene());
    ASSERT_EQ(roots.size(), 2u);
    for (const SceneObject* root : roots) {
        EXPECT_EQ(root->name(), "Wheel");
        ASSERT_NE(root->getComponent<Spinner>(), nullptr);
        EXPECT_FLOAT_EQ(root->getComponent<Spinner>()->degreesPerSecond, 15.0f);
    }
    EXPECT_TRUE(errorLines(log).empty());
}

}  // namespace
}  // namespace engine::test
