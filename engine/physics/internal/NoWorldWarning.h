#pragma once
// The one warning a physics component gives when its engine has no
// PhysicsWorld: once per process, so a scene full of colliders says it once.

namespace engine {
class SceneObject;
}

namespace engine::physics_detail {

void warnNoPhysicsWorld(const SceneObject& object);

}  // namespace engine::physics_detail
