/*
 * Grows the material list on demand and composes a mesh's placement in the world.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/DrawnPose.h"
#include "engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Material& MeshRenderer::material(std::size_t slot) {
    if (materials.size() <= slot) materials.resize(slot + 1);
    return materials[slot];
}

Mat4 MeshRenderer::meshToWorld() const {
    // The rightmost step applies first, so size does not scale center: x = 0.5 with size 4 and
    // center 1 lands at 3 in the object's frame.
    return glm::scale(glm::translate(drawnLocalToWorld(transform()), center), size);
}

}  // namespace engine
