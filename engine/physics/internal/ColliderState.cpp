#include "engine/physics/internal/ColliderState.h"

#include "engine/physics/Collider.h"

namespace engine::physics_detail {

ColliderState::~ColliderState() = default;

ColliderState& ColliderState::of(const Collider& collider) { return *collider.state_; }

}  // namespace engine::physics_detail
