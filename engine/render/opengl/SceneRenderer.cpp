/*
 * Turns the engine's components into one presented image per drawFrame. Lights are gathered once,
 * the sun's depth map is filled first, and then the cameras are drawn one after another into a
 * shared scene target, which is resolved, handed to the overlays and shown. One draw list is
 * reused throughout: the shadow pass fills it with casters, drawCamera refills it, and drawGlow
 * reads what drawCamera left, so that order must hold. Values such as the shadow matrix, texel
 * size and filter taps travel between steps as members. GL state is shared too, so steps set what
 * they need and restore what later ones rely on.
 */
#include "engine/render/opengl/SceneRenderer.h"

#include "engine/DrawnPose.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/data/AssetLibrary.h"
#include "engine/platform/sdl/Window.h"
#include "engine/render/AmbientLight.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ShadowFrustum.h"
#include "engine/render/SkyLook.h"
#include "engine/render/ViewVolume.h"
#include "engine/render/opengl/BloomPass.h"
#include "engine/render/opengl/FrameTargets.h"
#include "engine/render/opengl/GlApi.h"
#include "engine/render/opengl/GlMesh.h"
#include "engine/render/opengl/GlProgram.h"
#include "engine/render/opengl/GlTextures.h"
#include "engine/render/opengl/HaloRenderer.h"
#include "engine/render/opengl/SceneShaders.h"
#include "engine/render/opengl/ShadowMap.h"
#include "engine/render/opengl/TrailRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

namespace engine {

// What lights the frame, gathered once and shared by every camera.
struct FrameLighting {
    // These two stand when the scene has no AmbientLight; otherwise gatherLighting replaces both,
    // already multiplied by the intensity.
    Vec3 skyAmbient{0.55f, 0.60f, 0.70f};
    Vec3 groundAmbient{0.30f, 0.28f, 0.25f};
    // Null when no enabled directional light has a positive intensity, so readers must test it.
    const Light* sun = nullptr;
    // Area lights land here as well, since gatherLighting sends whatever is not directional to
    // this list.
    std::vector<const Light*> localLights;  // point and spot lights, enabled
};

namespace {

// Separate units let the shadow map stay bound while drawItems swaps material textures from slot
// to slot.
constexpr int kShadowTextureUnit = 1;
constexpr int kMaterialTextureUnit = 2;
// How far (in shadow-map texels) a point is moved along its normal before
// the map is looked up: past the texel its own surface was stored in, so
// flush parts (a tail lamp on a rear panel) do not stripe each other.
constexpr float kShadowNormalOffsetTexels = 1.5f;

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

// The pointers in the result refer to live components, so it is built anew in drawFrame and must
// not be kept beyond that frame.
FrameLighting gatherLighting(const Engine& engine) {
    FrameLighting lighting;
    if (const AmbientLight* ambient = AmbientLight::find(engine)) {
        lighting.skyAmbient = rgb(ambient->skyColor) * ambient->intensity;
        lighting.groundAmbient = rgb(ambient->groundColor) * ambient->intensity;
    }
    for (const Light* light : engine.findComponents<Light>()) {
        if (!light->enabled() || light->intensity <= 0.0f) continue;
        if (light->type == LightType::Directional) {
            // The first directional light found becomes the sun; further ones are ignored rather
            // than added up.
            if (lighting.sun == nullptr) lighting.sun = light;
        } else {
            lighting.localLights.push_back(light);
        }
    }
    return lighting;
}

// The lights that can reach anything the camera sees, at most the shader's
// limit: the important ones first, then the nearest.
std::vector<const Light*> lightsFor(const Camera& camera, const std::vector<const Light*>& lights) {
    const Vec3 eye = drawnPose(camera.transform()).position;
    std::vector<std::pair<float, const Light*>> byDistance;
    for (const Light* light : lights) {
        // The gap is measured to the edge of the light's reach, not to the light. With a far clip
        // of 100, a lamp 130 m away with range 20 has gap 110 and is dropped; with range 40 it has
        // gap 90 and stays. A negative gap means the eye is within range. Direction plays no part,
        // since a lamp behind the camera can still light what is in front of it.
        const float gap = distance(eye, drawnPose(light->transform()).position) - light->range;
        if (gap < camera.farClip) byDistance.emplace_back(gap, light);
    }
    // Important lights come before others at any distance, so they are the last to be cut by the
    // limit below. The stable sort keeps equal entries in the order they were found, which stops
    // them swapping places between frames.
    std::stable_sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) {
        if (a.second->important != b.second->important) return a.second->important;
        return a.first < b.first;
    });
    std::vector<const Light*> chosen;
    for (std::size_t i = 0; i < byDistance.size() && i < static_cast<std::size_t>(kMaxLocalLights); ++i)
        chosen.push_back(byDistance[i].second);
    return chosen;
}

// Without a sun the optional stays empty, and the look is worked out from the clear colour and the
// open-sky flag alone.
SkyLook skyLookFor(const Camera& camera, const FrameLighting& lighting) {
    std::optional<SkySun> sun;
    if (lighting.sun != nullptr)
        sun = SkySun{lighting.sun->transform().forward(), rgb(lighting.sun->color) * lighting.sun->intensity};
    return SkyLook::forScene(rgb(camera.clearColor), sun, camera.openSky);
}

std::vector<const Camera*> camerasInDepthOrder(const Engine& engine) {
    std::vector<const Camera*> cameras;
    for (const Camera* camera : engine.findComponents<Camera>())
        if (camera->enabled()) cameras.push_back(camera);
    // Cameras of equal depth keep the order in which they were found. The front one matters beyond
    // drawing first: it paints the sky, gives the clear colour and stands in for a missing main
    // camera.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace

SceneRenderer::SceneRenderer(Engine& engine, std::shared_ptr<Window> window, DrawSchedule schedule)
    : engine_(engine),
      schedule_(schedule),
      window_(std::move(window)),
      meshes_(engine.assets().directory()),
      targets_(std::make_unique<FrameTargets>()),
      shadowMap_(std::make_unique<ShadowMap>()) {
    // The context has to be current before the programs, the vertex array and the passes below
    // create their GL objects.
    window_->makeCurrent();
    litProgram_ = std::make_unique<GlProgram>("lit", kLitVertexShader, litFragmentShader().c_str());
    depthProgram_ = std::make_unique<GlProgram>("depth", kDepthVertexShader, kDepthFragmentShader);
    skyProgram_ = std::make_unique<GlProgram>("sky", kSkyVertexShader, kSkyFragmentShader);
    textures_ = std::make_unique<GlTextures>(engine.assets().directory());
    glGenVertexArrays(1, &emptyVertexArray_);
    glowProgram_ = std::make_unique<GlProgram>("glow", kLitVertexShader, kGlowFragmentShader);
    bloomPass_ = std::make_unique<BloomPass>();
    trails_ = std::make_unique<TrailRenderer>();
    halos_ = std::make_unique<HaloRenderer>();
}

// The context is made current first because the deletions here, and those of the members destroyed
// after this body, are GL calls. The window pointer is declared ahead of the GL members, so it is
// released after them.
SceneRenderer::~SceneRenderer() {
    window_->makeCurrent();
    overlays_.clear();  // they may own GL objects of their own
    textures_.reset();
    trails_.reset();
    halos_.reset();
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

void SceneRenderer::addOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }

// Uploads a mesh the first time it is asked for and returns the same GPU copy afterwards. The key
// is the address of the mesh data, not its contents, so the data must stay where it is while its
// entry is in use, and later edits to it are not uploaded again.
GlMesh& SceneRenderer::gpuMesh(const MeshData& mesh) {
    auto& slot = gpuMeshes_[&mesh];
    if (!slot) slot = std::make_unique<GlMesh>(mesh);
    return *slot;
}

void SceneRenderer::draw() {
    if (schedule_ == DrawSchedule::EveryFrame) drawFrame();
}

void SceneRenderer::drawFrame() {
    // These three programs are indispensable, so without one of them nothing is drawn and
    // frameDrawn_ stays as it was. The glow program is not tested here because its absence merely
    // turns bloom off.
    if (!litProgram_->valid() || !depthProgram_->valid() || !skyProgram_->valid()) return;
    window_->makeCurrent();
    const QualitySettings* settings = engine_.findRequired<QualitySettings>();
    const QualityLevel quality =
        settings != nullptr ? settings->effective() : QualitySettings::levelAt(QualitySettings::kDefaultLevel);
    // Decided before the targets are sized, because it tells them whether to hold a glow target.
    // From there on hasGlow chooses between glow and halos.
    const bool bloom = quality.bloom && bloomPass_->valid() && glowProgram_->valid();
    skyCloudOctaves_ = quality.cloudOctaves;
    shadowFilterTaps_ = quality.shadowFilterTaps;
    targets_->ensure(window_->drawableSize(), quality.resolutionScale, quality.antiAliasingSamples, bloom);

    const FrameLighting lighting = gatherLighting(engine_);
    const std::vector<const Camera*> cameras = camerasInDepthOrder(engine_);
    // All conditions must hold: a map size above zero, a sun that casts shadows, and a camera to
    // fit the map to. The cameras test also makes front() below valid when there is no main
    // camera.
    shadowsThisFrame_ = quality.shadowMapSize > 0 && lighting.sun != nullptr && lighting.sun->castShadows &&
                        !cameras.empty();
    // One map serves all cameras of the frame, fitted to a single view.
    if (shadowsThisFrame_) {
        const Camera* mainCamera = Camera::main(engine_);
        drawShadowMap(lighting, mainCamera != nullptr ? *mainCamera : *cameras.front(), quality.shadowMapSize);
    }

    if (targets_->hasGlow()) targets_->clearGlow();
    targets_->bindScene();
    // The depth mask also governs glClear, so writing must be on or the depth buffer would keep
    // its old contents.
    glDepthMask(GL_TRUE);
    // With no camera the frame is still cleared to black, given its overlays and shown.
    const Color background = cameras.empty() ? Color{0.0f, 0.0f, 0.0f, 1.0f} : cameras.front()->clearColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    meshesDrawn_ = 0;
    for (const Camera* camera : cameras) {
        // Bound again for each camera because drawGlow leaves the glow target bound.
        targets_->bindScene();
        // Depth alone is cleared, so a later camera draws over the earlier picture without being
        // hidden by its geometry.
        glClear(GL_DEPTH_BUFFER_BIT);
        drawCamera(*camera, lighting, camera == cameras.front());
        // Must follow drawCamera directly: the glow pass reads the draw list and the scene depth
        // that this camera has just produced.
        if (targets_->hasGlow())
            drawGlow(*camera);
        else
            drawHalos(*camera, lighting);
    }

    // The resolve comes before bloom, which adds its light to the final framebuffer.
    targets_->resolveSceneIntoFinal();
    if (targets_->hasGlow())
        bloomPass_->apply(targets_->glowTexture(), targets_->scenePixels(), targets_->finalFramebuffer(),
                          targets_->finalPixels());
    // Overlays start from a known state: no depth test, culling or blending, and no vertex array
    // or program of the scene left bound.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    for (const Overlay& overlay : overlays_) overlay(targets_->finalPixels());
    targets_->presentFinal();
    window_->swap();
    frameDrawn_ = true;
}

void SceneRenderer::drawShadowMap(const FrameLighting& lighting, const Camera& viewer, int size) {
    shadowMap_->ensure(size);
    const Vec3 sunDirection = lighting.sun->transform().forward();
    const Pose eye = drawnPose(viewer.transform());
    // The covered part of the view is wrapped in a sphere, whose radius also gives the texel width
    // below: with radius 50 and a 2048 map, 100 / 2048 is about 0.05 m.
    const ShadowSphere covered = ShadowFrustum::fitView(eye.position, forward(eye.rotation), viewer.fieldOfView,
                                                        viewer.aspect(), viewer.nearClip, viewer.farClip);
    const Mat4 lightViewProjection = ShadowFrustum::viewProjection(sunDirection, covered, size);
    // A texel's width in metres: how far the lit shader moves a point off its
    // surface before it looks the map up.
    shadowTexelMetres_ = 2.0f * covered.radius / static_cast<float>(size);
    // Culled against the light's volume, not the camera's, so a caster outside the picture can
    // still throw its shadow into it. The list is overwritten when the first camera collects its
    // own.
    drawList_.collect(engine_, meshes_, ViewVolume(lightViewProjection), DrawList::Filter::ShadowCasters);

    shadowMap_->beginDepthPass();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Back faces into the map keep lit faces free of self-shadowing.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    // Slope-scaled bias: depth pushed away from the sun, more on faces it
    // grazes, where one texel spans the widest range of depths.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depthProgram_->use();
    depthProgram_->set("uViewProjection", lightViewProjection);
    for (const DrawItem& item : drawList_.items()) {
        GlMesh& mesh = gpuMesh(*item.mesh);
        mesh.bind();
        depthProgram_->set("uModel", item.meshToWorld);
        mesh.drawAll();
    }
    // Polygon offset and front-face culling belong to this pass alone; left on, they would shift
    // depths and drop the visible faces in later drawing.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);

    // From world to the map's [0, 1] texture and depth coordinates.
    const Mat4 toTexture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    // The matrices apply from right to left: project into the light's clip space, halve, then
    // shift by a half. A coordinate of -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
    shadowMatrix_ = toTexture * lightViewProjection;
}

void SceneRenderer::drawSky(const Camera& camera, const Mat4& viewProjection, const FrameLighting& lighting) {
    // A cloud drifts its own width in about two and a half minutes: alive,
    // never a visible slide during a race.
    constexpr Vec2 kCloudWind{0.006f, 0.0025f};  // cloud-plane units per second of game time
    const SkyLook look = skyLookFor(camera, lighting);
    skyProgram_->use();
    skyProgram_->set("uInverseViewProjection", glm::inverse(viewProjection));
    skyProgram_->set("uHorizonColor", look.horizon);
    skyProgram_->set("uZenithColor", look.zenith);
    skyProgram_->set("uOpen", look.open ? 1 : 0);
    skyProgram_->set("uDaylight", look.daylight);
    skyProgram_->set("uToDisc", look.toDisc);
    skyProgram_->set("uDiscColor", look.discColor);
    skyProgram_->set("uDiscRadius", look.discShown ? look.discRadius : 0.0f);
    skyProgram_->set("uStarBrightness", look.starBrightness);
    skyProgram_->set("uCloudLit", look.cloudLit);
    skyProgram_->set("uCloudShade", look.cloudShade);
    skyProgram_->set("uCloudCover", look.cloudCover);
    skyProgram_->set("uCloudOctaves", skyCloudOctaves_);
    // Wrapped so that float precision holds however long the game runs: the
    // clouds jump once every five and a half hours of play.
    const float seconds = std::fmod(engine_.time().time(), 20000.0f);
    // At the wrap the drift has reached (120, 50) cloud-plane units and returns to zero.
    skyProgram_->set("uCloudDrift", kCloudWind * seconds);
    // On the far plane behind whatever the opaque pass drew.
    glEnable(GL_DEPTH_TEST);
    // Cleared depth is exactly the far plane's, so GL_LESS would reject the sky even where nothing
    // stands before it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Depth writing and comparison are put back here, but culling stays off and the sky program
    // stays in use; drawCamera restores both before the see-through pass.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void SceneRenderer::drawCamera(const Camera& camera, const FrameLighting& lighting, bool first) {
    const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    drawList_.collect(engine_, meshes_, ViewVolume(viewProjection));
    // Summed over the cameras, so a mesh seen by two of them counts twice. Shadow casters are not
    // included.
    meshesDrawn_ += static_cast<int>(drawList_.items().size());

    GlProgram& program = *litProgram_;
    program.use();
    program.set("uViewProjection", viewProjection);
    program.set("uCameraPosition", drawnPose(camera.transform()).position);
    program.set("uSkyAmbient", lighting.skyAmbient);
    program.set("uGroundAmbient", lighting.groundAmbient);
    if (lighting.sun != nullptr) {
        program.set("uSunDirection", lighting.sun->transform().forward());
        program.set("uSunColor", rgb(lighting.sun->color) * lighting.sun->intensity);
    } else {
        // Uniforms keep their values from frame to frame, so a vanished sun must be overwritten.
        // Black adds no light, and the downward direction merely keeps the vector a valid unit
        // one.
        program.set("uSunDirection", Vec3(0.0f, -1.0f, 0.0f));
        program.set("uSunColor", Vec3(0.0f));
    }
    program.set("uShadows", shadowsThisFrame_ ? 1 : 0);
    program.set("uShadowMatrix", shadowMatrix_);
    program.set("uShadowMap", kShadowTextureUnit);
    program.set("uTexture", kMaterialTextureUnit);
    if (shadowsThisFrame_) {
        shadowMap_->bindTexture(kShadowTextureUnit);
        program.set("uShadowTexel", 1.0f / static_cast<float>(shadowMap_->size()));
        program.set("uShadowTaps", shadowFilterTaps_);
    }
    program.set("uShadowDistance", ShadowFrustum::kDistance);
    // With texels 0.05 m wide, a point is moved 1.5 * 0.05 = 0.075 m along its normal before the
    // lookup.
    program.set("uShadowNormalOffset", shadowsThisFrame_ ? kShadowNormalOffsetTexels * shadowTexelMetres_ : 0.0f);

    const std::vector<const Light*> lights = lightsFor(camera, lighting.localLights);
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const Light& light = *lights[i];
        const std::string index = "[" + std::to_string(i) + "]";
        const Pose pose = drawnPose(light.transform());
        const bool area = light.type == LightType::Area;
        // The spot angle is the full opening, so half of it goes into the cosine: 60 degrees gives
        // cos 30, about 0.87. The clamp keeps the half angle between 0.5 and 89.5 degrees, and so
        // the cosine above zero. Other types send a fixed constant in its place.
        const float cone = light.type == LightType::Spot
                               ? std::cos(0.5f * clamp(light.spotAngle, 1.0f, 179.0f) * kDegToRad)
                               : (area ? kAreaLightCone : kPointLightCone);
        // An area light shines along its own downward axis, and its width and length lie along its
        // local x and z; other lights use forward.
        const Vec3 direction = area ? pose.rotation * Vec3(0.0f, -1.0f, 0.0f) : forward(pose.rotation);
        program.set(("uLightPositionRange" + index).c_str(), Vec4(pose.position, std::max(light.range, 0.01f)));
        program.set(("uLightDirectionCone" + index).c_str(), Vec4(direction, cone));
        program.set(("uLightColor" + index).c_str(), rgb(light.color) * light.intensity);
        // Half extents of an area light's rectangle; zero shrinks it to the light's point.
        program.set(("uLightHalfWidth" + index).c_str(),
                    area ? pose.rotation * Vec3(0.5f * std::max(light.width, 0.0f), 0.0f, 0.0f) : Vec3(0.0f));
        program.set(("uLightHalfLength" + index).c_str(),
                    area ? pose.rotation * Vec3(0.0f, 0.0f, 0.5f * std::max(light.length, 0.0f)) : Vec3(0.0f));
    }
    // Entries at or beyond this count may still hold lamps from an earlier camera, so the count
    // has to match what was just written.
    program.set("uLightCount", static_cast<int>(lights.size()));
    program.set("uFogColor", rgb(camera.clearColor));
    // Fog starts at 55 percent of the far clip and is whole at the clip itself: 110 m to 200 m for
    // a far clip of 200. drawGlow and drawHalos repeat the same factor and must change along with
    // it.
    program.set("uFogRange", Vec2(camera.farClip * 0.55f, camera.farClip));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Opaque slots go first and write depth, which the sky and the see-through slots are then
    // tested against.
    drawItems(false);
    if (first) {
        drawSky(camera, viewProjection, lighting);
        // drawItems sets uniforms on the lit program without selecting it, and drawSky has just
        // selected another.
        program.use();
        glEnable(GL_CULL_FACE);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are tested against the opaque depth but write none, so one of them
    // cannot cut out another drawn after it.
    glDepthMask(GL_FALSE);
    drawItems(true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    TrailLighting trailLighting{lighting.skyAmbient, Vec3(0.0f), Vec3(0.0f, -1.0f, 0.0f)};
    if (lighting.sun != nullptr) {
        trailLighting.sunColor = rgb(lighting.sun->color) * lighting.sun->intensity;
        trailLighting.sunDirection = lighting.sun->transform().forward();
    }
    // Trails receive the same chosen lamps as the meshes. An area light has no rectangle here and
    // is passed on as a point light.
    for (const Light* light : lights) {
        const Pose pose = drawnPose(light->transform());
        const bool spot = light->type == LightType::Spot;
        trailLighting.lamps.push_back(
            {pose.position, std::max(light->range, 0.01f), forward(pose.rotation),
             spot ? std::cos(0.5f * clamp(light->spotAngle, 1.0f, 179.0f) * kDegToRad) : kPointLightCone,
             rgb(light->color) * light->intensity});
    }
    trails_->draw(engine_, viewProjection, drawnPose(camera.transform()).rotation, trailLighting);
}

void SceneRenderer::drawGlow(const Camera& camera) {
    targets_->bindGlowOverSceneDepth();
    GlProgram& program = *glowProgram_;
    program.use();
    program.set("uViewProjection", camera.projectionMatrix() * camera.viewMatrix());
    // The glow program shares the lit vertex shader, which takes a shadow matrix; the glow pass
    // looks up no shadows, so identity will do.
    program.set("uShadowMatrix", Mat4(1.0f));
    program.set("uCameraPosition", drawnPose(camera.transform()).position);
    program.set("uFogRange", Vec2(camera.farClip * 0.55f, camera.farClip));
    // The scene's own depth decides: an emissive face is drawn where it was
    // drawn in the scene pass, and hidden where something stood before it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    const Material fallback;
    for (const DrawItem& item : drawList_.items()) {
        GlMesh& mesh = gpuMesh(*item.mesh);
        bool placed = false;
        for (std::size_t slot = 0; slot < mesh.slotCount(); ++slot) {
            const Material& material = slot < item.renderer->materials.size() ? item.renderer->materials[slot] : fallback;
            const Vec3 emission = rgb(material.emission);
            // Black surfaces are skipped before anything is bound, so a mesh with no emissive slot
            // costs no GL calls here.
            if (emission == Vec3(0.0f)) continue;
            if (!placed) {
                mesh.bind();
                program.set("uModel", item.meshToWorld);
                program.set("uMeshScale", item.axisScale);
                placed = true;
            }
            program.set("uEmission", emission);
            mesh.drawSlot(slot);
        }
    }
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void SceneRenderer::drawHalos(const Camera& camera, const FrameLighting& lighting) {
    // Takes the full list of local lights, not the selection from lightsFor, so a lamp that was
    // cut from the shader's limit can still show its halo.
    halos_->draw(lighting.localLights, camera.projectionMatrix() * camera.viewMatrix(), drawnPose(camera.transform()),
                 Vec2(camera.farClip * 0.55f, camera.farClip));
}

// Runs twice per camera over the same list, and a mesh with mixed slots is drawn partly in each
// pass.
void SceneRenderer::drawItems(bool transparentPass) {
    GlProgram& program = *litProgram_;
    const Material fallback;
    for (const DrawItem& item : drawList_.items()) {
        GlMesh& mesh = gpuMesh(*item.mesh);
        bool placed = false;
        for (std::size_t slot = 0; slot < mesh.slotCount(); ++slot) {
            // A mesh may have more slots than the renderer has materials; the surplus slots draw
            // with a default Material.
            const Material& material = slot < item.renderer->materials.size() ? item.renderer->materials[slot] : fallback;
            const unsigned int texture = material.texture.empty() ? 0 : textures_->find(material.texture);
            // The opaque flag wins over alpha and texture. Without it, alpha 0.5 or a loaded
            // texture makes the slot see-through, while alpha 1 with a texture that could not be
            // loaded (0) goes to the opaque pass.
            const bool seeThrough = !material.opaque && (material.color.a < 1.0f || texture != 0);
            if (seeThrough != transparentPass) continue;
            // Per-mesh state is set at the first slot that belongs to this pass, and not at all
            // when none does.
            if (!placed) {
                mesh.bind();
                program.set("uModel", item.meshToWorld);
                // The inverse transpose keeps normals perpendicular under uneven scale. Stretch x
                // by 2: a surface direction (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0)
                // becomes (0.5, 1, 0), whose dot product is still 0.
                program.set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.meshToWorld))));
                program.set("uMeshScale", item.axisScale);
                if (item.renderer->liesOnSurface) pullTowardsEye(true);
                placed = true;
            }
            program.set("uColor", Vec4(material.color.r, material.color.g, material.color.b, material.color.a));
            program.set("uEmission", rgb(material.emission));
            program.set("uSmoothness", clamp01(material.smoothness));
            program.set("uMetallic", clamp01(material.metallic));
            program.set("uStripeColor", Vec4(material.stripeColor.r, material.stripeColor.g, material.stripeColor.b,
                                             material.stripeColor.a));
            program.set("uStripeWidth", material.stripeWidth);
            program.set("uTextured", texture != 0 ? 1 : 0);
            if (texture != 0) {
                glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kMaterialTextureUnit));
                glBindTexture(GL_TEXTURE_2D, texture);
            }
            mesh.drawSlot(slot);
        }
        // Undone per mesh, so the offset does not carry over to the next one in the list.
        if (placed && item.renderer->liesOnSurface) pullTowardsEye(false);
    }
}

void SceneRenderer::pullTowardsEye(bool on) {
    if (on) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative values bring depth nearer, the opposite of the shadow pass, so a flush mesh
        // wins the depth test against the surface beneath it. The first number grows with the
        // slope, the second is constant.
        glPolygonOffset(-1.0f, -4.0f);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

std::vector<std::uint8_t> SceneRenderer::readFrame() const {
    // Empty until a frame has been completed, so callers must check the size before indexing.
    if (!frameDrawn_) return {};
    window_->makeCurrent();
    return targets_->readFinal();
}

Vec2 SceneRenderer::framePixels() const { return frameDrawn_ ? targets_->finalPixels() : Vec2(0.0f); }

bool SceneRenderer::saveScreenshot(const std::string& pngPath) {
    // On this schedule the picture is drawn now; otherwise the last frame shown is the one saved.
    if (schedule_ == DrawSchedule::ForScreenshots) drawFrame();
    // Still possible after the call above, since drawFrame gives up when a required program is
    // invalid.
    if (!frameDrawn_) {
        Log::warning("Screenshot \"" + pngPath + "\" not taken: no frame has been drawn yet");
        return false;
    }
    const std::vector<std::uint8_t> rgba = readFrame();
    const int width = static_cast<int>(targets_->finalPixels().x), height = static_cast<int>(targets_->finalPixels().y);
    std::vector<std::uint8_t> rgbPixels;
    rgbPixels.reserve(static_cast<std::size_t>(width) * height * 3);
    // Drops the alpha byte of each pixel: 10, 20, 30, 255 becomes 10, 20, 30.
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgbPixels.insert(rgbPixels.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    std::error_code ignored;
    const std::filesystem::path path(pngPath);
    // An error here is not reported by itself; if the folder is missing as a result, the write
    // below fails and logs it. A bare file name has no parent and skips this.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    // The last argument is the length of a row in bytes, three per pixel with no padding. stb
    // returns 0 on failure.
    if (stbi_write_png(pngPath.c_str(), width, height, 3, rgbPixels.data(), width * 3) == 0) {
        Log::error("Screenshot \"" + pngPath + "\" could not be written");
        return false;
    }
    Log::info("Screenshot saved: " + pngPath);
    return true;
}

}  // namespace engine
