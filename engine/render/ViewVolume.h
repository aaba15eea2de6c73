#pragma once
// The space a projection sees, as six planes taken from its view-projection
// matrix: left, right, bottom, top, near and far. For a camera the far plane
// lies at its farClip distance, so testing against the volume is what makes
// the draw distance cull.

#include "engine/Math.h"

#include <array>

namespace engine {

class ViewVolume {
public:
    explicit ViewVolume(const Mat4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool intersectsSphere(Vec3 center, float radius) const;

private:
    std::array<Vec4, 6> planes_;  // xyz: inward normal (unit), w: offset
};

}  // namespace engine
