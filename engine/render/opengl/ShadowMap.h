#pragma once
// The sun's shadow map: a square depth texture seen from the sun over a box
// around a focus point (usually ahead of the main camera). The box is
// halfExtent metres either side across the sun's view and deep enough for
// the tracks' buildings; the view is snapped to whole texels so shadows do
// not crawl as the camera moves.

#include "engine/Math.h"
#include "engine/render/opengl/GlApi.h"

namespace engine {

class ShadowMap {
public:
    static constexpr float kDepthRange = 150.0f;  // metres either side of the focus, along the sun

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the texture size x size texels (rebuilt when the size changes).
    void ensure(int size);
    int size() const { return size_; }

    // From world positions to the sun's clip space, for the box around focus.
    Mat4 viewProjection(Vec3 sunDirection, Vec3 focus, float halfExtent) const;

    // Binds the map's framebuffer and clears it for the depth pass.
    void beginDepthPass() const;
    void bindTexture(int unit) const;

private:
    void release();

    int size_ = 0;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
};

}  // namespace engine
