// Collision and trigger callbacks: who hears them, when, and what they carry.

#include "PhysicsFixture.h"
#include "engine/modules/EngineModuleTypes.h"

#include <functional>

namespace enginetest {
namespace {

using engine::Vec3;

class CollisionTest : public PhysicsFixture {};

// One box sent against one static collider. The expectations are written from the box's side; the
// static side must report the same values negated.
struct ImpactCase {
    const char* name;
    Vec3 start;
    Vec3 velocity;
    // Also picks the side expected to be hit: the ground with gravity, the wall without.
    bool gravity;
    Vec3 expectedNormal;            // on the moving box, from the static one towards it
    Vec3 expectedRelativeVelocity;  // the static side's velocity minus the box's, at impact
};

TEST_F(CollisionTest, EnterCarriesTheImpactVelocityAndNormalsPointingApart) {
    const ImpactCase cases[] = {
        // Falls 4.5 m: sqrt(2 * 9.81 * 4.5) = 9.40 m/s.
        {"drop onto the ground", {0.0f, 5.0f, 0.0f}, Vec3(0.0f), true, {0, 1, 0}, {0.0f, 9.40f, 0.0f}},
        {"slide into a wall", {-5.0f, 1.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, false, {-1, 0, 0}, {-10.0f, 0.0f, 0.0f}},
    };
    for (const ImpactCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine, so no box or contact count carries over from the case
        // before.
        engine::Engine local;
        engine::registerEngineModuleTypes(local.types());
        local.install<engine::PhysicsWorld>(local);
        auto& ground = local.createObject("Ground");
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});
        // 1 m thick and centred at y = -0.5, so the top lies at y = 0.
        ground.addComponent<engine::BoxCollider>().size = {100.0f, 1.0f, 100.0f};
        auto& wall = local.createObject("Wall");
        wall.transform().setPosition({3.0f, 3.0f, 0.0f});
        // Spans x from 2.5 to 3.5. The sliding box has its front face at -4.5, so it travels 7 m
        // and hits after 0.7 s.
        wall.addComponent<engine::BoxCollider>().size = {1.0f, 5.0f, 5.0f};
        // The recorder goes on whichever static object this case hits, so in the slide case
        // groundHears listens on the wall.
        auto& groundHears = (c.gravity ? ground : wall).addComponent<ContactRecorder>();
        auto& box = local.createObject("Box");
        box.transform().setPosition(c.start);
        auto& rigid = box.addComponent<engine::RigidBody>();
        rigid.useGravity = c.gravity;
        rigid.setVelocity(c.velocity);
        box.addComponent<engine::BoxCollider>();
        auto& boxHears = box.addComponent<ContactRecorder>();

        // 1.5 s at 50 frames a second: the drop lands after about 0.96 s and the slide hits after
        // 0.7 s.
        local.runFrames(75, kFrameSeconds);

        ASSERT_EQ(boxHears.collisionEnters, 1);
        ASSERT_EQ(groundHears.collisionEnters, 1);
        const engine::Collision& hit = boxHears.firstEnter;
        EXPECT_EQ(hit.object, c.gravity ? &ground : &wall);
        EXPECT_EQ(hit.rigidBody, nullptr);
        // In the drop the ground's 0 minus the box's -9.40 gives +9.40. Gravity adds about 0.2 m/s
        // per step, so the speed depends on which step meets the ground; 0.3 covers that.
        EXPECT_NEAR(engine::distance(hit.relativeVelocity, c.expectedRelativeVelocity), 0.0f, 0.3f);
        // Without this, an empty contact list would let the loop below pass without checking
        // anything.
        ASSERT_GT(hit.contactCount, 0);
        for (const engine::ContactPoint& point : hit.contactPoints()) {
            // For unit normals a dot product above 0.99 means they agree to within about 8
            // degrees.
            EXPECT_GT(engine::dot(point.normal, c.expectedNormal), 0.99f);
            EXPECT_EQ(point.otherCollider, hit.collider);
        }
        const engine::Collision& felt = groundHears.firstEnter;
        EXPECT_EQ(felt.object, &box);
        EXPECT_EQ(felt.rigidBody, &rigid);
        EXPECT_GT(engine::dot(felt.contacts[0].normal, -c.expectedNormal), 0.99f);
        EXPECT_NEAR(engine::distance(felt.relativeVelocity, -c.expectedRelativeVelocity), 0.0f, 0.3f);
    }
}

TEST_F(CollisionTest, StaysWhileTouchingAndExitsWhenLiftedOff) {
    ground();
    // Centred at 0.5, the 1 m cube starts out resting on the ground, so the enter comes at once
    // and not after a fall.
    auto& box = dynamicBox("Box", {0.0f, 0.5f, 0.0f});
    auto& hears = box.addComponent<ContactRecorder>();
    frames(10);
    EXPECT_EQ(hears.collisionEnters, 1);
    // Of ten steps one goes to the enter, leaving nine stays at most; 8 allows for one late step.
    EXPECT_GE(hears.collisionStays, 8);
    EXPECT_EQ(hears.collisionExits, 0);
    // At 8 m/s the box needs about 1.6 s to come back down, so within these 10 frames it cannot
    // land and enter again.
    body(box).setVelocity({0.0f, 8.0f, 0.0f});
    frames(10);
    EXPECT_EQ(hears.collisionExits, 1);
    EXPECT_EQ(hears.collisionEnters, 1);
}

TEST_F(CollisionTest, ChildColliderContactsReachTheBodysObject) {
    ground();
    auto& car = engine.createObject("Car");
    car.transform().setPosition({0.0f, 2.0f, 0.0f});
    car.addComponent<engine::RigidBody>();
    // The recorder sits beside the body, while the only collider is on the child; the contact has
    // to be passed up to the car and still name the bumper as thisCollider.
    auto& hears = car.addComponent<ContactRecorder>();
    auto& child = engine.createObject("Bumper", &car);
    child.transform().setLocalPosition({0.0f, -0.5f, 0.0f});
    auto& bumper = child.addComponent<engine::BoxCollider>();
    seconds(1.5f);
    ASSERT_EQ(hears.collisionEnters, 1);
    EXPECT_EQ(hears.firstEnter.contacts[0].thisCollider, &bumper);
    EXPECT_EQ(hears.firstEnter.object->name(), "Ground");
}

TEST_F(CollisionTest, LayersThatDoNotCollidePassThrough) {
    engine.layers().setCollision(engine.layers().index("Ground"), engine.layers().index("Prop"), false);
    ground().setLayer(engine.layers().index("Ground"));
    auto& prop = dynamicBox("Prop", {0.0f, 1.0f, 0.0f});
    prop.setLayer(engine.layers().index("Prop"));
    // The control: it keeps its default layer and must still land, which shows that only the
    // Ground and Prop pair was switched off.
    auto& crate = dynamicBox("Crate", {3.0f, 1.0f, 0.0f});
    seconds(1.0f);
    // Free fall for 1 s covers about 4.9 m, taking the prop from y = 1 to near -3.9, well past the
    // ground.
    EXPECT_LT(prop.transform().position().y, -2.0f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.01f);
}

// --- Triggers -------------------------------------------------------------

class TriggerTest : public PhysicsFixture {
protected:
    // A 2 m trigger at the origin and a 1 m cube 4 m to its left, gliding
    // right at 4 m/s without gravity: inside from 0.625 s to 1.375 s.
    engine::SceneObject& trigger = staticBox("Trigger", Vec3(0.0f), Vec3(2.0f), true);
    // Members are initialised in the order declared, so each recorder must stay below the object
    // it is added to. glidingBox() can run here because the base fixture with its engine is
    // already built.
    ContactRecorder& triggerHears = trigger.addComponent<ContactRecorder>();
    engine::SceneObject& visitor = glidingBox();
    ContactRecorder& visitorHears = visitor.addComponent<ContactRecorder>();

    // The front face starts at x = -3.5 and meets the trigger's side at -1 after 2.5 m, or 0.625
    // s; the rear face clears +1 after 5.5 m, or 1.375 s. Each box made here is named "Visitor",
    // so a caller adding another renames it.
    engine::SceneObject& glidingBox() {
        auto& box = dynamicBox("Visitor", {-4.0f, 0.0f, 0.0f});
        body(box).useGravity = false;
        body(box).setVelocity({4.0f, 0.0f, 0.0f});
        return box;
    }
};

struct TriggerCase {
    const char* name;
    std::function<void(engine::Engine&, engine::SceneObject& visitor)> whileInside;  // at 1 s
    // Exits heard by the visitor itself: none once it is inactive, one when just its body is
    // switched off. Not checked when visitorGone is set.
    int visitorExits;
    bool visitorGone;
};

TEST_F(TriggerTest, VisitorPassingThroughHearsEnterStayExit) {
    seconds(3.0f);
    EXPECT_EQ(triggerHears.triggerEnters, 1);
    EXPECT_EQ(triggerHears.triggerExits, 1);
    // 0.75 s inside at one stay per step after the entry, give or take the edges.
    EXPECT_NEAR(triggerHears.triggerStays, 36, 3);
    EXPECT_EQ(triggerHears.lastTriggerOther, "Visitor");
    EXPECT_EQ(visitorHears.triggerEnters, 1);
    EXPECT_EQ(visitorHears.triggerExits, 1);
    EXPECT_EQ(visitorHears.lastTriggerOther, "Trigger");
    EXPECT_EQ(visitorHears.collisionEnters, 0);  // a trigger never pushes or collides
    EXPECT_NEAR(body(visitor).velocity().x, 4.0f, 1e-4f);
}

TEST_F(TriggerTest, LeavingTheWorldInsideEndsTheContactWithAnExit) {
    const TriggerCase cases[] = {
        {"deactivated", [](engine::Engine&, engine::SceneObject& v) { v.setActive(false); }, 0, false},
        {"destroyed", [](engine::Engine& e, engine::SceneObject& v) { e.destroy(v); }, 0, true},
        {"body disabled", [](engine::Engine&, engine::SceneObject& v) {
             // The visitor object stays active and keeps its collider, so it hears the exit too,
             // and the zone must not count a second enter afterwards.
             v.getComponent<engine::RigidBody>()->setEnabled(false);
         }, 1, false},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine local;
        engine::registerEngineModuleTypes(local.types());
        local.install<engine::PhysicsWorld>(local);
        auto& zone = local.createObject("Trigger");
        auto& box = zone.addComponent<engine::BoxCollider>();
        box.size = Vec3(2.0f);
        box.isTrigger = true;
        auto& zoneHears = zone.addComponent<ContactRecorder>();
        auto& v = local.createObject("Visitor");
        v.transform().setPosition({-4.0f, 0.0f, 0.0f});
        auto& rigid = v.addComponent<engine::RigidBody>();
        rigid.useGravity = false;
        rigid.setVelocity({4.0f, 0.0f, 0.0f});
        v.addComponent<engine::BoxCollider>();
        auto& vHears = v.addComponent<ContactRecorder>();
        // Tests false once the object is destroyed, so it can be asked safely where the reference
        // v no longer can.
        const engine::ObjectRef visitorRef(&v);

        // After 1 s at 4 m/s the visitor has moved from x = -4 to 0, the middle of the zone.
        local.runFrames(50, kFrameSeconds);
        ASSERT_EQ(zoneHears.triggerEnters, 1);
        c.whileInside(local, v);
        local.runFrames(100, kFrameSeconds);

        EXPECT_EQ(zoneHears.triggerExits, 1);
        EXPECT_EQ(zoneHears.triggerEnters, 1);
        EXPECT_EQ(static_cast<bool>(visitorRef), !c.visitorGone);
        // vHears lives on the visitor and dangles once that is destroyed, so it is read only while
        // the visitor exists.
        if (!c.visitorGone) {
            EXPECT_EQ(vHears.triggerExits, c.visitorExits);
        }
    }
}

TEST_F(TriggerTest, ATriggerCarriedByAMovingBodyReportsStaticGeometryItSweepsOver) {
    // Placed at y = 10, z = 6, away from the fixture's own trigger and visitor, which are in the
    // same world.
    auto& post = staticBox("Post", {0.0f, 10.0f, 6.0f}, Vec3(1.0f));
    auto& postHears = post.addComponent<ContactRecorder>();
    auto& carrier = engine.createObject("Carrier");
    carrier.transform().setPosition({-4.0f, 10.0f, 6.0f});
    auto& rigid = carrier.addComponent<engine::RigidBody>();
    rigid.isKinematic = true;
    auto& sensor = engine.createObject("Sensor", &carrier);
    auto& sensorBox = sensor.addComponent<engine::BoxCollider>();
    sensorBox.isTrigger = true;
    auto& sensorHears = sensor.addComponent<ContactRecorder>();
    for (int i = 0; i < 100; ++i) {
        // 0.08 m per frame is 4 m/s; 100 frames carry the sensor from x = -4 to 4, right across
        // the post at 0.
        carrier.transform().translate({0.08f, 0.0f, 0.0f});
        frames(1);
    }
    // The sensor has no body of its own; its collider attaches to the one on its parent.
    EXPECT_EQ(sensorBox.attachedRigidBody(), &rigid);
    EXPECT_EQ(sensorHears.triggerEnters, 1);
    EXPECT_EQ(sensorHears.triggerExits, 1);
    EXPECT_EQ(sensorHears.lastTriggerOther, "Post");
    EXPECT_EQ(postHears.triggerEnters, 1);
    // The trigger never reports the body it rides on.
    EXPECT_EQ(sensorHears.triggerStays, postHears.triggerStays);
}

// A handler that destroys what it touches must not disturb the other callbacks.
class DestroyOnEnter : public engine::Component {
public:
    int enters = 0;
    void onTriggerEnter(engine::Collider& other) override {
        ++enters;
        engine().destroy(other.object());
    }
};

TEST_F(TriggerTest, HandlersMayDestroyTheOtherSideDuringDelivery) {
    auto& second = glidingBox();
    // Both boxes are made at x = -4, so this one is moved back before the first step. It reaches
    // the trigger after 4.5 m, or 1.125 s, half a second behind the first and well within the 2 s
    // run.
    second.transform().setPosition({-6.0f, 0.0f, 0.0f});
    second.setName("Second");
    auto& destroyer = trigger.addComponent<DestroyOnEnter>();
    seconds(2.0f);
    EXPECT_EQ(destroyer.enters, 2);
    EXPECT_EQ(engine.findObject("Visitor"), nullptr);
    EXPECT_EQ(engine.findObject("Second"), nullptr);
    // The recorder on the same trigger must hear both enters, although the other handler destroys
    // each visitor during delivery.
    EXPECT_EQ(triggerHears.triggerEnters, 2);
}

}  // namespace
}  // namespace enginetest
