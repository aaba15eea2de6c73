#pragma once
// The glow around emissive surfaces (lamps, neon, sirens). After each
// camera's scene pass the emissive surfaces alone are drawn again, their
// emission fogged as in the scene, into FrameTargets' glow over a copy of the
// scene's depth (a few draws: most surfaces emit nothing). This pass halves
// that image twice (two filtered copies, so a lamp a few pixels wide still
// counts), blurs it at a quarter of the scene's resolution, twice in each
// direction with a 9-tap Gaussian, and adds it onto the final image before
// the interface is drawn. What is not emissive never glows, however bright
// it is lit.
//
// Cost per frame: a depth copy, the emissive draws, two copies, four blur
// passes over a sixteenth of the scene's pixels and one additive pass over
// the window.

#include "engine/Math.h"
#include "engine/render/opengl/GlApi.h"

#include <memory>

namespace engine {

class GlProgram;

class BloomPass {
public:
    // How much of the blurred emission is added; 1 adds it as it is.
    static constexpr float kStrength = 2.0f;

    BloomPass();
    ~BloomPass();
    BloomPass(const BloomPass&) = delete;
    BloomPass& operator=(const BloomPass&) = delete;

    bool valid() const;
    // Blurs glowTexture (scenePixels in size) and adds it onto the
    // framebuffer bound on return: `target`, finalPixels in size.
    void apply(GLuint glowTexture, Vec2 scenePixels, GLuint target, Vec2 finalPixels);

private:
    void ensure(Vec2 scenePixels);
    void release();
    // Blurs blur texture `from` into the other one along direction (in texels).
    void blur(int from, Vec2 direction);

    std::unique_ptr<GlProgram> blurProgram_;
    std::unique_ptr<GlProgram> addProgram_;
    GLuint emptyVertexArray_ = 0;
    Vec2 scenePixels_{0.0f};
    Vec2 halfPixels_{0.0f};
    Vec2 blurPixels_{0.0f};
    // 0: half the scene's size; 1 and 2: a quarter, blurred back and forth.
    GLuint textures_[3] = {0, 0, 0};
    GLuint framebuffers_[3] = {0, 0, 0};
    GLuint sourceFramebuffer_ = 0;  // reads the glow texture for the first copy
};

}  // namespace engine
