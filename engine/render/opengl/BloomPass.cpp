/*
 * Shrinks the glow image to a quarter of its size, blurs it there and adds it onto the target.
 * Within apply, ensure first makes the textures fit the scene's size, two blits carry the glow
 * through texture 0 into texture 1, and blur then passes it back and forth between textures 1 and
 * 2. The number of blurs has to stay even, because the final additive draw reads texture 1. The
 * draws use one triangle made from gl_VertexID, with no vertex buffer.
 */
#include "engine/render/opengl/BloomPass.h"

#include "engine/render/opengl/GlProgram.h"

#include <algorithm>

namespace engine {
namespace {

// Vertices 0, 1 and 2 get the corners (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and
// (-1,3) in clip space. The part left on screen has vUv running from 0 to 1.
const char* const kFullScreenVertexShader = R"(#version 330 core
out vec2 vUv;
void main() {
    // One triangle that covers the screen.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Weights of a Gaussian of sigma 2 texels, folded onto 5 taps each side of
// the centre (sum 1).
const char* const kBlurFragmentShader = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uStep;   // one source texel along the blur direction, in uv
void main() {
    const float weights[5] = float[](0.2270, 0.1946, 0.1216, 0.0541, 0.0162);
    vec3 sum = texture(uSource, vUv).rgb * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(uSource, vUv + uStep * float(i)).rgb * weights[i];
        sum += texture(uSource, vUv - uStep * float(i)).rgb * weights[i];
    }
    fragColor = vec4(sum, 1.0);
}
)";

const char* const kAddFragmentShader = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uSource;
uniform float uStrength;
void main() { fragColor = vec4(texture(uSource, vUv).rgb * uStrength, 1.0); }
)";

// Cuts off the fraction and gives at least 1, so a scene 3 pixels wide has a quarter width of 1
// and not 0.
GLsizei glPixels(float value) { return static_cast<GLsizei>(std::max(1.0f, value)); }

}  // namespace

BloomPass::BloomPass()
    : blurProgram_(std::make_unique<GlProgram>("bloom blur", kFullScreenVertexShader, kBlurFragmentShader)),
      addProgram_(std::make_unique<GlProgram>("bloom add", kFullScreenVertexShader, kAddFragmentShader)) {
    // The core profile refuses to draw with no vertex array bound, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &emptyVertexArray_);
}

BloomPass::~BloomPass() {
    release();
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

bool BloomPass::valid() const { return blurProgram_->valid() && addProgram_->valid(); }

// Clearing scenePixels_ makes the next ensure build everything again, and the zeroed names make a
// second call harmless.
void BloomPass::release() {
    for (int i = 0; i < 3; ++i) {
        if (framebuffers_[i] != 0) glDeleteFramebuffers(1, &framebuffers_[i]);
        if (textures_[i] != 0) glDeleteTextures(1, &textures_[i]);
        framebuffers_[i] = textures_[i] = 0;
    }
    if (sourceFramebuffer_ != 0) glDeleteFramebuffers(1, &sourceFramebuffer_);
    sourceFramebuffer_ = 0;
    scenePixels_ = Vec2(0.0f);
}

// Both sizes come from the scene's, each cut to whole pixels: 1281 x 720 gives 640 x 360 and 320 x
// 180.
void BloomPass::ensure(Vec2 scenePixels) {
    if (scenePixels == scenePixels_) return;
    release();
    scenePixels_ = scenePixels;
    halfPixels_ = Vec2(glPixels(scenePixels.x * 0.5f), glPixels(scenePixels.y * 0.5f));
    blurPixels_ = Vec2(glPixels(scenePixels.x * 0.25f), glPixels(scenePixels.y * 0.25f));
    glGenTextures(3, textures_);
    glGenFramebuffers(3, framebuffers_);
    glGenFramebuffers(1, &sourceFramebuffer_);
    for (int i = 0; i < 3; ++i) {
        const Vec2 size = i == 0 ? halfPixels_ : blurPixels_;
        glBindTexture(GL_TEXTURE_2D, textures_[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, glPixels(size.x), glPixels(size.y), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default minifying filter expects mipmaps, and these textures have only level 0, so
        // without this they would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Taps past the border repeat the edge texel; wrapping would let a lamp at one side glow
        // at the other.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[i], 0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Reads one quarter-size texture and writes the other, as a texture can't be sampled while it is
// being drawn into. blurProgram_ must already be in use. Dividing by blurPixels_ turns texels into
// uv: at 320 wide, direction (1,0) becomes a step of 1/320.
void BloomPass::blur(int from, Vec2 direction) {
    const int into = from == 1 ? 2 : 1;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[into]);
    glViewport(0, 0, glPixels(blurPixels_.x), glPixels(blurPixels_.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_[from]);
    blurProgram_->set("uSource", 0);
    blurProgram_->set("uStep", direction / blurPixels_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void BloomPass::apply(GLuint glowTexture, Vec2 scenePixels, GLuint target, Vec2 finalPixels) {
    ensure(scenePixels);
    // Halved twice by filtered copies: each quarter texel averages the glow's.
    glBindFramebuffer(GL_FRAMEBUFFER, sourceFramebuffer_);
    // Attached anew on each call, because FrameTargets may have made a new glow texture of the
    // same size, as when only the sample count changes.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glowTexture, 0);
    const auto copy = [](GLuint from, Vec2 fromSize, GLuint to, Vec2 toSize) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        glBlitFramebuffer(0, 0, glPixels(fromSize.x), glPixels(fromSize.y), 0, 0, glPixels(toSize.x),
                          glPixels(toSize.y), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    };
    copy(sourceFramebuffer_, scenePixels, framebuffers_[0], halfPixels_);
    copy(framebuffers_[0], halfPixels_, framebuffers_[1], blurPixels_);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVertexArray_);
    blurProgram_->use();
    blur(1, Vec2(1.0f, 0.0f));
    blur(2, Vec2(0.0f, 1.0f));
    // The second round spreads its taps two texels apart. The first reaches 4 texels to each side
    // and this one 8 more, so light travels up to 12 quarter-size texels, about 48 scene pixels.
    blur(1, Vec2(2.0f, 0.0f));
    blur(2, Vec2(0.0f, 2.0f));  // the result is in texture 1

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, glPixels(finalPixels.x), glPixels(finalPixels.y));
    glEnable(GL_BLEND);
    // Source and target are summed, so black parts of the glow leave the image as it was.
    glBlendFunc(GL_ONE, GL_ONE);
    addProgram_->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_[1]);
    addProgram_->set("uSource", 0);
    addProgram_->set("uStrength", kStrength);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

}  // namespace engine
