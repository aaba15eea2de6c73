#pragma once
// The sun's shadow map: a square depth texture seen from the sun, where
// ShadowFrustum.h places it, compared in hardware (a shadow sampler with
// linear filtering: each lookup is already a blend of four texels).

#include "engine/Math.h"
#include "engine/render/opengl/GlApi.h"

namespace engine {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the texture size x size texels (rebuilt when the size changes).
    void ensure(int size);
    int size() const { return size_; }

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
