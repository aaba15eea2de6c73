/*
 * Hands each drag event on unchanged to a camera looked up once at creation; one that appears
 * later is not picked up.
 */
#include "game/options/TX_UIMobileDrag.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "game/garage/TX_ShowroomCamera.h"

void TX_UIMobileDrag::onCreate() {
    showroomCamera = engine().findComponent<TX_ShowroomCamera>();
    if (!showroomCamera)
        engine::Log::warning("TX_UIMobileDrag: no TX_ShowroomCamera in the scene; drags turn nothing", &object());
}

void TX_UIMobileDrag::onDrag(const engine::PointerEvent& event) {
    // Without a camera the drag has no effect.
    if (TX_ShowroomCamera* camera = showroomCamera.get()) camera->OnDrag(event);
}

void TX_UIMobileDrag::describe(engine::TypeBuilder<TX_UIMobileDrag>&) {}
