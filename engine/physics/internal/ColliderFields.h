#pragma once
// The data-file fields every collider shares, for the concrete colliders'
// describe().

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace engine::physics_detail {

template <class T>
void describeColliderFields(TypeBuilder<T>& type) {
    type.field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("friction", &Collider::friction)
        .field("bounciness", &Collider::bounciness);
}

}  // namespace engine::physics_detail
