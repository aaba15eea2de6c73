/*
 * Sends the root object of an entering collider to the race's spawn point if that root is tagged
 * Player, so contact by a child collider moves the whole car.
 */
#include "game/core/TX_CheckOutOfBounds.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/TX_GameplayManager.h"

void TX_CheckOutOfBounds::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject* root = other.object().transform().root();
    if (root == nullptr || !root->compareTag("Player") || !reposition) return;

    const TX_GameplayManager* race = TX_GameplayManager::Instance();
    engine::SceneObject* spawnPoint = race != nullptr ? race->spawnPoint.get() : nullptr;
    if (spawnPoint == nullptr) {
        engine::Log::warning("Out of bounds, but no race spawn point to put the car back at");
        return;
    }
    // Without this the body would keep its speed and spin after the move; a root with no RigidBody
    // is just moved.
    if (auto* body = root->getComponent<engine::RigidBody>()) {
        body->setVelocity(engine::Vec3(0.0f));
        body->setAngularVelocity(engine::Vec3(0.0f));
    }
    root->transform().setPositionAndRotation(spawnPoint->transform().position(), spawnPoint->transform().rotation());
}
