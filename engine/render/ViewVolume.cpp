#include "engine/render/ViewVolume.h"

namespace engine {

ViewVolume::ViewVolume(const Mat4& viewProjection) {
    // A point p is inside when -w <= x, y, z <= w in clip space; each
    // inequality is a plane made of the matrix's rows.
    const Mat4 m = glm::transpose(viewProjection);
    const Vec4 rowX = m[0], rowY = m[1], rowZ = m[2], rowW = m[3];
    planes_ = {rowW + rowX, rowW - rowX, rowW + rowY, rowW - rowY, rowW + rowZ, rowW - rowZ};
    for (Vec4& plane : planes_) {
        const float length = glm::length(Vec3(plane));
        if (length > 0.0f) plane /= length;
    }
}

bool ViewVolume::intersectsSphere(Vec3 center, float radius) const {
    for (const Vec4& plane : planes_)
        if (glm::dot(Vec3(plane), center) + plane.w < -radius) return false;
    return true;
}

}  // namespace engine
