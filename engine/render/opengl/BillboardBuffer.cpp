/*
 * Gathers discs and quads as triangle vertices in memory, six to a shape, and streams them into
 * one GL buffer to be drawn. A frame runs clear, then addDisc and addQuad, then beginDrawing, draw
 * for each range wanted, and endDrawing. Ranges count vertices, so size() read before and after
 * adding a group gives the first and count that draw takes. No program is bound here: the caller
 * puts its own in use and sets uViewProjection.
 */
#include "engine/render/opengl/BillboardBuffer.h"

#include "engine/render/opengl/GlApi.h"

namespace engine {

const char* const BillboardBuffer::kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aDisc;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vDisc;
out vec4 vColor;
void main() {
    vDisc = aDisc;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The vertex array records, for each attribute, the buffer bound at the moment of
// glVertexAttribPointer, so the buffer has to be bound first. It has no storage until
// beginDrawing.
BillboardBuffer::BillboardBuffer() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, disc)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

BillboardBuffer::~BillboardBuffer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// With centre at the origin, across (1,0,0), upwards (0,1,0) and half 2, a is (-2,-2,0) and c is
// (2,2,0). The disc coordinate has length 1 where the circle touches the square's sides and about
// 1.41 at the corners, so a fragment shader can cut the circle by that length.
void BillboardBuffer::addDisc(Vec3 centre, Vec3 across, Vec3 upwards, float half, Vec4 color) {
    const Vec3 a = centre + (-across - upwards) * half, b = centre + (across - upwards) * half;
    const Vec3 c = centre + (across + upwards) * half, d = centre + (-across + upwards) * half;
    vertices_.insert(vertices_.end(), {{a, {-1.0f, -1.0f}, color},
                                       {b, {1.0f, -1.0f}, color},
                                       {c, {1.0f, 1.0f}, color},
                                       {a, {-1.0f, -1.0f}, color},
                                       {c, {1.0f, 1.0f}, color},
                                       {d, {-1.0f, 1.0f}, color}});
}

void BillboardBuffer::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color) {
    const Vec2 solid(0.0f);
    vertices_.insert(vertices_.end(),
                     {{a, solid, color}, {b, solid, color}, {c, solid, color}, {a, solid, color}, {c, solid, color}, {d, solid, color}});
}

void BillboardBuffer::beginDrawing(Blending blending) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Orphaning the old store lets the driver keep drawing from it while this frame's fills a new one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glBindVertexArray(vertexArray_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Billboards that overlap must not hide one another, so they leave the depth as the scene
    // wrote it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Additive ignores alpha, so a fade has to be in the colour itself; Over depends on the order
    // of drawing.
    if (blending == Blending::Additive)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void BillboardBuffer::draw(std::size_t first, std::size_t count) const {
    if (count > 0) glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}

// The depth mask has to come back on, since glClear obeys it too and would otherwise leave the
// depth uncleared.
void BillboardBuffer::endDrawing() {
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
