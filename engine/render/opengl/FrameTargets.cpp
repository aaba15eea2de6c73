/*
 * Owns the framebuffers between the 3D pass and the window, and moves the image from one to the
 * next by blits. A frame calls ensure first, then draws after bindScene; with glow on, clearGlow
 * comes before bindGlowOverSceneDepth, which needs the scene's depth already drawn.
 * resolveSceneIntoFinal then leaves final bound for bloom and overlays, and presentFinal or
 * readFinal takes the finished image. Sizes are kept as whole numbers in float vectors, and
 * pixels() turns them back for GL.
 */
#include "engine/render/opengl/FrameTargets.h"

#include <algorithm>

namespace engine {
namespace {

// Drops the fraction and never goes below 1, so a minimised window of size 0 still gets valid
// storage.
GLsizei pixels(float value) { return static_cast<GLsizei>(std::max(1.0f, value)); }

// Makes storage with the given samples per pixel, or plain storage for 0. The new buffer stays
// bound; ensure unbinds at its end.
GLuint renderbuffer(GLenum format, Vec2 size, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, pixels(size.x), pixels(size.y));
    else glRenderbufferStorage(GL_RENDERBUFFER, format, pixels(size.x), pixels(size.y));
    return buffer;
}

// A depth of 0 means no depth attachment, and depthAttachment is then unused. The new framebuffer
// stays bound.
GLuint framebuffer(GLuint color, GLuint depth, GLenum depthAttachment) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth != 0) glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, depth);
    return fbo;
}

// Copies colour only. Equal sizes copy pixel for pixel, and a multisampled source is resolved on
// the way; different sizes are stretched with linear filtering.
void blit(GLuint from, Vec2 fromSize, GLuint to, Vec2 toSize) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    const bool sameSize = pixels(fromSize.x) == pixels(toSize.x) && pixels(fromSize.y) == pixels(toSize.y);
    glBlitFramebuffer(0, 0, pixels(fromSize.x), pixels(fromSize.y), 0, 0, pixels(toSize.x), pixels(toSize.y),
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
}

}  // namespace

FrameTargets::~FrameTargets() { release(); }

// The names go back to 0 because they are also read as flags: hasGlow tests glowTexture_, and
// resolveSceneIntoFinal tests resolveFramebuffer_.
void FrameTargets::release() {
    const GLuint framebuffers[] = {sceneFramebuffer_, resolveFramebuffer_, finalFramebuffer_, glowFramebuffer_};
    const GLuint renderbuffers[] = {sceneColor_,  sceneDepth_,        resolveColor_,
                                    finalColor_, finalDepthStencil_, glowDepth_};
    for (GLuint fbo : framebuffers)
        if (fbo != 0) glDeleteFramebuffers(1, &fbo);
    for (GLuint buffer : renderbuffers)
        if (buffer != 0) glDeleteRenderbuffers(1, &buffer);
    if (glowTexture_ != 0) glDeleteTextures(1, &glowTexture_);
    sceneFramebuffer_ = sceneColor_ = sceneDepth_ = 0;
    resolveFramebuffer_ = resolveColor_ = 0;
    finalFramebuffer_ = finalColor_ = finalDepthStencil_ = 0;
    glowDepth_ = glowFramebuffer_ = glowTexture_ = 0;
}

// Can be called every frame, as it returns early when nothing has changed. A window of 1920 x 1080
// at scale 0.75 gives a scene of 1440 x 810 and a final image of 1920 x 1080. On the first call
// samples_ is -1, which no clamped value equals, so the targets are built.
void FrameTargets::ensure(Vec2 windowPixels, float resolutionScale, int samples, bool glow) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamped before the comparison below: a request for 16 samples where the GPU offers 8 is
    // stored as 8, and would otherwise differ, and rebuild, on every call.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    resolutionScale = std::clamp(resolutionScale, 0.1f, 1.0f);
    if (windowPixels == windowPixels_ && resolutionScale == scale_ && samples == samples_ && glow == glow_) return;
    release();
    windowPixels_ = windowPixels;
    scale_ = resolutionScale;
    samples_ = samples;
    glow_ = glow;
    finalPixels_ = Vec2(pixels(windowPixels.x), pixels(windowPixels.y));
    scenePixels_ = Vec2(pixels(windowPixels.x * resolutionScale), pixels(windowPixels.y * resolutionScale));

    sceneColor_ = renderbuffer(GL_RGBA8, scenePixels_, samples);
    sceneDepth_ = renderbuffer(GL_DEPTH_COMPONENT24, scenePixels_, samples);
    sceneFramebuffer_ = framebuffer(sceneColor_, sceneDepth_, GL_DEPTH_ATTACHMENT);
    if (glow) {
        glGenTextures(1, &glowTexture_);
        glBindTexture(GL_TEXTURE_2D, glowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels(scenePixels_.x), pixels(scenePixels_.y), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        // A depth blit needs the same format on both sides, so this must stay equal to
        // sceneDepth_'s format. It has one sample per pixel, like the glow texture beside it.
        glowDepth_ = renderbuffer(GL_DEPTH_COMPONENT24, scenePixels_, 0);
        glGenFramebuffers(1, &glowFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, glowFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glowTexture_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, glowDepth_);
    }
    // GL can't resolve samples and stretch in one blit, so that pair of needs gets a step in
    // between. With no multisampling, or at scale 1, one blit is enough.
    if (samples > 0 && scenePixels_ != finalPixels_) {
        resolveColor_ = renderbuffer(GL_RGBA8, scenePixels_, 0);
        resolveFramebuffer_ = framebuffer(resolveColor_, 0, 0);
    }
    finalColor_ = renderbuffer(GL_RGBA8, finalPixels_, 0);
    finalDepthStencil_ = renderbuffer(GL_DEPTH24_STENCIL8, finalPixels_, 0);
    finalFramebuffer_ = framebuffer(finalColor_, finalDepthStencil_, GL_DEPTH_STENCIL_ATTACHMENT);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void FrameTargets::bindScene() const {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
    glViewport(0, 0, pixels(scenePixels_.x), pixels(scenePixels_.y));
}

// Clears colour only, since bindGlowOverSceneDepth overwrites the whole depth. Leaves the glow
// framebuffer bound and the clear colour black, so the next pass has to set its own.
void FrameTargets::clearGlow() const {
    glBindFramebuffer(GL_FRAMEBUFFER, glowFramebuffer_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Call it only when hasGlow() is true and after the scene's depth is drawn. Depth can be blitted
// only with GL_NEAREST and, from a multisampled source, only at equal size, which holds as both
// targets have scenePixels_. The glow's colour is kept, so several cameras can add to one image.
void FrameTargets::bindGlowOverSceneDepth() const {
    const GLsizei width = pixels(scenePixels_.x), height = pixels(scenePixels_.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, glowFramebuffer_);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, glowFramebuffer_);
    glViewport(0, 0, width, height);
}

// Only colour is carried over; the final target's own depth and stencil are left as they were.
void FrameTargets::resolveSceneIntoFinal() const {
    if (resolveFramebuffer_ != 0) {
        blit(sceneFramebuffer_, scenePixels_, resolveFramebuffer_, scenePixels_);
        blit(resolveFramebuffer_, scenePixels_, finalFramebuffer_, finalPixels_);
    } else {
        blit(sceneFramebuffer_, scenePixels_, finalFramebuffer_, finalPixels_);
    }
    bindFinal();
}

void FrameTargets::bindFinal() const {
    glBindFramebuffer(GL_FRAMEBUFFER, finalFramebuffer_);
    glViewport(0, 0, pixels(finalPixels_.x), pixels(finalPixels_.y));
}

void FrameTargets::presentFinal() const {
    blit(finalFramebuffer_, finalPixels_, 0, finalPixels_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// GL returns the bottom row first, so the rows are copied in reverse: at height 1080, row 0 goes
// to row 1079.
std::vector<std::uint8_t> FrameTargets::readFinal() const {
    const GLsizei width = pixels(finalPixels_.x), height = pixels(finalPixels_.y);
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finalFramebuffer_);
    // The copy below takes rows of exactly width * 4 bytes; an alignment of 8 left by other code
    // would pad rows of odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (GLsizei y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    return topDown;
}

}  // namespace engine
