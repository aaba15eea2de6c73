#pragma once
// Draws a mesh at its object's drawn pose (DrawnPose.h), one material per slot of the mesh (a
// mesh with fewer slots ignores the extra materials; missing ones draw with
// the default material). Disabling the component hides the mesh.
//
// The mesh is scaled by size and moved by center in the object's own frame
// before the object's pose applies, so a unit "Box" can show a box collider
// of any size without scaling the object (which would scale its collider).
// Mesh names: MeshLibrary.h.
//
// A mesh that liesOnSurface (a road marking, a line painted on the ground)
// sits a few millimetres above another surface; it is drawn pulled towards the
// eye in depth, so the surface beneath never shows through it however far
// away it is.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Material.h"

#include <string>
#include <vector>

namespace engine {

class MeshRenderer : public Component {
public:
    std::string mesh;                  // mesh asset name
    std::vector<Material> materials;   // by slot
    bool castShadows = true;
    bool liesOnSurface = false;
    Vec3 center{0.0f};                 // metres, in the object's frame
    Vec3 size{1.0f};                   // per-axis scale of the mesh

    // The material of a slot, growing the list with defaults when needed.
    Material& material(std::size_t slot = 0);

    // From the mesh's own frame to the world: the object's drawn pose
    // (DrawnPose.h) and scale after center and size.
    Mat4 meshToWorld() const;

    static void describe(TypeBuilder<MeshRenderer>& type) {
        type.field("mesh", &MeshRenderer::mesh)
            .field("materials", &MeshRenderer::materials)
            .field("castShadows", &MeshRenderer::castShadows)
            .field("liesOnSurface", &MeshRenderer::liesOnSurface)
            .field("center", &MeshRenderer::center)
            .field("size", &MeshRenderer::size);
    }
};

}  // namespace engine
