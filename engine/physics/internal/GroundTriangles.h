#pragma once
// The triangles of a static mesh near one wheel's ground ray, kept from step
// to step so that the ray tests them without walking the mesh's tree.
//
// Bullet's ray against a triangle mesh walks the mesh's quantized tree and
// tests every leaf whose box overlaps the ray's box, then whose bounds the
// ray crosses, in the order of the tree's node array. Here the walk is done
// once for a box around the ray (a margin wider on every side) and its
// leaves are kept; while the ray's quantized box stays inside that box, the
// kept leaves are all the walk could reach, and the same two tests and the
// same triangle test (the same arithmetic, its per-triangle part done once)
// run on them in the same order: the same hit, bit for bit. A ray that leaves the box walks the tree again for a new box.

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

struct Participant;

// A kept triangle: its corners and what the ray test derives from them alone.
struct Triangle {
    btVector3 corners[3];
    btVector3 plane{0, 0, 0};  // (corner1 - corner0) x (corner2 - corner0), not unit length
    btScalar planeOffset = 0;  // corner0 . plane
    btScalar edgeTolerance = 0;  // how far outside an edge still hits, scaled as the test scales it
    btVector3 unitNormal{0, 0, 0};
};

// What the tree walk works out from a ray's two ends for its box tests.
struct RayDirection {
    btVector3 unit{1, 0, 0};  // to - from, made unit length (x for a ray too short to have one)
    btVector3 inverse{1, 0, 0};  // 1 / unit per axis, BT_LARGE_FLOAT where unit is 0
    unsigned int sign[3] = {0, 0, 0};  // inverse < 0 per axis

    static RayDirection between(const btVector3& from, const btVector3& to);
};

class GroundTriangles {
public:
    // The closest hit closer than `fraction` of the ray from `from` to `to`,
    // both in the mesh's own frame, `along` being RayDirection::between them
    // (a caller that holds it already passes it on): on a hit sets hit,
    // lowers fraction and sets the normal (in the mesh's frame, as Bullet's
    // triangle test gives it). False when the mesh's tree or layout is not
    // one this reads (the caller then asks Bullet), with fraction untouched.
    bool cast(const Participant& mesh, const btBvhTriangleMeshShape& shape, const btVector3& from,
              const btVector3& to, const RayDirection& along, float& fraction, btVector3& normal, bool& hit);

private:
    struct Leaf {
        int node = 0;          // index in the tree's node array
        btVector3 bounds[2];   // the node's box, unquantized as the tree walk does it
        Triangle triangle;     // as the mesh's ray test reads it from the mesh
    };

    // A leaf's quantized box, copied from the tree's node: the test every
    // kept leaf goes through each ray, read from a compact array of them.
    struct QuantizedBox {
        unsigned short min[3];
        unsigned short max[3];
    };

    struct Leaves {
        const Participant* mesh = nullptr;
        // The mesh's entry into the world, unique in it: a rebuilt shape, or
        // another mesh made where a destroyed one was, is a new entry.
        std::uint64_t entry = 0;
        const btBvhTriangleMeshShape* shape = nullptr;
        unsigned short boxMin[3] = {0, 0, 0};
        unsigned short boxMax[3] = {0, 0, 0};
        std::vector<Leaf> leaves;  // in node array order
        std::vector<QuantizedBox> boxes;  // leaves[i]'s node box in boxes[i]
        bool readable = true;      // the mesh's layout is one readTriangle reads
    };

    Leaves& leavesFor(const Participant& mesh, const btBvhTriangleMeshShape& shape, btQuantizedBvh& bvh,
                      const btVector3& rayMin, const btVector3& rayMax, const unsigned short queryMin[3], const unsigned short queryMax[3]);

    std::array<Leaves, 2> kept_;  // a wheel on the seam of two meshes keeps both
    int lastUsed_ = 0;            // the slot the last ray used
    // leavesFor's scratch, their capacity kept.
    std::vector<int> nodeIndices_;
    std::vector<Leaf> fresh_;
};

}  // namespace engine::physics_detail
