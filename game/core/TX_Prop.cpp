/*
 * Looks up the object's own rigid body once at start and puts it to sleep; without one, rigid
 * stays null.
 */
#include "game/core/TX_Prop.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/RigidBody.h"

void TX_Prop::onStart() {
    rigid = object().getComponent<engine::RigidBody>();
    if (!rigid) {
        engine::Log::warning("Prop \"" + object().name() + "\" has no rigid body to put to sleep");
        return;
    }
    rigid->sleep();
}
