/*
 * Uploads a mesh once, as static buffers, and draws all of it or one slot's range of indices. The
 * vertex array keeps the layout and the index buffer, so bind() is all that either draw call needs
 * beforehand, besides a program in use.
 */
#include "engine/render/opengl/GlMesh.h"

#include <cstddef>
#include <cstdint>

namespace engine {

GlMesh::GlMesh(const MeshData& mesh) : indexCount_(static_cast<GLsizei>(mesh.indices.size())), slots_(mesh.slots) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The index buffer's binding is stored in the vertex array, so this must happen while the
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlMesh::drawSlot(std::size_t slot) const {
    // A slot past the end or without triangles draws nothing.
    if (slot >= slots_.size() || slots_[slot].indexCount == 0) return;
    // With an index buffer bound, the pointer is an offset in bytes: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(slots_[slot].indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(slots_[slot].firstIndex) * sizeof(std::uint32_t)));
}

void GlMesh::drawAll() const { glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr); }

}  // namespace engine
