/*
 * Turns the vertex and index lists into a scaled triangle mesh for Bullet, dropping triangles it
 * cannot use. A null result means no shape, and PhysicsWorld then leaves the collider unplaced
 * until a refresh or re-enable builds it again.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/Log.h"
#include "engine/physics/internal/ColliderFields.h"
#include "engine/physics/internal/ShapeHolder.h"

namespace engine {

void MeshCollider::describe(TypeBuilder<MeshCollider>& type) {
    physics_detail::describeColliderFields(type);
    type.field("vertices", &MeshCollider::vertices).field("indices", &MeshCollider::indices);
}

std::unique_ptr<physics_detail::ShapeHolder> MeshCollider::createShape(Vec3 worldScale) const {
    if (isTrigger) {
        Log::error("A mesh collider cannot be a trigger; it collides as nothing", &object());
        return nullptr;
    }
    if (indices.size() % 3 != 0)
        Log::error("Mesh collider: " + std::to_string(indices.size()) +
                       " indices are not whole triangles; the last partial triangle is left out",
                   &object());
    const int vertexCount = static_cast<int>(vertices.size());
    std::vector<int> kept;
    kept.reserve(indices.size());
    int badTriangles = 0;
    // Testing i + 2 rather than subtracting from the unsigned size keeps an empty list from
    // wrapping around. With 7 indices the loop runs at 0 and 3, and the seventh index is left out.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const auto valid = [vertexCount](int index) { return index >= 0 && index < vertexCount; };
        if (!valid(a) || !valid(b) || !valid(c)) {
            ++badTriangles;
            continue;
        }
        kept.insert(kept.end(), {a, b, c});
    }
    if (badTriangles > 0)
        Log::error("Mesh collider: " + std::to_string(badTriangles) +
                       " triangles name vertices outside the list and are left out",
                   &object());
    if (kept.empty()) {
        Log::error("Mesh collider has no triangles; it collides as nothing", &object());
        return nullptr;
    }
    std::vector<btScalar> scaled;
    // Every vertex is copied, even those no kept triangle uses, because the kept indices still
    // count positions in the full list.
    scaled.reserve(vertices.size() * 3);
    for (Vec3 v : vertices) {
        const Vec3 s = v * worldScale;
        scaled.insert(scaled.end(), {s.x, s.y, s.z});
    }
    return std::make_unique<physics_detail::ShapeHolder>(std::move(scaled), std::move(kept));
}

}  // namespace engine
