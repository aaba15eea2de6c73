#pragma once
// A mesh on the CPU side: flat-shaded triangles with their normals, their
// indices grouped by material slot, and the box that bounds them. Positions
// are metres in the mesh's own frame (+x right, +y up, +z forward).

#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
};

// The indices of one material slot: indices[firstIndex, firstIndex + indexCount).
struct MeshSlotRange {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<MeshSlotRange> slots;  // slot i draws with the renderer's material i
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};

    bool empty() const { return indices.empty(); }
    Vec3 boundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
    Vec3 boundsHalfExtent() const { return (boundsMax - boundsMin) * 0.5f; }
};

}  // namespace engine
