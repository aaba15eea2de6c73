#include "engine/render/ShadowFrustum.h"

#include "engine/Units.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

ShadowSphere ShadowFrustum::fitView(Vec3 eye, Vec3 viewForward, float fieldOfViewDegrees, float aspect,
                                    float nearClip, float farClip) {
    const float nearDistance = std::max(nearClip, 0.0f);
    const float farDistance = std::max(std::min(kDistance, farClip), nearDistance + 0.01f);
    const float tanHalf = std::tan(0.5f * clamp(fieldOfViewDegrees, 1.0f, 179.0f) * kDegToRad);
    // A corner of the view at distance d lies k * d off its axis.
    const float kSquared = tanHalf * tanHalf * (1.0f + std::max(aspect, 0.01f) * std::max(aspect, 0.01f));
    // The centre on the axis equally far from the near and the far corners,
    // or the far plane's centre when that point lies beyond it (wide lenses).
    const float along = std::min(0.5f * (farDistance + nearDistance) * (1.0f + kSquared), farDistance);
    const float toFar = farDistance - along;
    const float radius = std::sqrt(toFar * toFar + kSquared * farDistance * farDistance);
    return {eye + normalized(viewForward) * along, std::ceil(radius)};
}

Mat4 ShadowFrustum::viewProjection(Vec3 sunDirection, const ShadowSphere& sphere, int mapSize) {
    // Like a camera: the sun looks along its direction, and z is mirrored
    // into the projection's convention, so faces keep their winding.
    const Mat4 rotation = glm::mat4_cast(lookRotation(sunDirection));
    const Mat4 view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::transpose(rotation);
    const float halfExtent = sphere.radius;
    Vec3 centre = Vec3(view * Vec4(sphere.centre, 1.0f));
    const float texel = 2.0f * halfExtent / static_cast<float>(std::max(mapSize, 1));
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    const Mat4 projection = glm::ortho(-halfExtent, halfExtent, -halfExtent, halfExtent, -kDepthRange, kDepthRange);
    return projection * glm::translate(Mat4(1.0f), -centre) * view;
}

}  // namespace engine
