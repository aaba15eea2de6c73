#pragma once
// A streamed vertex buffer of camera-facing discs and flat quads, refilled
// every frame and drawn as triangles: per vertex a position, a disc
// coordinate (-1..1 across a disc, 0 all over a solid quad) and an RGBA
// colour, at attribute locations 0, 1 and 2. The tyre trails and the lamp
// halos each fill one with their own shader.

#include "engine/Math.h"

#include <cstddef>
#include <vector>

namespace engine {

class BillboardBuffer {
public:
    // The vertex stage for this layout: passes the disc coordinate and the
    // colour on (vDisc, vColor) and places the vertex by uViewProjection.
    static const char* const kVertexShader;

    BillboardBuffer();
    ~BillboardBuffer();
    BillboardBuffer(const BillboardBuffer&) = delete;
    BillboardBuffer& operator=(const BillboardBuffer&) = delete;

    void clear() { vertices_.clear(); }
    // A square 2 × half across round centre, in the plane of across and
    // upwards (the eye's right and up, so it faces the eye).
    void addDisc(Vec3 centre, Vec3 across, Vec3 upwards, float half, Vec4 color);
    // A solid quad a-b-c-d, as two triangles a-b-c and a-c-d.
    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color);
    std::size_t size() const { return vertices_.size(); }

    // How drawn colour meets the scene's: added to it (glow) or laid over it by alpha.
    enum class Blending { Additive, Over };

    // Sends this frame's vertices, binds them and sets the state every
    // billboard draws with: tested against the scene's depth (equal passes),
    // writing none, both faces, blended. Then draw ranges; endDrawing puts
    // the depth and blend state back.
    void beginDrawing(Blending blending);
    void draw(std::size_t first, std::size_t count) const;
    static void endDrawing();

private:
    struct Vertex {
        Vec3 position;
        Vec2 disc;
        Vec4 color;
    };

    unsigned int vertexArray_ = 0;
    unsigned int vertexBuffer_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
