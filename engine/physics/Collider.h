#pragma once
// The base of the shape components. A solid collider on an object that has a
// RigidBody, or on a descendant of one with no RigidBody of its own in
// between, becomes part of that body (its nearest ancestor body): a child
// shape placed relative to the body. Any other solid collider is static
// geometry. A trigger (isTrigger) never pushes anything; it reports overlaps
// through onTriggerEnter / Stay / Exit and moves with its object.
//
// Shape values (size, centre, trigger flag, mesh) are read when the collider
// is enabled, when refresh() is called, and otherwise not again; so is the
// body it belongs to (reparent, then refresh). A static collider's or a
// trigger's placement is followed every physics step. A child shape merged
// into a body collides by the body's layer; ray casts test its own layer.
// Friction and bounciness of a body are its first merged collider's; Bullet
// multiplies the two sides' values at a contact.

#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>

namespace engine {

class PhysicsWorld;
class RigidBody;
template <class T>
class TypeBuilder;
namespace physics_detail {
class ColliderState;
class ShapeHolder;
}  // namespace physics_detail

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0.0f};         // shape offset in the object's own frame, metres
    float friction = 0.6f;     // Coulomb coefficient against other colliders
    float bounciness = 0.0f;   // 0 = no bounce, 1 = elastic

    // The body this collider is part of or rides on; null for static
    // geometry and while disabled.
    RigidBody* attachedRigidBody() const;

    // Rebuilds the shape from the current field values before the next step.
    void refresh();

    // Shapes that can only be static geometry, never part of a body.
    virtual bool isStaticOnly() const { return false; }

    void onEnable() override;
    void onDisable() override;

protected:
    // The Bullet shape for the current field values, scaled by the object's
    // world scale. Defined next to each concrete collider.
    virtual std::unique_ptr<physics_detail::ShapeHolder> createShape(Vec3 worldScale) const = 0;

private:
    friend class PhysicsWorld;
    friend class physics_detail::ColliderState;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<physics_detail::ColliderState> state_;
};

}  // namespace engine
