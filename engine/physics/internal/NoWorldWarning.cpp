/*
 * A function-local flag lets the first caller's object reach the log; later calls return early,
 * whichever object they pass.
 */
#include "engine/physics/internal/NoWorldWarning.h"

#include "engine/Log.h"

namespace engine::physics_detail {

void warnNoPhysicsWorld(const SceneObject& object) {
    static bool warned = false;
    if (warned) return;
    warned = true;
    Log::warning("A physics component was enabled in an engine without a PhysicsWorld; it does nothing", &object);
}

}  // namespace engine::physics_detail
