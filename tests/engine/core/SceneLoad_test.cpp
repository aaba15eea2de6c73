// Scene loading: build list, kept objects, background loads.

#include "EngineFixture.h"

using enginetest::EngineFixture;

namespace {

// Stays across loads; a second one (its twin in a reloaded scene) sees the
// first and removes itself.
struct KeptSingleton : engine::Component {
    // The search may list this component too, hence the comparison with this. On a first load
    // there is no other one, so the loop ends and the object is kept. The early return stops a
    // twin that is being destroyed from being kept as well.
    void onCreate() override {
        for (auto* other : engine().findComponents<KeptSingleton>())
            if (other != this) {
                engine().destroy(object());
                return;
            }
        engine().keepAcrossLoads(object());
    }
};

struct SceneOwned : engine::Component {};

class SceneLoadTest : public EngineFixture {
protected:
    void SetUp() override {
        // The order of the addScene calls gives the build index: Menu is 0 and Level is 1, the
        // numbers the tests load by.
        engine.addScene("Menu", [](engine::Engine& e) {
            e.createObject("Informer").addComponent<KeptSingleton>();
            e.createObject("MenuThing").addComponent<SceneOwned>();
        });
        engine.addScene("Level", [](engine::Engine& e) { e.createObject("LevelThing").addComponent<SceneOwned>(); });
    }
};

TEST_F(SceneLoadTest, KeptObjectSurvivesTwoLoadsAndItsTwinRemovesItself) {
    engine.loadScene(0);
    frames(1);
    const engine::ObjectRef informer = engine.findObject("Informer");
    ASSERT_TRUE(informer);

    engine.loadScene("Level");
    frames(1);
    engine.loadScene(0);
    frames(1);

    EXPECT_TRUE(informer) << "kept across both loads";
    EXPECT_EQ(engine.findComponents<KeptSingleton>().size(), 1u) << "the reloaded twin destroyed itself";
    EXPECT_EQ(engine.findComponent<KeptSingleton>()->object().id(), informer.id());
    EXPECT_EQ(informer->scene(), &engine.keptScene());
    EXPECT_EQ(engine.findObject("LevelThing"), nullptr);
    EXPECT_NE(engine.findObject("MenuThing"), nullptr);
}

TEST_F(SceneLoadTest, BackgroundLoadReportsProgressAndSwitchesWhenDone) {
    // The load spans two frames: after the first, progress lies strictly between 0 and 1 and the
    // starting scene, with build index -1, is still active.
    auto operation = engine.loadSceneAsync(1);
    EXPECT_FLOAT_EQ(operation->progress(), 0.0f);
    frames(1);
    EXPECT_FALSE(operation->isDone());
    EXPECT_GT(operation->progress(), 0.0f);
    EXPECT_LT(operation->progress(), 1.0f);
    EXPECT_EQ(engine.activeScene().buildIndex(), -1);
    frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(engine.activeScene().name(), "Level");
}

TEST_F(SceneLoadTest, IndexOutsideTheBuildListIsRefused) {
    // Two scenes are registered, so 2 is the first index past the end. The value -1 is refused
    // too, although the starting scene reports it as its own index.
    for (int index : {-1, 2, 99}) {
        log.clear();
        engine.loadScene(index);
        EXPECT_TRUE(log.contains("not in the build list")) << index;
    }
    frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Untitled");
}

TEST_F(SceneLoadTest, ReloadingTheSameSceneMakesAFreshLoad) {
    engine.loadScene(1);
    frames(1);
    // Both loads share build index and names, so the load id and the old reference have to show
    // that the scene was really rebuilt.
    const auto firstLoad = engine.activeScene().loadId();
    const engine::ObjectRef thing = engine.findObject("LevelThing");
    engine.loadScene(1);
    frames(1);
    EXPECT_NE(engine.activeScene().loadId(), firstLoad);
    EXPECT_FALSE(thing);
    EXPECT_NE(engine.findObject("LevelThing"), nullptr);
}

}  // namespace
