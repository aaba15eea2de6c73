#pragma once
// A driving line authored in a scene: the children of this object, in child
// order, are the points; the path loops from the last point back to the first.
// Points are read from the children's world positions each time they are asked
// for, so moving a child in the scene moves the line.

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstddef>

namespace vehicle {

class WaypointPath : public engine::Component {
public:
    std::size_t pointCount() const;
    // World position of point index modulo pointCount(); the path's own
    // position when it has no points.
    engine::Vec3 point(std::size_t index) const;
    // The point nearest to a world position (0 when there are none).
    std::size_t nearestPoint(engine::Vec3 position) const;
};

}  // namespace vehicle
