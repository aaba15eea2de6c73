#pragma once
// Draws a mesh at its object's pose, one material per slot of the mesh (a
// mesh with fewer slots ignores the extra materials; missing ones draw with
// the default material). Disabling the component hides the mesh.

#include "engine/Component.h"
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

    // The material of a slot, growing the list with defaults when needed.
    Material& material(std::size_t slot = 0);

    static void describe(TypeBuilder<MeshRenderer>& type) {
        type.field("mesh", &MeshRenderer::mesh)
            .field("materials", &MeshRenderer::materials)
            .field("castShadows", &MeshRenderer::castShadows);
    }
};

}  // namespace engine
