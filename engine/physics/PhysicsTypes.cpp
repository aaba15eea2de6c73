/*
 * Ties each physics component class, and the friction curve struct, to the name the registry knows
 * it by. The abstract Collider base is not registered itself.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

void registerPhysicsTypes(TypeRegistry& types) {
    types.addStruct<WheelFrictionCurve>("WheelFrictionCurve");
    types.addComponent<RigidBody>("RigidBody");
    types.addComponent<BoxCollider>("BoxCollider");
    types.addComponent<MeshCollider>("MeshCollider");
    types.addComponent<WheelCollider>("WheelCollider");
}

}  // namespace engine
