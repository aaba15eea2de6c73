/*
 * Copies the main camera's rotation onto its own object, looking the camera up anew each frame so
 * a changed one is followed.
 */
#include "game/options/TX_TextToCameraRotation.h"

#include "engine/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"

void TX_TextToCameraRotation::onFrame() {
    if (const engine::Camera* camera = engine::Camera::main(engine()))
        transform().setRotation(camera->transform().rotation());
}

void TX_TextToCameraRotation::describe(engine::TypeBuilder<TX_TextToCameraRotation>&) {}
