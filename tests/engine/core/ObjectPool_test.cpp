// The object pool: objects are made once, handed out at most once at a time,
// parked inactive under the parking parent when given back, and destroyed
// only past the idle cap or when the pool is cleared.

#include "EngineFixture.h"
#include "engine/ObjectPool.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

using enginetest::EngineFixture;

namespace {

// Drives an object pool through taking, giving back, prewarming and clearing, and checks where an
// object is after these steps. The fixture wires the pool's hooks to counters: the create hook
// builds a numbered child of user and raises made, while the other two count on the component
// itself. The tests compare these counters with the pool's own counts and the objects' active
// state, which tells reuse from creation. Destruction takes effect within a frame, so tests that
// expect a destroyed object run frames(1) first.
struct Pooled : engine::Component {
    int takes = 0;
    int givenBack = 0;
};

class ObjectPoolTest : public EngineFixture {
protected:
    engine::SceneObject& parking = engine.createObject("Parking");
    engine::SceneObject& user = engine.createObject("User");
    int made = 0;

    std::unique_ptr<engine::ObjectPool<Pooled>> makePool(int maxIdle = 100) {
        engine::ObjectPool<Pooled>::Hooks hooks;
        // The hook keeps this, so it must not be called after the fixture is gone. New objects
        // start under user, so finding one under parking shows that the pool moved it.
        hooks.create = [this]() -> Pooled* {
            engine::SceneObject& object = engine.createObject("Pooled" + std::to_string(made++), &user);
            return &object.addComponent<Pooled>();
        };
        hooks.onTake = [](Pooled& p) { ++p.takes; };
        hooks.onGiveBack = [](Pooled& p) { ++p.givenBack; };
        return std::make_unique<engine::ObjectPool<Pooled>>(std::move(hooks),
                                                            engine::ObjectPool<Pooled>::Limits{4, maxIdle}, &parking);
    }
};

TEST_F(ObjectPoolTest, TakesActiveObjectsAndParksReturnedOnesInactiveUnderTheParking) {
    auto pool = makePool();
    Pooled* first = pool->take();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->object().activeSelf());
    EXPECT_EQ(first->takes, 1);
    EXPECT_TRUE(pool->isHandedOut(*first));

    EXPECT_TRUE(pool->giveBack(*first));
    EXPECT_FALSE(first->object().activeSelf());
    EXPECT_EQ(first->object().transform().parent(), &parking);
    EXPECT_EQ(first->givenBack, 1);
    EXPECT_EQ(pool->idleCount(), 1);

    EXPECT_EQ(pool->take(), first) << "reused, not made again";
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first->takes, 2);
}

TEST_F(ObjectPoolTest, NeverHandsOutAnObjectTwiceEvenAfterADoubleReturn) {
    auto pool = makePool();
    Pooled* a = pool->take();
    Pooled* b = pool->take();
    ASSERT_NE(a, b);
    ASSERT_TRUE(pool->giveBack(*a));
    // Cleared so that the message checked below can only come from the second return.
    log.clear();
    EXPECT_FALSE(pool->giveBack(*a)) << "already back";
    EXPECT_TRUE(log.contains("ObjectPool: 'Pooled0' was not handed out by this pool (given back twice?); ignored"));
    EXPECT_EQ(pool->idleCount(), 1);

    // Here b is out and a is idle, so three takes give a again plus two new objects. With b that
    // makes four handed out, and insert reports false for a repeated pointer.
    std::set<Pooled*> out{b};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(out.insert(pool->take()).second) << "take " << i;
    EXPECT_EQ(pool->handedOutCount(), 4);
}

TEST_F(ObjectPoolTest, RefusesAnObjectItDidNotMake) {
    auto pool = makePool();
    auto other = makePool();
    Pooled* foreign = other->take();
    EXPECT_FALSE(pool->giveBack(*foreign));
    EXPECT_EQ(pool->idleCount(), 0);
    EXPECT_TRUE(foreign->object().activeSelf()) << "left as it was";
}

TEST_F(ObjectPoolTest, KeepsAtMostTheCapIdleAndDestroysTheRest) {
    auto pool = makePool(/*maxIdle=*/2);
    std::vector<engine::Ref<Pooled>> taken;
    // All three are taken before one goes back, since a take after a return would reuse that
    // object and the cap of 2 would not be passed. They are held as Ref because the third is
    // destroyed and a plain pointer to it would dangle.
    for (int i = 0; i < 3; ++i) taken.emplace_back(pool->take());
    for (const auto& ref : taken) EXPECT_TRUE(pool->giveBack(*ref));
    frames(1);
    EXPECT_EQ(pool->idleCount(), 2);
    EXPECT_TRUE(taken[0] && taken[1]);
    EXPECT_FALSE(taken[2]) << "given back past the cap: destroyed";
}

TEST_F(ObjectPoolTest, PrewarmsInactiveObjectsUpToTheCap) {
    auto pool = makePool(/*maxIdle=*/3);
    EXPECT_EQ(pool->prewarm(5), 3);
    EXPECT_EQ(made, 3);
    for (const engine::SceneObject* child : parking.transform().children()) EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(parking.transform().childCount(), 3u);
    for (int i = 0; i < 3; ++i) pool->take();
    EXPECT_EQ(made, 3) << "the warm ones are handed out first";
}

TEST_F(ObjectPoolTest, ClearingDestroysTheIdleOnesAndLeavesTheHandedOutOnes) {
    auto pool = makePool();
    const engine::Ref<Pooled> out = pool->take();
    const engine::Ref<Pooled> idle = pool->take();
    pool->giveBack(*idle);
    // Destroying the pool is what clears it here.
    pool.reset();
    frames(1);
    EXPECT_FALSE(idle);
    EXPECT_TRUE(out) << "still in use where it was put";
}

TEST_F(ObjectPoolTest, SkipsIdleObjectsDestroyedFromOutside) {
    auto pool = makePool();
    Pooled* first = pool->take();
    pool->giveBack(*first);
    // The object goes while the pool still counts it as idle, so the next take must pass over it
    // and raise made from 1 to 2.
    engine.destroy(first->object());
    frames(1);
    Pooled* next = pool->take();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(made, 2) << "a new one instead of the destroyed one";
}

TEST_F(ObjectPoolTest, HandsOutNothingWhenNothingCanBeMade) {
    engine::ObjectPool<Pooled> pool({[]() -> Pooled* { return nullptr; }, {}, {}, {}}, {});
    EXPECT_EQ(pool.take(), nullptr);
    EXPECT_EQ(pool.prewarm(3), 0);
    EXPECT_EQ(pool.handedOutCount(), 0);
}

}  // namespace
