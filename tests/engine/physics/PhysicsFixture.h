#pragma once
// An engine with a physics world, stepped one physics step per frame, plus
// builders for the objects the physics tests use and a component that
// records the contact callbacks it receives.

#include "EngineFixture.h"

#include "engine/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <memory>
#include <string>
#include <vector>

namespace enginetest {

class ContactRecorder : public engine::Component {
public:
    int collisionEnters = 0, collisionStays = 0, collisionExits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    engine::Collision firstEnter;
    std::string lastTriggerOther;  // name of the other collider's object

    void onCollisionEnter(const engine::Collision& c) override {
        if (collisionEnters++ == 0) firstEnter = c;
    }
    void onCollisionStay(const engine::Collision&) override { ++collisionStays; }
    void onCollisionExit(const engine::Collision&) override { ++collisionExits; }
    void onTriggerEnter(engine::Collider& other) override {
        ++triggerEnters;
        lastTriggerOther = other.object().name();
    }
    void onTriggerStay(engine::Collider&) override { ++triggerStays; }
    void onTriggerExit(engine::Collider& other) override {
        ++triggerExits;
        lastTriggerOther = other.object().name();
    }
};

class PhysicsFixture : public EngineFixture {
protected:
    engine::PhysicsWorld& world = engine.install<engine::PhysicsWorld>(engine);

    // Static ground whose top face is at y = 0.
    engine::SceneObject& ground(float top = 0.0f) {
        auto& object = engine.createObject("Ground");
        object.transform().setPosition({0.0f, top - 0.5f, 0.0f});
        object.addComponent<engine::BoxCollider>().size = {400.0f, 1.0f, 400.0f};
        return object;
    }

    engine::SceneObject& staticBox(std::string name, engine::Vec3 position, engine::Vec3 size, bool trigger = false) {
        auto& object = engine.createObject(std::move(name));
        object.transform().setPosition(position);
        auto& box = object.addComponent<engine::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return object;
    }

    // A dynamic 1 m cube (unless sized otherwise) of the given mass.
    engine::SceneObject& dynamicBox(std::string name, engine::Vec3 position, float mass = 1.0f,
                                    engine::Vec3 size = engine::Vec3(1.0f)) {
        auto& object = engine.createObject(std::move(name));
        object.transform().setPosition(position);
        object.addComponent<engine::RigidBody>().mass = mass;
        object.addComponent<engine::BoxCollider>().size = size;
        return object;
    }

    static engine::RigidBody& body(engine::SceneObject& object) { return *object.getComponent<engine::RigidBody>(); }
};

}  // namespace enginetest
