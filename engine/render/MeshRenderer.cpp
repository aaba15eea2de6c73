#include "engine/render/MeshRenderer.h"

namespace engine {

Material& MeshRenderer::material(std::size_t slot) {
    if (materials.size() <= slot) materials.resize(slot + 1);
    return materials[slot];
}

}  // namespace engine
