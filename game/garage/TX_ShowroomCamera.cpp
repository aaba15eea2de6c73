/*
 * Turns two angles, a yaw and a pitch, into a camera pose around a target. OnDrag and
 * TX_ModHandler's setters change only the angles. onLateFrame then limits the pitch and moves the
 * transform, so changes made earlier in a frame share one pose update.
 */
#include "game/garage/TX_ShowroomCamera.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/PointerHandler.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

// At the default dragSpeed of 10 a pixel is worth 0.2 degrees, so 100 pixels across add 20 degrees
// of yaw. The vertical part is subtracted, and may leave the pitch range until onLateFrame clamps
// it.
void TX_ShowroomCamera::OnDrag(const engine::PointerEvent& pointer) {
    orbitX += pointer.delta.x * dragSpeed * kDragDegreesPerPixel;
    orbitY -= pointer.delta.y * dragSpeed * kDragDegreesPerPixel;
}

// With the default 5..35 range, 370 wraps to 10 and stays 10, while -370 wraps to -10 and is
// raised to 5.
float TX_ShowroomCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void TX_ShowroomCamera::onLateFrame() {
    const engine::SceneObject* circled = target.get();
    if (circled == nullptr) {
        engine::Log::warning("Camera target not found!", &object());
        // Switching itself off keeps the warning from repeating every frame.
        setEnabled(false);
        return;
    }
    if (orbitingNow) orbitX += engine().time().deltaTime() * orbitSpeed;
    orbitY = ClampAngle(orbitY, minY, maxY);

    const engine::Quat goalRotation = engine::fromEuler(engine::Vec3(orbitY, orbitX, 0.0f));
    // With both angles at 0 and the default distance, the camera sits 8 metres from the target
    // along negative z.
    const engine::Vec3 goalPosition = circled->transform().position() + goalRotation * engine::Vec3(0.0f, 0.0f, -distance);
    engine::Transform& pose = transform();
    if (!smooth) {
        pose.setRotation(goalRotation);
        pose.setPosition(goalPosition);
        return;
    }
    // At 60 frames per second this covers about a sixth of the remaining gap per frame. The clamp
    // matters for frames longer than 0.1 s, which would otherwise overshoot the goal.
    const float ease = std::clamp(kEasePerSecond * engine().time().unscaledDeltaTime(), 0.0f, 1.0f);
    pose.setRotation(glm::slerp(pose.rotation(), goalRotation, ease));
    pose.setPosition(glm::mix(pose.position(), goalPosition, ease));
}

void TX_ShowroomCamera::describe(engine::TypeBuilder<TX_ShowroomCamera>& type) {
    type.field("target", &TX_ShowroomCamera::target)
        .field("distance", &TX_ShowroomCamera::distance)
        .field("orbitingNow", &TX_ShowroomCamera::orbitingNow)
        .field("orbitSpeed", &TX_ShowroomCamera::orbitSpeed)
        .field("smooth", &TX_ShowroomCamera::smooth)
        .field("minY", &TX_ShowroomCamera::minY)
        .field("maxY", &TX_ShowroomCamera::maxY)
        .field("dragSpeed", &TX_ShowroomCamera::dragSpeed)
        .field("orbitX", &TX_ShowroomCamera::orbitX)
        .field("orbitY", &TX_ShowroomCamera::orbitY);
}
