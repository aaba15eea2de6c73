#pragma once
// Owns one Bullet collision shape and whatever data it points into (a
// triangle mesh's vertex and index arrays).

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <memory>
#include <vector>

namespace engine::physics_detail {

class ShapeHolder {
public:
    explicit ShapeHolder(std::unique_ptr<btCollisionShape> shape) : shape_(std::move(shape)) {}
    ShapeHolder(std::vector<btScalar> vertices, std::vector<int> indices);  // a static triangle mesh

    btCollisionShape& shape() const { return *shape_; }

private:
    std::vector<btScalar> vertices_;  // x, y, z per vertex
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
    std::unique_ptr<btCollisionShape> shape_;  // last: destroyed before the data it reads
};

}  // namespace engine::physics_detail
