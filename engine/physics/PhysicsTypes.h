#pragma once
// Registers the physics component types for data files: RigidBody,
// BoxCollider, MeshCollider, WheelCollider and the WheelFrictionCurve struct.

namespace engine {

class TypeRegistry;

void registerPhysicsTypes(TypeRegistry& types);

}  // namespace engine
