/*
 * Finds the main camera and builds the matrices that take world points to screen pixels. The view
 * and projection matrices are combined in screenProjection with the eye's drawn pose and the
 * screen size, and project then maps points through that bundle.
 */
#include "engine/render/Camera.h"

#include "engine/DrawnPose.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

Camera* Camera::main(const Engine& engine) {
    for (Camera* camera : engine.findComponents<Camera>())
        if (camera->enabled() && camera->object().compareTag(kMainCameraTag)) return camera;
    return nullptr;
}

Vec2 Camera::pixelSize() const { return object().engine().screen().size(); }

float Camera::aspect() const {
    const Vec2 size = pixelSize();
    return size.x / size.y;
}

Mat4 Camera::viewMatrix() const {
    // Our camera looks along +z; the projection below expects the eye to look
    // along -z, so the view mirrors z after undoing the camera's pose.
    const Pose eye = drawnPose(object().transform());
    const Mat4 worldFromCamera = glm::translate(Mat4(1.0f), eye.position) * glm::mat4_cast(eye.rotation);
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(worldFromCamera);
}

Mat4 Camera::projectionMatrix() const {
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    // The clamps keep the depth range from being empty: with both clips at 0, near becomes 0.001
    // and far 0.002.
    const float nearDistance = std::max(nearClip, 0.001f);
    const float farDistance = std::max(farClip, nearDistance + 0.001f);
    return glm::perspective(glm::radians(fov), aspect(), nearDistance, farDistance);
}

ScreenProjection Camera::screenProjection() const {
    const Pose eye = drawnPose(object().transform());
    return {projectionMatrix() * viewMatrix(), eye.position, engine::forward(eye.rotation), pixelSize()};
}

Vec3 ScreenProjection::project(Vec3 world) const {
    // Signed distance along the view direction, returned as z. It is negative behind the eye,
    // where x and y come out mirrored, so check it before using them.
    const float ahead = glm::dot(world - eye, forward);
    const Vec4 clip = viewProjection * Vec4(world, 1.0f);
    // A point level with the eye has w of 0, which must not divide.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const Vec2 ndc(clip.x / w, clip.y / w);
    // Maps -1..1 to 0..size: on a 1920 pixel width, 0.5 lands at 1440.
    return {(ndc.x * 0.5f + 0.5f) * pixelSize.x, (ndc.y * 0.5f + 0.5f) * pixelSize.y, ahead};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return screenProjection().project(world); }

}  // namespace engine
