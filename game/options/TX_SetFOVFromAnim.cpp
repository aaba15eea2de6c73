/*
 * Copies the field of view of the camera on this object to the target camera every frame, as long
 * as the target sits within this object's hierarchy.
 */
#include "game/options/TX_SetFOVFromAnim.h"

#include "engine/Engine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"

void TX_SetFOVFromAnim::onEnable() { animCamera = object().getComponent<engine::Camera>(); }

// Starts at the candidate itself, so a camera on the rig object also counts as inside.
bool TX_SetFOVFromAnim::insideRig(const engine::SceneObject& candidate) const {
    for (const engine::SceneObject* o = &candidate; o != nullptr; o = o->transform().parent())
        if (o == &object()) return true;
    return false;
}

void TX_SetFOVFromAnim::onFrame() {
    const engine::Camera* source = animCamera.get();
    engine::Camera* target = targetCamera.get();
    // Checked every frame, so a target moved out of the rig is no longer written to from then on.
    if (source == nullptr || target == nullptr || !insideRig(target->object())) return;
    target->fieldOfView = source->fieldOfView;
}

void TX_SetFOVFromAnim::describe(engine::TypeBuilder<TX_SetFOVFromAnim>& type) {
    type.field("targetCamera", &TX_SetFOVFromAnim::targetCamera);
}
