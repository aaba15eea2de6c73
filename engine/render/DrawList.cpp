/*
 * Fills the list for one view from the engine's mesh renderers. Cheap tests on the renderer run
 * before the mesh lookup, and the volume test comes last because it needs both the mesh's bounds
 * and its placement.
 */
#include "engine/render/DrawList.h"

#include "engine/Engine.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ViewVolume.h"

#include <algorithm>

namespace engine {

void DrawList::collect(const Engine& engine, MeshLibrary& meshes, const ViewVolume& volume, Filter filter) {
    items_.clear();
    for (const MeshRenderer* renderer : engine.findComponents<MeshRenderer>()) {
        if (!renderer->enabled() || renderer->mesh.empty()) continue;
        if (filter == Filter::ShadowCasters && !renderer->castShadows) continue;
        const MeshData* mesh = meshes.find(renderer->mesh);
        if (mesh == nullptr || mesh->empty()) continue;
        const Mat4 meshToWorld = renderer->meshToWorld();
        const Vec3 center = Vec3(meshToWorld * Vec4(mesh->boundsCenter(), 1.0f));
        const Vec3 axisScale(glm::length(Vec3(meshToWorld[0])), glm::length(Vec3(meshToWorld[1])),
                             glm::length(Vec3(meshToWorld[2])));
        const float scale = std::max({axisScale.x, axisScale.y, axisScale.z});
        // The largest axis scale keeps the sphere around the mesh however it is stretched: a unit
        // Box of size (4, 1, 1) has a half diagonal of 0.87, giving a radius of about 3.46.
        if (!volume.intersectsSphere(center, glm::length(mesh->boundsHalfExtent()) * scale)) continue;
        items_.push_back({renderer, mesh, meshToWorld, axisScale});
    }
}

}  // namespace engine
