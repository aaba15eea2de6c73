/*
 * Reads a looping line of points from an object's children, with nearestPoint() measuring against
 * the positions that point() returns.
 */
#include "vehicle/WaypointPath.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"

#include <limits>

namespace vehicle {

std::size_t WaypointPath::pointCount() const { return transform().childCount(); }

engine::Vec3 WaypointPath::point(std::size_t index) const {
    const std::size_t count = pointCount();
    // Must come before the modulo, which would otherwise divide by zero.
    if (count == 0) return transform().position();
    // With five points, index 7 wraps to child 2.
    return transform().child(index % count)->transform().position();
}

std::size_t WaypointPath::nearestPoint(engine::Vec3 position) const {
    std::size_t nearest = 0;
    float nearestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < pointCount(); ++i) {
        const float d = engine::sqrMagnitude(point(i) - position);
        // The strict comparison keeps the lowest index among equally near points.
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = i;
        }
    }
    return nearest;
}

}  // namespace vehicle
