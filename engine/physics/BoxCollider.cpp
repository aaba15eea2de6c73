#include "engine/physics/BoxCollider.h"

#include "engine/Log.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderFields.h"
#include "engine/physics/internal/ShapeHolder.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace engine {

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
    physics_detail::describeColliderFields(type);
    type.field("size", &BoxCollider::size);
}

std::unique_ptr<physics_detail::ShapeHolder> BoxCollider::createShape(Vec3 worldScale) const {
    // A box of zero thickness cannot collide; Bullet's collision margin is
    // kept inside the box and at most half its thinnest side.
    constexpr float kThinnest = 0.001f;
    Vec3 half = glm::abs(size) * worldScale * 0.5f;
    if (half.x < kThinnest || half.y < kThinnest || half.z < kThinnest) {
        Log::warning("A box collider thinner than 2 mm is thickened to 2 mm", &object());
        half = glm::max(half, Vec3(kThinnest));
    }
    auto box = std::make_unique<btBoxShape>(physics_detail::toBullet(half));
    box->setMargin(std::min({0.04f, half.x, half.y, half.z}));
    return std::make_unique<physics_detail::ShapeHolder>(std::move(box));
}

}  // namespace engine
