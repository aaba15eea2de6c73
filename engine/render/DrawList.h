#pragma once
// The meshes to draw for one view: every active, enabled MeshRenderer whose
// mesh exists and whose bounding sphere reaches into the view volume, with
// its placement, in the engine's search order. Rebuilt every frame, so
// renderers and materials changed by the game show at once.

#include "engine/Math.h"

#include <vector>

namespace engine {

class Engine;
class MeshLibrary;
class MeshRenderer;
class ViewVolume;
struct MeshData;

struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    const MeshData* mesh = nullptr;
    Mat4 meshToWorld{1.0f};
    Vec3 axisScale{1.0f};  // lengths of meshToWorld's axes: metres per mesh unit along x, y, z
};

class DrawList {
public:
    enum class Filter { All, ShadowCasters };

    void collect(const Engine& engine, MeshLibrary& meshes, const ViewVolume& volume, Filter filter = Filter::All);

    const std::vector<DrawItem>& items() const { return items_; }

private:
    std::vector<DrawItem> items_;
};

}  // namespace engine
