/*
 * Takes over the vertex and index arrays, then builds a static Bullet triangle mesh that points
 * into them.
 */
#include "engine/physics/internal/ShapeHolder.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

namespace engine::physics_detail {

ShapeHolder::ShapeHolder(std::vector<btScalar> vertices, std::vector<int> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
    // Bullet copies neither array, so resizing them later would leave it dangling pointers; 6
    // indices make 2 triangles.
    mesh_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices_.size() / 3), vertices_.data(), static_cast<int>(3 * sizeof(btScalar)));
    // True asks for a quantized tree; without one GroundTriangles::cast returns false.
    shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}

}  // namespace engine::physics_detail
