#include "engine/DrawnPose.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// The nearest transform at or above this one that carries step poses.
const Transform* nearestSimulated(const Transform& transform) {
    for (const Transform* t = &transform; t != nullptr;
         t = t->parent() != nullptr ? &t->parent()->transform() : nullptr)
        if (t->stepPoses() != nullptr) return t;
    return nullptr;
}

// The simulated body's blended pose, or false when it is drawn where its
// transform is: placed by game code since the last step (snap), or not moved
// by the step at all.
bool blendedPose(const Transform& body, Pose& blended) {
    const StepPoses& poses = *body.stepPoses();
    if (poses.start.position == poses.end.position && poses.start.rotation == poses.end.rotation) return false;
    if (body.position() != poses.end.position || body.rotation() != poses.end.rotation) return false;
    const float alpha = body.object().engine().time().interpolationAlpha();
    blended = {lerpUnclamped(poses.start.position, poses.end.position, alpha),
               slerp(poses.start.rotation, poses.end.rotation, alpha)};
    return true;
}

}  // namespace

Pose drawnPose(const Transform& transform) {
    const Transform* body = nearestSimulated(transform);
    Pose blended;
    if (body == nullptr || !blendedPose(*body, blended)) return {transform.position(), transform.rotation()};
    if (body == &transform) return blended;
    // Carried by the body: the same rigid motion that takes the body from its
    // physics pose to its drawn pose.
    const Pose& end = body->stepPoses()->end;
    const Quat turn = blended.rotation * glm::inverse(end.rotation);
    return {blended.position + turn * (transform.position() - end.position),
            glm::normalize(turn * transform.rotation())};
}

Mat4 drawnLocalToWorld(const Transform& transform) {
    const Transform* body = nearestSimulated(transform);
    Pose blended;
    if (body == nullptr || !blendedPose(*body, blended)) return transform.localToWorldMatrix();
    const Pose& end = body->stepPoses()->end;
    const Quat turn = blended.rotation * glm::inverse(end.rotation);
    const Mat4 bodyShift =
        glm::translate(Mat4(1.0f), blended.position) * glm::mat4_cast(turn) * glm::translate(Mat4(1.0f), -end.position);
    return bodyShift * transform.localToWorldMatrix();
}

}  // namespace engine
