#pragma once
// Builds a mesh from simple solids, each placed by a pose in the mesh's frame
// and drawn with one material slot. Triangles wind clockwise seen from
// outside in the engine's left-handed frame (+x right, +y up, +z forward),
// so (b - a) x (c - a) is the outward normal; normals are flat, which suits
// the hard-edged look of the game's props.

#include "engine/Math.h"
#include "engine/render/MeshData.h"

#include <vector>

namespace engine {

struct SolidPose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class MeshBuilder {
public:
    // A box of the given size centred on the pose. topScale narrows the top
    // face in x and z (1, 1 is a plain box; less gives a cabin or a barrier).
    void addBox(int slot, const SolidPose& pose, Vec3 size, Vec2 topScale = {1.0f, 1.0f});
    // A cylinder along the pose's +y, centred on it; a different top radius
    // gives a cone or a frustum. segments: 3..64 around.
    void addCylinder(int slot, const SolidPose& pose, float radius, float topRadius, float height, int segments);
    // A sphere of rings x segments facets (rings 2..32, segments 3..64).
    void addSphere(int slot, const SolidPose& pose, float radius, int rings, int segments);

    // The mesh with the slots' indices in slot order. The builder is left empty.
    MeshData build();

private:
    void addTriangle(int slot, Vec3 a, Vec3 b, Vec3 c);
    void addQuad(int slot, Vec3 a, Vec3 b, Vec3 c, Vec3 d);  // wound like addTriangle

    std::vector<MeshVertex> vertices_;
    std::vector<std::vector<std::uint32_t>> slotIndices_;
};

}  // namespace engine
