#pragma once
// Static ground and track geometry as a triangle mesh: vertices in the
// object's own frame and three vertex indices per triangle. Meant for static
// geometry (no body, not a trigger); on a body or as a trigger it is refused
// with a log line and collides as nothing. Indices outside the vertex list,
// or a count that is not a multiple of three, are logged and the bad
// triangles left out.

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> indices;

    static void describe(TypeBuilder<MeshCollider>& type);

    bool isStaticOnly() const override { return true; }

protected:
    std::unique_ptr<physics_detail::ShapeHolder> createShape(Vec3 worldScale) const override;
};

}  // namespace engine
