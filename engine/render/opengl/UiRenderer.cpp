/*
 * Paints the interface into a list of triangles on the CPU, then uploads and draws them with one
 * program. Each vertex carries a shape number that the fragment shader branches on: a glyph from
 * the atlas, an ellipse or ring, or a rounded rectangle. The order in a frame matters: painting
 * can add glyphs, so the atlas is uploaded after painting and before drawing. GL state is saved
 * only once there is something to draw, and put back when draw returns.
 */
#include "engine/render/opengl/UiRenderer.h"

#include "engine/Engine.h"
#include "engine/render/opengl/GlApi.h"
#include "engine/render/opengl/GlProgram.h"
#include "engine/ui/paint/UiCanvasPainter.h"
#include "engine/ui/paint/UiDrawList.h"
#include "engine/ui/paint/UiFontFaces.h"
#include "engine/ui/paint/UiGlyphAtlas.h"

#include <cstddef>
#include <string>

namespace engine {
namespace {

// Positions are in interface pixels: on a 1920 wide screen, x 960 becomes 0.5 * 2 - 1 = 0, the
// middle. Half size, shape and radius are flat because they describe the whole shape, while vLocal
// is interpolated to tell each pixel where it lies within it.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in float aShape;
layout(location = 6) in float aRadius;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out float vShape;
flat out float vRadius;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vShape = aShape;
    vRadius = aRadius;
}
)";

// Shapes are signed distances in pixels (negative inside), turned into
// coverage over one framebuffer pixel for smooth edges.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in float vShape;
flat in float vRadius;
uniform sampler2D uAtlas;
out vec4 fragColor;
float coverage(float d) {
    return clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
}
void main() {
    float a;
    if (vShape > 1.5) {
        a = texture(uAtlas, vUv).r;
    } else if (vShape > 0.5) {
        float d = (length(vLocal / vHalfSize) - 1.0) * min(vHalfSize.x, vHalfSize.y);
        if (vRadius > 0.0) d = abs(d + vRadius * 0.5) - vRadius * 0.5;
        a = coverage(d);
    } else {
        vec2 q = abs(vLocal) - vHalfSize + vRadius;
        a = coverage(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius);
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The offset is relative to whatever buffer is bound to GL_ARRAY_BUFFER at this call, and the
// setup is recorded in the bound vertex array, so both must be bound beforehand.
void floatAttribute(GLuint location, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offset));
}

// Puts back the state the scene drawing may rely on.
class GlStateKeeper {
public:
    // Covers four switches, the program, the vertex array and the viewport. The blend function,
    // texture and array buffer bindings and unpack alignment are not saved, so code that depends
    // on those sets them itself.
    GlStateKeeper()
        : depthTest_(glIsEnabled(GL_DEPTH_TEST)), cullFace_(glIsEnabled(GL_CULL_FACE)), blend_(glIsEnabled(GL_BLEND)),
          scissor_(glIsEnabled(GL_SCISSOR_TEST)) {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
    }
    ~GlStateKeeper() {
        set(GL_DEPTH_TEST, depthTest_);
        set(GL_CULL_FACE, cullFace_);
        set(GL_BLEND, blend_);
        set(GL_SCISSOR_TEST, scissor_);
        glUseProgram(static_cast<GLuint>(program_));
        glBindVertexArray(static_cast<GLuint>(vertexArray_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    }
    GlStateKeeper(const GlStateKeeper&) = delete;
    GlStateKeeper& operator=(const GlStateKeeper&) = delete;

private:
    static void set(GLenum capability, GLboolean on) { on ? glEnable(capability) : glDisable(capability); }

    GLboolean depthTest_, cullFace_, blend_, scissor_;
    GLint program_ = 0, vertexArray_ = 0;
    GLint viewport_[4] = {};
};

}  // namespace

struct UiRenderer::Impl {
    explicit Impl(const std::string& fontDirectory)
        : faces(fontDirectory), painter(faces, atlas), program("Interface", kVertexShader, kFragmentShader) {
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        floatAttribute(0, 2, offsetof(UiVertex, position));
        floatAttribute(1, 2, offsetof(UiVertex, uv));
        floatAttribute(2, 4, offsetof(UiVertex, color));
        floatAttribute(3, 2, offsetof(UiVertex, local));
        floatAttribute(4, 2, offsetof(UiVertex, halfSize));
        floatAttribute(5, 1, offsetof(UiVertex, shape));
        floatAttribute(6, 1, offsetof(UiVertex, radius));
        glBindVertexArray(0);

        glGenTextures(1, &atlasTexture);
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Reserves one byte per texel without contents; uploadAtlas fills it later through
        // glTexSubImage2D, which needs this storage to exist.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, UiGlyphAtlas::kSize, UiGlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    ~Impl() {
        glDeleteTextures(1, &atlasTexture);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void uploadAtlas() {
        // Most of the cost is in the full upload below, so frames without an atlas change skip it.
        if (!atlas.takeChanged()) return;
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        // Rows are packed one byte per texel, while GL's default assumes rows padded to four
        // bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, UiGlyphAtlas::kSize, UiGlyphAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels().data());
    }

    // Members are built in this order, and painter is constructed from faces and atlas, so both
    // must stay declared above it.
    UiFontFaces faces;
    UiGlyphAtlas atlas;
    UiCanvasPainter painter;
    UiDrawList drawList;
    GlProgram program;
    GLuint vertexArray = 0, vertexBuffer = 0, atlasTexture = 0;
};

UiRenderer::UiRenderer() : UiRenderer(UiFontFaces::kDefaultDirectory) {}
UiRenderer::UiRenderer(const std::string& fontDirectory) : impl_(std::make_unique<Impl>(fontDirectory)) {}
UiRenderer::~UiRenderer() = default;

void UiRenderer::draw(Engine& engine, Vec2 framebufferPixels) {
    Impl& gl = *impl_;
    if (!gl.program.valid() || framebufferPixels.x <= 0.0f || framebufferPixels.y <= 0.0f) return;
    const Vec2 screen = engine.screen().size();
    // Eviction comes before painting because the vertices about to be listed hold atlas
    // coordinates, which have to stay valid until the draw call.
    gl.atlas.evictIfFull();
    gl.drawList.clear();
    // The painter gets framebuffer pixels per interface pixel, taken from the height: 2160 over
    // 1080 gives 2.
    gl.painter.paint(engine, framebufferPixels.y / screen.y, gl.drawList);
    if (gl.drawList.empty()) return;

    // Declared after the early returns; its destructor restores the state at the end of the
    // function.
    const GlStateKeeper keeper;
    gl.uploadAtlas();
    glViewport(0, 0, static_cast<GLsizei>(framebufferPixels.x), static_cast<GLsizei>(framebufferPixels.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha uses factor one for the source so that coverage accumulates: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where the colour factors would leave it at 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.program.use();
    gl.program.set("uScreen", screen);
    gl.program.set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl.atlasTexture);
    glBindVertexArray(gl.vertexArray);
    // The vertex array does not restore the GL_ARRAY_BUFFER binding, so the upload below needs it
    // bound explicitly.
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    const auto& vertices = gl.drawList.vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace engine
