#pragma once
// Draws the engine's scenes into the window: the drawing backend, an engine
// system whose draw() runs in the draw phase of every frame. With
// DrawSchedule::ForScreenshots the draw phase draws nothing and
// saveScreenshot() draws the current state first (ScreenCapture.h).
//
// Each frame: the sun's shadow map when the quality level has shadows; then
// every active, enabled camera in increasing depth draws the MeshRenderers its
// view volume reaches, far clip included (the first paints the sky, SkyLook.h,
// behind its opaque surfaces; later ones draw over it); the shadow map covers
// the main camera's nearer view (ShadowFrustum.h); the scene is resolved at
// the window's size; at levels with bloom the emissive surfaces' glow is added
// (BloomPass), at levels without it the lit lamps' halos (HaloRenderer); the
// overlays (the interface) draw over it in the order they
// were added; the frame is shown. A material's texture (GlTextures.h) is
// uploaded the first time a slot draws with it; a textured slot draws with
// the see-through ones, at every quality level. Materials, lights and
// cameras are read every
// frame, so changes show on the next one.
//
// Needs the window's OpenGL context, which it keeps alive while it lives.

#include "engine/EngineSystem.h"
#include "engine/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ScreenCapture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class BloomPass;
class Camera;
class Engine;
class FrameTargets;
class GlMesh;
class GlProgram;
class GlTextures;
class HaloRenderer;
class ShadowMap;
class TrailRenderer;
class Window;
struct FrameLighting;

class SceneRenderer : public EngineSystem, public ScreenCapture {
public:
    // Draws into the currently bound framebuffer of the given pixel size.
    using Overlay = std::function<void(Vec2 framebufferPixels)>;

    SceneRenderer(Engine& engine, std::shared_ptr<Window> window,
                  DrawSchedule schedule = DrawSchedule::EveryFrame);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void addOverlay(Overlay overlay);

    void draw() override;
    bool saveScreenshot(const std::string& pngPath) override;
    std::vector<std::uint8_t> readFrame() const override;
    Vec2 framePixels() const;
    // Meshes drawn by the cameras in the last frame (culled ones not counted).
    int meshesDrawn() const { return meshesDrawn_; }

private:
    void drawFrame();
    // The sun's map over the part of the viewer's sight that gets shadows.
    void drawShadowMap(const FrameLighting& lighting, const Camera& viewer, int size);
    // The first camera's sky, after its opaque pass and before what is see-through.
    void drawSky(const Camera& camera, const Mat4& viewProjection, const FrameLighting& lighting);
    void drawCamera(const Camera& camera, const FrameLighting& lighting, bool first);
    void drawItems(bool transparentPass);
    // Depth offset for meshes that lie on another surface (MeshRenderer::liesOnSurface).
    static void pullTowardsEye(bool on);
    // The camera's emissive surfaces into the glow target (bloom).
    void drawGlow(const Camera& camera);
    // Without bloom: the lit lamps' halos over the camera's scene (HaloRenderer).
    void drawHalos(const Camera& camera, const FrameLighting& lighting);
    GlMesh& gpuMesh(const MeshData& mesh);

    Engine& engine_;
    DrawSchedule schedule_;
    std::shared_ptr<Window> window_;  // first in, last out: the context outlives every GL object below
    MeshLibrary meshes_;
    std::unique_ptr<GlTextures> textures_;
    std::unique_ptr<FrameTargets> targets_;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::unique_ptr<GlProgram> litProgram_;
    std::unique_ptr<GlProgram> depthProgram_;
    std::unique_ptr<GlProgram> skyProgram_;
    std::unique_ptr<GlProgram> glowProgram_;
    std::unique_ptr<TrailRenderer> trails_;
    std::unique_ptr<HaloRenderer> halos_;
    std::unique_ptr<BloomPass> bloomPass_;
    unsigned int emptyVertexArray_ = 0;  // the sky's triangle needs no vertex data, but core GL needs a bound array
    std::map<const MeshData*, std::unique_ptr<GlMesh>> gpuMeshes_;
    std::vector<Overlay> overlays_;
    DrawList drawList_;
    bool shadowsThisFrame_ = false;
    int skyCloudOctaves_ = 1;
    int shadowFilterTaps_ = 2;
    Mat4 shadowMatrix_{1.0f};
    float shadowTexelMetres_ = 0.0f;
    bool frameDrawn_ = false;
    int meshesDrawn_ = 0;
};

}  // namespace engine
