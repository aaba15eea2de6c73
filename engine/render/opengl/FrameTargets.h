#pragma once
// The framebuffers a frame passes through:
//   scene   the 3D pass, at the quality level's resolution scale, with its
//           multisampling; colour and depth
//   glow    with bloom: a texture of the scene's size that the emissive
//           surfaces are drawn into again, over a copy of the scene's depth
//           so that what stands in front hides them (BloomPass)
//   final   the window's size; the scene resolved and stretched into it,
//           then the interface overlays; what is shown and what a
//           screenshot reads
// Rebuilt only when the window size or the quality level changes.

#include "engine/Math.h"
#include "engine/render/opengl/GlApi.h"

#include <cstdint>
#include <vector>

namespace engine {

class FrameTargets {
public:
    FrameTargets() = default;
    ~FrameTargets();
    FrameTargets(const FrameTargets&) = delete;
    FrameTargets& operator=(const FrameTargets&) = delete;

    // samples 0 is no multisampling; more than the GPU offers is lowered.
    void ensure(Vec2 windowPixels, float resolutionScale, int samples, bool glow);

    Vec2 scenePixels() const { return scenePixels_; }
    Vec2 finalPixels() const { return finalPixels_; }

    void bindScene() const;
    bool hasGlow() const { return glowTexture_ != 0; }
    void clearGlow() const;
    // The glow target bound, with the scene's depth copied into it.
    void bindGlowOverSceneDepth() const;
    GLuint glowTexture() const { return glowTexture_; }
    GLuint finalFramebuffer() const { return finalFramebuffer_; }
    // Scene into final (resolving and stretching), then final left bound.
    void resolveSceneIntoFinal() const;
    void bindFinal() const;
    // Final onto the window's default framebuffer.
    void presentFinal() const;
    // The final image as RGBA rows, top row first.
    std::vector<std::uint8_t> readFinal() const;

private:
    void release();

    Vec2 windowPixels_{0.0f};
    float scale_ = 0.0f;
    int samples_ = -1;
    bool glow_ = false;
    Vec2 scenePixels_{0.0f};
    Vec2 finalPixels_{0.0f};
    GLuint sceneFramebuffer_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    GLuint resolveFramebuffer_ = 0, resolveColor_ = 0;  // multisampled and scaled: resolve first
    GLuint finalFramebuffer_ = 0, finalColor_ = 0, finalDepthStencil_ = 0;
    GLuint glowDepth_ = 0, glowFramebuffer_ = 0, glowTexture_ = 0;
};

}  // namespace engine
