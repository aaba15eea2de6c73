// Two engines alive at once in one process (as when a test nests a second
// engine inside its fixture's): each keeps its own entry points, layer names,
// random sequence and handles, and the log tells their lines apart.

#include "engine/Engine.h"
#include "engine/EntryPoints.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/modules/EngineModuleTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Keeps two engines alive in one process and checks that what is done to one does not reach the
// other: entry points, layers, random draws, handles and log stamps. The tests mostly give both
// engines matching names, seeds or objects, so that only the engine itself can explain a different
// result. The engine created last is the current one, and several checks go through the older
// engine on purpose, to show that the current one is not used by mistake. Two tests create and
// destroy engines themselves to follow what happens when one goes.
struct Probe : engine::Component {
    std::vector<std::string> calls;
    void hit() { calls.push_back("hit"); }
};

// Writes a line without a context object while its engine runs a frame.
struct FrameReporter : engine::Component {
    void onFrame() override { engine::Log::info("reporting"); }
};

class TwoEnginesTest : public ::testing::Test {
protected:
    TwoEnginesTest() {
        engine::registerEngineModuleTypes(first.types());
        engine::registerEngineModuleTypes(second.types());
    }

    // Members are built in this order and destroyed in reverse. The log therefore captures lines
    // from before the first engine exists until after both are gone, and the second engine becomes
    // the current one because it is built last.
    engine::LogCapture log;
    engine::Engine first;
    engine::Engine second;  // the newer one, and so the current one
};

TEST_F(TwoEnginesTest, AnEntryPointOfOneEngineIsUnknownToTheOther) {
    first.entryPoints().add("Probe.hit", &Probe::hit);
    Probe& inFirst = first.createObject("Target").addComponent<Probe>();
    // Both engines have a matching target, so the call in the second one can fail only for want of
    // the registration.
    Probe& inSecond = second.createObject("Target").addComponent<Probe>();

    EXPECT_TRUE(first.entryPoints().contains("Probe.hit"));
    EXPECT_FALSE(second.entryPoints().contains("Probe.hit"));
    EXPECT_FALSE(second.entryPoints().invoke("Probe.hit", &inSecond.object()));
    EXPECT_TRUE(log.contains("No entry point \"Probe.hit\" is registered"));
    EXPECT_TRUE(first.entryPoints().invoke("Probe.hit", &inFirst.object()));
    EXPECT_THAT(inFirst.calls, ElementsAre("hit"));
    EXPECT_TRUE(inSecond.calls.empty());
}

TEST_F(TwoEnginesTest, TheSameEntryPointNameRunsEachEnginesOwnRegistration) {
    std::vector<std::string> ran;
    first.entryPoints().add<Probe>("Probe.hit", [&](Probe&) { ran.push_back("first"); });
    second.entryPoints().add<Probe>("Probe.hit", [&](Probe&) { ran.push_back("second"); });
    Probe& inFirst = first.createObject("Target").addComponent<Probe>();
    Probe& inSecond = second.createObject("Target").addComponent<Probe>();

    EXPECT_TRUE(first.entryPoints().invoke("Probe.hit", &inFirst.object()));
    EXPECT_TRUE(second.entryPoints().invoke("Probe.hit", &inSecond.object()));
    // No target is passed this time: the call is given the engine and finds a Probe there, adding
    // the third entry, "first".
    EXPECT_TRUE(first.entryPoints().invokeOnFirst("Probe.hit", first));
    EXPECT_THAT(ran, ElementsAre("first", "second", "first"));
}

TEST_F(TwoEnginesTest, LayerNamesAndTheMatrixOfOneEngineLeaveTheOtherAlone) {
    constexpr int kLayer = 8;
    first.layers().setName(kLayer, "TX_DriftAssister");
    first.layers().setCollision(kLayer, engine::Layers::kDefault, false);
    // Uses layer 9, so that layer 8 stays unnamed in the second engine and its empty name can be
    // checked below.
    second.layers().setName(kLayer + 1, "Elsewhere");

    EXPECT_EQ(first.layers().index("TX_DriftAssister"), kLayer);
    EXPECT_EQ(second.layers().index("TX_DriftAssister"), -1);
    EXPECT_EQ(second.layers().name(kLayer), "");
    EXPECT_EQ(first.layers().index("Elsewhere"), -1);
    EXPECT_FALSE(first.layers().collides(kLayer, engine::Layers::kDefault));
    EXPECT_TRUE(second.layers().collides(kLayer, engine::Layers::kDefault));
    // Vehicle is layer 1 and Ground is layer 2, so the mask is 2 | 4 = 6.
    EXPECT_EQ(second.layers().mask({"Vehicle", "Ground"}), engine::LayerMask((1u << 1) | (1u << 2)))
        << "the default names stay in the untouched engine";
}

TEST_F(TwoEnginesTest, DrawsFromOneEngineNeverAdvanceTheOthersSequence) {
    first.random().seed(7);
    second.random().seed(7);
    // A generator outside both engines, with the same seed, gives the expected numbers
    // independently of either of them.
    engine::Random reference;
    reference.seed(7);

    std::vector<int> firstDraws;
    std::vector<int> secondDraws;
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) {
        // The first engine draws twice as often; the second must not notice.
        firstDraws.push_back(first.random().range(0, 1000));
        firstDraws.push_back(first.random().range(0, 1000));
        secondDraws.push_back(second.random().range(0, 1000));
        expected.push_back(reference.range(0, 1000));
    }
    EXPECT_EQ(secondDraws, expected);
    // The first engine made 40 draws and the reference 20, so only its first 20 are compared. They
    // must match although the second engine drew in between.
    EXPECT_EQ(std::vector<int>(firstDraws.begin(), firstDraws.begin() + 20), expected);

    second.random().seed(99);
    first.random().seed(7);
    EXPECT_EQ(first.random().range(0, 1000), expected.front()) << "seeding one engine leaves the other's seed";
}

TEST_F(TwoEnginesTest, AHandleResolvesOnlyInTheEngineThatMadeIt) {
    // Each engine's first object and component take the same slot and
    // generation of their own tables; only the engine identity tells them apart.
    engine::SceneObject& inFirst = first.createObject("A");
    engine::SceneObject& inSecond = second.createObject("B");
    Probe& probeInFirst = inFirst.addComponent<Probe>();
    Probe& probeInSecond = inSecond.addComponent<Probe>();
    const engine::ObjectRef firstRef = &inFirst;
    const engine::ObjectRef secondRef = &inSecond;
    const engine::Ref<Probe> firstProbe = &probeInFirst;
    const engine::Ref<Probe> secondProbe = &probeInSecond;

    EXPECT_NE(firstRef.id(), secondRef.id());
    EXPECT_EQ(firstRef.get(), &inFirst) << "resolved through its own engine, not the current one";
    EXPECT_EQ(secondRef.get(), &inSecond);
    EXPECT_EQ(firstProbe.get(), &probeInFirst);
    EXPECT_EQ(secondProbe.get(), &probeInSecond);
    // Asks the wrong engine directly by id. It must answer nullptr although it has an object of
    // its own in the same slot.
    EXPECT_EQ(second.resolve(firstRef.id()), nullptr);
    EXPECT_EQ(first.resolve(secondRef.id()), nullptr);
    EXPECT_EQ(second.resolveComponent(firstProbe.id()), nullptr);
    EXPECT_EQ(first.resolveComponent(secondProbe.id()), nullptr);
}

TEST(TwoEngines, AHandleOfAGoneEngineReadsAsMissingWhileAnotherTakesItsSlot) {
    engine::LogCapture log;
    auto older = std::make_unique<engine::Engine>();
    engine::registerEngineModuleTypes(older->types());
    // Held as handles, not plain pointers, because they are read again after their engine is
    // destroyed.
    const engine::ObjectRef kept = &older->createObject("Kept");
    const engine::Ref<Probe> keptProbe = &kept->addComponent<Probe>();
    engine::Engine newer;
    engine::registerEngineModuleTypes(newer.types());
    // Created while the older engine still lives, as the first object of the newer one, so the two
    // objects differ by engine and not by slot.
    engine::SceneObject& sameSlot = newer.createObject("SameSlot");
    sameSlot.addComponent<Probe>();
    older.reset();

    EXPECT_FALSE(kept);
    EXPECT_EQ(keptProbe.get(), nullptr);
    // The id is stored in the handle, so its engine part can still be read once the engine is
    // gone.
    EXPECT_EQ(engine::Engine::byId(kept.id().engine), nullptr);
    // The newer engine's object in that slot must still resolve, so the misses above are not
    // caused by handles failing altogether.
    EXPECT_EQ(engine::ObjectRef(&sameSlot).get(), &sameSlot);
}

TEST(TwoEngines, TheCurrentEngineIsTheNewestLiveOneWhateverOrderTheyGoIn) {
    auto older = std::make_unique<engine::Engine>();
    engine::registerEngineModuleTypes(older->types());
    auto newer = std::make_unique<engine::Engine>();
    engine::registerEngineModuleTypes(newer->types());
    EXPECT_EQ(engine::Engine::current(), newer.get());
    older.reset();
    EXPECT_EQ(engine::Engine::current(), newer.get()) << "the older one going leaves the newer in charge";
    // Copied out before the reset, as the engine cannot be asked for its id afterwards.
    const engine::EngineId newerId = newer->id();
    newer.reset();
    EXPECT_EQ(engine::Engine::byId(newerId), nullptr);
    EXPECT_EQ(engine::Engine::current(), nullptr) << "none is left, rather than a gone one";
}

TEST_F(TwoEnginesTest, EveryLogLineCarriesTheEngineAndFrameItCameFrom) {
    engine::SceneObject& inFirst = first.createObject("InFirst");
    second.createObject("Reporter").addComponent<FrameReporter>();
    // The engines run different numbers of frames so that their counters differ: 5 in the first
    // and 2 in the second. The step further down is then frame 3 of the second.
    first.runFrames(5, 0.02f);
    second.runFrames(2, 0.02f);  // the reporter writes during frames 1 and 2
    // Drops what the reporter wrote in frames 1 and 2, so exactly two lines remain to be checked
    // by position.
    log.clear();
    second.step(0.02f);
    engine::Log::info("from the first engine's object", &inFirst);

    ASSERT_EQ(log.lines().size(), 2u) << ::testing::PrintToString(log.texts());
    const engine::LogLine& reported = log.lines()[0];
    EXPECT_EQ(reported.text, "reporting");
    EXPECT_EQ(reported.engine, second.id());
    EXPECT_EQ(reported.frame, 3u);
    // The second engine is current and has just run frame 3, yet this line must carry the first
    // engine's id and its frame 5, both taken from the context object.
    const engine::LogLine& withContext = log.lines()[1];
    EXPECT_EQ(withContext.engine, first.id()) << "a context object names its own engine, not the current one";
    EXPECT_EQ(withContext.frame, 5u) << "the second engine's frames never stamp the first engine's lines";
}

}  // namespace
