#pragma once
// A mesh uploaded to the GPU: one vertex array with positions (attribute 0)
// and normals (attribute 1), its indices, and the index range of each slot.

#include "engine/render/MeshData.h"
#include "engine/render/opengl/GlApi.h"

#include <vector>

namespace engine {

class GlMesh {
public:
    explicit GlMesh(const MeshData& mesh);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void bind() const { glBindVertexArray(vertexArray_); }
    std::size_t slotCount() const { return slots_.size(); }
    // Draws one slot's triangles; the mesh must be bound.
    void drawSlot(std::size_t slot) const;
    void drawAll() const;

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
    std::vector<MeshSlotRange> slots_;
};

}  // namespace engine
