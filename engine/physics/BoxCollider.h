#pragma once
// A box-shaped collider: size is the full edge lengths in the object's own
// frame (scaled by its world scale), center its offset.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};  // metres, full edge lengths

    static void describe(TypeBuilder<BoxCollider>& type);

protected:
    std::unique_ptr<physics_detail::ShapeHolder> createShape(Vec3 worldScale) const override;
};

}  // namespace engine
