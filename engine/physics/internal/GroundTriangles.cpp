#include "engine/physics/internal/GroundTriangles.h"

#include "engine/physics/internal/Participant.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

namespace engine::physics_detail {
namespace {

// How far the kept box reaches past the ray on every side, in the mesh's
// units (metres): a car at 30 m/s walks the tree again every few steps, and
// a box of small triangles holds few enough that testing their boxes stays
// cheap.
constexpr float kKeptMargin = 2.0f;

// Bullet's ray-against-triangle test (btTriangleRaycastCallback, without
// back-face filtering, a flipped normal on a back face), step for step, on a
// triangle whose plane was worked out when it was kept.
void rayAgainstTriangle(const Triangle& t, const btVector3& from, const btVector3& to, float& fraction,
                        btVector3& normal, bool& hit) {
    btScalar fromSide = t.plane.dot(from);
    fromSide -= t.planeOffset;
    btScalar toSide = t.plane.dot(to);
    toSide -= t.planeOffset;
    if (fromSide * toSide >= btScalar(0.0)) return;  // both on one side
    const btScalar along = fromSide / (fromSide - toSide);
    if (!(along < fraction)) return;
    btVector3 point;
    point.setInterpolate3(from, to, along);
    const btVector3 toCorner0 = t.corners[0] - point;
    const btVector3 toCorner1 = t.corners[1] - point;
    // Inside every edge, within the tolerance (written so a NaN misses).
    if (!(btScalar(toCorner0.cross(toCorner1).dot(t.plane)) >= t.edgeTolerance)) return;
    const btVector3 toCorner2 = t.corners[2] - point;
    if (!(btScalar(toCorner1.cross(toCorner2).dot(t.plane)) >= t.edgeTolerance)) return;
    if (!(btScalar(toCorner2.cross(toCorner0).dot(t.plane)) >= t.edgeTolerance)) return;
    fraction = along;
    normal = fromSide <= btScalar(0.0) ? -t.unitNormal : t.unitNormal;
    hit = true;
}

int nodeCount(const QuantizedNodeArray& nodes) {
    if (nodes.size() == 0) return 0;
    return nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
}

// The leaves whose quantized boxes overlap the box, in node array order,
// skipping every subtree whose box does not overlap it.
void overlappingLeaves(const QuantizedNodeArray& nodes, const unsigned short boxMin[3],
                       const unsigned short boxMax[3], std::vector<int>& out) {
    out.clear();
    const int count = nodeCount(nodes);
    int i = 0;
    while (i < count) {
        const btQuantizedBvhNode& node = nodes[i];
        const bool overlap =
            testQuantizedAabbAgainstQuantizedAabb(boxMin, boxMax, node.m_quantizedAabbMin, node.m_quantizedAabbMax);
        if (node.isLeafNode()) {
            if (overlap) out.push_back(i);
            ++i;
        } else {
            i += overlap ? 1 : node.getEscapeIndex();
        }
    }
}

bool inside(const unsigned short innerMin[3], const unsigned short innerMax[3], const unsigned short outerMin[3],
            const unsigned short outerMax[3]) {
    for (int axis = 0; axis < 3; ++axis)
        if (innerMin[axis] < outerMin[axis] || innerMax[axis] > outerMax[axis]) return false;
    return true;
}

// The triangle of a leaf as the mesh's own ray test reads it: vertices last
// to first, scaled by the mesh's scaling. False for layouts other than float
// vertices with 32-bit, 16-bit or 8-bit indices.
bool readTriangle(const btStridingMeshInterface& mesh, int part, int index, Triangle& triangle) {
    const unsigned char* vertexBase = nullptr;
    const unsigned char* indexBase = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, faceCount = 0;
    PHY_ScalarType vertexType = PHY_FLOAT;
    PHY_ScalarType indexType = PHY_INTEGER;
    mesh.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, vertexStride, &indexBase, indexStride,
                                          faceCount, indexType, part);
    const bool readable = vertexType == PHY_FLOAT &&
                          (indexType == PHY_INTEGER || indexType == PHY_SHORT || indexType == PHY_UCHAR);
    if (readable) {
        const unsigned char* face = indexBase + index * indexStride;
        const btVector3& scaling = mesh.getScaling();
        for (int j = 2; j >= 0; --j) {
            const unsigned int vertex =
                indexType == PHY_SHORT     ? reinterpret_cast<const unsigned short*>(face)[j]
                : indexType == PHY_INTEGER ? reinterpret_cast<const unsigned int*>(face)[j]
                                           : face[j];
            const auto* v = reinterpret_cast<const float*>(vertexBase + vertex * vertexStride);
            triangle.corners[j] = btVector3(v[0] * scaling.getX(), v[1] * scaling.getY(), v[2] * scaling.getZ());
        }
        // What the triangle test works out from the corners before anything else.
        const btVector3 edge1 = triangle.corners[1] - triangle.corners[0];
        const btVector3 edge2 = triangle.corners[2] - triangle.corners[0];
        triangle.plane = edge1.cross(edge2);
        triangle.planeOffset = triangle.corners[0].dot(triangle.plane);
        triangle.edgeTolerance = triangle.plane.length2();
        triangle.edgeTolerance *= btScalar(-0.0001);
        triangle.unitNormal = triangle.plane;
        triangle.unitNormal.normalize();
    }
    mesh.unLockReadOnlyVertexBase(part);
    return readable;
}

}  // namespace

GroundTriangles::Leaves& GroundTriangles::leavesFor(const Participant& mesh, const btBvhTriangleMeshShape& shape,
                                                    btQuantizedBvh& bvh, const btVector3& rayMin, const btVector3& rayMax,
                                                    const unsigned short queryMin[3],
                                                    const unsigned short queryMax[3]) {
    int slot = -1;  // the slot that holds this mesh, if one does
    for (int i = 0; i < static_cast<int>(kept_.size()); ++i) {
        Leaves& leaves = kept_[static_cast<std::size_t>(i)];
        if (leaves.mesh != &mesh || leaves.entry != mesh.order || leaves.shape != &shape) continue;
        slot = i;
        if (inside(queryMin, queryMax, leaves.boxMin, leaves.boxMax)) {
            lastUsed_ = i;
            return leaves;
        }
    }
    // A new box for this mesh in its own slot, or in the slot used longer
    // ago: a wheel on the seam of two meshes keeps both.
    if (slot < 0) {
        slot = 1 - lastUsed_;
        kept_[static_cast<std::size_t>(slot)].leaves.clear();
    }
    lastUsed_ = slot;
    Leaves& leaves = kept_[static_cast<std::size_t>(slot)];
    const btVector3 margin(kKeptMargin, kKeptMargin, kKeptMargin);
    bvh.quantizeWithClamp(leaves.boxMin, rayMin - margin, 0);
    bvh.quantizeWithClamp(leaves.boxMax, rayMax + margin, 1);
    // The ray's own box, clamped to the tree as the ray's is, always fits.
    for (int axis = 0; axis < 3; ++axis) {
        leaves.boxMin[axis] = std::min(leaves.boxMin[axis], queryMin[axis]);
        leaves.boxMax[axis] = std::max(leaves.boxMax[axis], queryMax[axis]);
    }
    const QuantizedNodeArray& nodes = bvh.getQuantizedNodeArray();
    overlappingLeaves(nodes, leaves.boxMin, leaves.boxMax, nodeIndices_);
    // Both lists run in node order: a triangle kept in the old box is taken
    // over as it is, only the new ones are read from the mesh.
    fresh_.clear();
    leaves.readable = true;
    const btStridingMeshInterface& meshData = *shape.getMeshInterface();
    std::size_t old = 0;
    for (std::size_t i = 0; i < nodeIndices_.size() && leaves.readable; ++i) {
        const int node = nodeIndices_[i];
        while (old < leaves.leaves.size() && leaves.leaves[old].node < node) ++old;
        if (old < leaves.leaves.size() && leaves.leaves[old].node == node) {
            fresh_.push_back(leaves.leaves[old]);
            continue;
        }
        Leaf& leaf = fresh_.emplace_back();
        leaf.node = node;
        leaf.bounds[0] = bvh.unQuantize(nodes[node].m_quantizedAabbMin);
        leaf.bounds[1] = bvh.unQuantize(nodes[node].m_quantizedAabbMax);
        leaves.readable = readTriangle(meshData, nodes[node].getPartId(), nodes[node].getTriangleIndex(), leaf.triangle);
    }
    std::swap(leaves.leaves, fresh_);
    leaves.boxes.clear();
    for (const Leaf& leaf : leaves.leaves) {
        const btQuantizedBvhNode& node = nodes[leaf.node];
        QuantizedBox& box = leaves.boxes.emplace_back();
        std::copy(node.m_quantizedAabbMin, node.m_quantizedAabbMin + 3, box.min);
        std::copy(node.m_quantizedAabbMax, node.m_quantizedAabbMax + 3, box.max);
    }
    leaves.mesh = &mesh;
    leaves.entry = mesh.order;
    leaves.shape = &shape;
    return leaves;
}

RayDirection RayDirection::between(const btVector3& from, const btVector3& to) {
    RayDirection along;
    along.unit = to - from;
    along.unit.safeNormalize();
    for (int axis = 0; axis < 3; ++axis) {
        along.inverse[axis] =
            along.unit[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / along.unit[axis];
        along.sign[axis] = along.inverse[axis] < 0.0f;
    }
    return along;
}

bool GroundTriangles::cast(const Participant& mesh, const btBvhTriangleMeshShape& shape, const btVector3& from,
                           const btVector3& to, const RayDirection& along, float& fraction, btVector3& normal,
                           bool& hit) {
    hit = false;
    auto& meshShape = const_cast<btBvhTriangleMeshShape&>(shape);
    btOptimizedBvh* bvh = meshShape.getOptimizedBvh();
    if (bvh == nullptr || !bvh->isQuantized()) return false;

    // The tree walk's own set-up of the ray.
    const btScalar lambdaMax = along.unit.dot(to - from);
    btVector3 rayMin = from;
    btVector3 rayMax = from;
    rayMin.setMin(to);
    rayMax.setMax(to);
    unsigned short queryMin[3];
    unsigned short queryMax[3];
    bvh->quantizeWithClamp(queryMin, rayMin, 0);
    bvh->quantizeWithClamp(queryMax, rayMax, 1);

    Leaves& kept = leavesFor(mesh, shape, *bvh, rayMin, rayMax, queryMin, queryMax);
    if (!kept.readable) return false;
    for (std::size_t i = 0; i < kept.boxes.size(); ++i) {
        const QuantizedBox& box = kept.boxes[i];
        if (!testQuantizedAabbAgainstQuantizedAabb(queryMin, queryMax, box.min, box.max)) continue;
        const Leaf& leaf = kept.leaves[i];
        btScalar entry = 1.0f;
        if (!btRayAabb2(from, along.inverse, along.sign, leaf.bounds, entry, 0.0f, lambdaMax)) continue;
        rayAgainstTriangle(leaf.triangle, from, to, fraction, normal, hit);
    }
    return true;
}

}  // namespace engine::physics_detail
