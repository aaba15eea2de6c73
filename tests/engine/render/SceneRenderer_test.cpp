#include "engine/render/opengl/SceneRenderer.h"

#include "engine/SceneObject.h"
#include "engine/platform/sdl/Window.h"
#include "engine/render/AmbientLight.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/opengl/SceneShaders.h"
#include "tests/engine/EngineFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace enginetest {
namespace {

using engine::Color;
using engine::Vec3;

struct Pixel {
    int r, g, b;
};

// A tiny hidden window looking at a 2 m box 5 m ahead of the camera, lit by
// a high sun; skipped where no display can be opened.
class OffscreenRenderTest : public EngineFixture {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        std::shared_ptr<engine::Window> window = engine::Window::open(engine, options);
        if (!window) GTEST_SKIP() << "no display: SDL video cannot start here";
        engine.install<engine::QualitySettings>();
        renderer = &engine.install<engine::SceneRenderer>(engine, window, schedule);

        engine::SceneObject& eye = engine.createObject("Main Camera");
        eye.setTag(engine::Camera::kMainCameraTag);
        eye.transform().setPosition(Vec3(0, 1, -5));
        camera = &eye.addComponent<engine::Camera>();
        camera->clearColor = Color{0, 0, 0, 1};

        engine::SceneObject& sun = engine.createObject("Sun");
        sun.transform().setEulerAngles(Vec3(60, 30, 0));
        sun.addComponent<engine::Light>();
        engine.createObject("Ambient").addComponent<engine::AmbientLight>();

        engine::SceneObject& boxObject = engine.createObject("Box");
        boxObject.transform().setPosition(Vec3(0, 1, 0));
        box = &boxObject.addComponent<engine::MeshRenderer>();
        box->mesh = "Box";
        box->size = Vec3(2.0f);
    }

    Pixel pixel(int x, int y) const {
        const std::vector<std::uint8_t> rgba = renderer->readFrame();
        const std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return {rgba.at(at), rgba.at(at + 1), rgba.at(at + 2)};
    }
    Pixel centre() const { return pixel(kWidth / 2, kHeight / 2); }

    engine::DrawSchedule schedule = engine::DrawSchedule::EveryFrame;
    engine::SceneRenderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* box = nullptr;
};

TEST_F(OffscreenRenderTest, AChangedSlotColourShowsInTheNextFrame) {
    const struct {
        Color color;
        int channel;  // the one that must dominate
    } cases[] = {{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 1}, {{0, 0, 1, 1}, 2}};
    for (const auto& c : cases) {
        box->material(0).color = c.color;
        frames(1);
        const Pixel seen = centre();
        const int channels[] = {seen.r, seen.g, seen.b};
        for (int other = 0; other < 3; ++other) {
            if (other == c.channel) continue;
            EXPECT_GT(channels[c.channel], channels[other] + 40)
                << "channel " << c.channel << " seen " << seen.r << "," << seen.g << "," << seen.b;
        }
    }
}

TEST_F(OffscreenRenderTest, NothingBeyondTheFarClipIsDrawn) {
    box->material(0).color = Color{1, 1, 1, 1};
    frames(1);
    EXPECT_EQ(renderer->meshesDrawn(), 1);
    EXPECT_GT(centre().r, 40);

    camera->farClip = 3.0f;  // the box's near face is 4 m away
    frames(1);
    EXPECT_EQ(renderer->meshesDrawn(), 0);
    EXPECT_LT(centre().r, 10);
}

TEST_F(OffscreenRenderTest, ShadowsDarkenTheGroundOnlyAtLevelsThatDrawThemWithTheSwitchOn) {
    // The camera looks down at a ground slab; a pillar between the slab and
    // the sun straight above throws its shadow onto the middle of the view.
    camera->transform().setPosition(Vec3(0, 12, 0));
    camera->transform().setEulerAngles(Vec3(90, 0, 0));
    box->transform().setPosition(Vec3(0, 4, 0));
    box->size = Vec3(3.0f, 1.0f, 3.0f);
    engine.findObject("Sun")->transform().setEulerAngles(Vec3(90, 0, 0));
    engine::SceneObject& groundObject = engine.createObject("Ground");
    auto& ground = groundObject.addComponent<engine::MeshRenderer>();
    ground.mesh = "Box";
    ground.size = Vec3(40, 0.2f, 40);
    box->castShadows = true;
    // Hide the pillar from the camera's sight but not from the sun: it sits
    // just outside the view volume, above the near clip.
    camera->nearClip = 9.0f;

    const struct {
        int level;
        bool shadowsSwitch;
        bool shadowed;
    } cases[] = {{0, true, false}, {1, true, true}, {2, true, true}, {2, false, false}, {1, false, false}};
    for (const auto& c : cases) {
        engine::QualitySettings& quality = *engine.find<engine::QualitySettings>();
        quality.setLevel(c.level);
        quality.setSwitches({true, c.shadowsSwitch, true});
        frames(1);
        const Pixel middle = centre();
        const Pixel edge = pixel(2, 2);
        if (c.shadowed) {
            EXPECT_LT(middle.r + 30, edge.r) << "level " << c.level;
        } else {
            EXPECT_NEAR(middle.r, edge.r, 12) << "level " << c.level << ", shadows switch " << c.shadowsSwitch;
        }
    }
}

// An emissive box glows past its edges only at a level that draws bloom
// with the switch on; a lit but not emissive box never glows.
TEST_F(OffscreenRenderTest, EmissiveSurfacesGlowPastTheirEdgesWithBloom) {
    box->size = Vec3(1.0f);
    const struct {
        int level;
        bool bloomSwitch;
        bool emissive;
        bool glows;
    } cases[] = {{2, true, true, true}, {2, false, true, false}, {1, true, true, false},
                 {0, true, true, false}, {2, true, false, false}};
    for (const auto& c : cases) {
        engine::QualitySettings& quality = *engine.find<engine::QualitySettings>();
        quality.setLevel(c.level);
        quality.setSwitches({true, true, c.bloomSwitch});
        box->material(0).color = c.emissive ? Color{0, 0, 0, 1} : Color{1, 0, 0, 1};
        box->material(0).emission = c.emissive ? Color{1, 0, 0, 1} : Color{0, 0, 0, 1};
        frames(1);
        EXPECT_GT(centre().r, 150) << "level " << c.level;
        // A few pixels right of the box's edge, on the black background.
        const Pixel beside = pixel(kWidth / 2 + 9, kHeight / 2);
        if (c.glows) {
            EXPECT_GT(beside.r, 12) << "level " << c.level;
        } else {
            EXPECT_LT(beside.r, 4) << "level " << c.level << ", bloom switch " << c.bloomSwitch << ", emissive "
                                   << c.emissive;
        }
    }
}

// The sky behind the scene: above the horizon it is painted (not left at the
// clear colour), at the horizon it is exactly the clear colour that distant
// geometry fogs into, for an open sky and a studio backdrop alike, by day
// and by night.
TEST_F(OffscreenRenderTest, TheSkyIsPaintedAboveTheHorizonAndMeetsTheFogColourAtIt) {
    box->transform().setPosition(Vec3(0, -50, 0));
    const struct {
        bool openSky;
        float sunIntensity;
    } cases[] = {{true, 1.0f}, {true, 0.2f}, {false, 1.0f}};
    for (const auto& c : cases) {
        camera->openSky = c.openSky;
        camera->clearColor = Color{0.6f, 0.75f, 0.92f, 1.0f};
        engine.findObject("Sun")->getComponent<engine::Light>()->intensity = c.sunIntensity;
        const auto differs = [&](Pixel seen) {
            return std::abs(seen.r - 153) + std::abs(seen.g - 191) + std::abs(seen.b - 235);
        };
        camera->transform().setEulerAngles(Vec3(-50, 0, 0));  // looking up
        frames(1);
        EXPECT_GT(differs(centre()), 20) << "open " << c.openSky << ", sun " << c.sunIntensity;
        camera->transform().setEulerAngles(Vec3(0, 0, 0));
        frames(1);
        const Pixel horizon = pixel(kWidth / 2, kHeight / 2);
        EXPECT_LT(differs(horizon), 8) << "open " << c.openSky << ", sun " << c.sunIntensity << ": " << horizon.r
                                       << "," << horizon.g << "," << horizon.b;
    }
}

// Seen from straight above at night: a ground slab, and the fixture's box
// moved out of sight unless a test places it.
class NightGroundRenderTest : public OffscreenRenderTest {
protected:
    void SetUp() override {
        OffscreenRenderTest::SetUp();
        if (renderer == nullptr) return;
        engine.findObject("Sun")->getComponent<engine::Light>()->intensity = 0.0f;
        engine.findObject("Ambient")->getComponent<engine::AmbientLight>()->intensity = 0.05f;
        camera->transform().setPosition(Vec3(0, 12, 0));
        camera->transform().setEulerAngles(Vec3(90, 0, 0));
        box->transform().setPosition(Vec3(0, -50, 0));
        auto& ground = engine.createObject("Ground").addComponent<engine::MeshRenderer>();
        ground.mesh = "Box";
        ground.size = Vec3(40, 0.2f, 40);
    }
    engine::Light& light(Vec3 position, engine::LightType type, Color color) {
        engine::SceneObject& object = engine.createObject("Lamp");
        object.transform().setPosition(position);
        auto& added = object.addComponent<engine::Light>();
        added.type = type;
        added.color = color;
        return added;
    }
};

// An underglow: a yellow rectangle of light under a car-sized box lights the
// ground beside the box at every quality level, and not the box's top.
TEST_F(NightGroundRenderTest, AnAreaLightUnderABodyLightsTheGroundBesideItInItsColourAtEveryLevel) {
    box->transform().setPosition(Vec3(0, 1, 0));
    box->size = Vec3(1.6f, 0.8f, 3.6f);
    engine::Light& glow = light(Vec3(0, 0.4f, 0), engine::LightType::Area, Color{1, 0.85f, 0, 1});
    glow.width = 1.5f;
    glow.length = 3.4f;
    glow.range = 3.0f;
    glow.intensity = 4.0f;
    for (int level = 0; level < engine::QualitySettings::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        engine.find<engine::QualitySettings>()->setLevel(level);
        frames(1);
        const Pixel far = pixel(2, 2), top = centre();
        for (const Pixel beside : {pixel(kWidth / 2 - 5, kHeight / 2), pixel(kWidth / 2 + 5, kHeight / 2)}) {
            EXPECT_GT(beside.r, far.r + 40);
            EXPECT_GT(beside.g, beside.b + 40) << "yellow, not white";
        }
        EXPECT_NEAR(top.r, top.b, 12) << "the light shines down only";
    }
}

// More lights reach the view than a frame takes: the nearest win, except an
// important one, which is always among them.
TEST_F(NightGroundRenderTest, AnImportantLightIsDrawnAheadOfNearerOnes) {
    for (int i = 0; i < engine::kMaxLocalLights; ++i) {
        engine::Light& near = light(Vec3(0, 11, 0), engine::LightType::Point, Color{1, 1, 1, 1});
        near.range = 30.0f;
        near.intensity = 0.001f;
    }
    engine::Light& green = light(Vec3(0, 0.8f, 0), engine::LightType::Point, Color{0, 1, 0, 1});
    green.range = 2.0f;
    green.intensity = 3.0f;
    for (const bool important : {false, true}) {
        SCOPED_TRACE(important);
        green.important = important;
        frames(1);
        if (important) {
            EXPECT_GT(centre().g, centre().r + 40);
        } else {
            EXPECT_LT(centre().g, 20);
        }
    }
}

// Looking straight down at a flat box wider than the view, whose top face
// carries the picture: the game's chequered-flag decal shows both its dark and its light
// squares; a texture that cannot be read leaves the plain colour, warned once.
TEST_F(OffscreenRenderTest, ATexturedSlotShowsItsPictureAndAMissingOneItsPlainColour) {
    camera->transform().setPosition(Vec3(0, 8, 0));
    camera->transform().setEulerAngles(Vec3(90, 0, 0));
    engine.findObject("Sun")->transform().setEulerAngles(Vec3(90, 0, 0));
    box->transform().setPosition(Vec3(0, 0, 0));
    box->size = Vec3(14.0f, 0.1f, 14.0f);  // wider than the view
    box->material(0).color = Color{1, 1, 1, 1};
    const auto spread = [&] {
        int darkest = 255, brightest = 0;
        for (int y = 8; y < kHeight - 8; y += 2)
            for (int x = 8; x < kWidth - 8; x += 2) {
                darkest = std::min(darkest, pixel(x, y).g);
                brightest = std::max(brightest, pixel(x, y).g);
            }
        return brightest - darkest;
    };

    frames(1);
    EXPECT_LT(spread(), 25) << "the plain box";
    box->material(0).texture = "decal_checker";
    frames(1);
    EXPECT_GT(spread(), 120) << "the chequered flag";

    log.clear();
    box->material(0).texture = "no_such_decal";
    frames(3);
    EXPECT_LT(spread(), 25);
    int warnings = 0;
    for (const engine::LogLine& line : log.lines())
        if (line.text.find("no_such_decal") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(OffscreenRenderTest, ScreenshotIsAPngFileOnceAFrameIsDrawn) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sideways-render-test";
    std::filesystem::remove_all(folder);
    const std::string path = (folder / "nested" / "shot.png").string();

    EXPECT_FALSE(renderer->saveScreenshot(path));
    EXPECT_TRUE(log.contains("no frame has been drawn yet"));

    frames(1);
    ASSERT_TRUE(renderer->saveScreenshot(path));
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    std::filesystem::remove_all(folder);
}

TEST_F(OffscreenRenderTest, ADrawnSceneIsNotBlankButAFrameWithoutCamerasIs) {
    frames(1);
    EXPECT_FALSE(engine::ScreenCapture::isBlank(renderer->readFrame()));

    camera->setEnabled(false);  // nothing but the cleared screen is left
    frames(1);
    EXPECT_TRUE(engine::ScreenCapture::isBlank(renderer->readFrame()));
}

// The scripted runs' renderer: the frame loop draws nothing, a screenshot
// draws the state as it is when it is taken.
class ScreenshotsOnlyRenderTest : public OffscreenRenderTest {
protected:
    ScreenshotsOnlyRenderTest() { schedule = engine::DrawSchedule::ForScreenshots; }

    // Saves a screenshot and gives the channel that dominates its centre.
    int screenshotChannel() {
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "sideways-render-test-on-demand.png";
        EXPECT_TRUE(renderer->saveScreenshot(file.string()));
        std::filesystem::remove(file);
        const Pixel seen = centre();
        if (seen.r > seen.g + 40 && seen.r > seen.b + 40) return 0;
        if (seen.b > seen.r + 40 && seen.b > seen.g + 40) return 2;
        return -1;
    }
};

TEST_F(ScreenshotsOnlyRenderTest, FramesDrawNothingAndAScreenshotShowsTheCurrentState) {
    box->material(0).color = Color{1, 0, 0, 1};
    frames(3);
    EXPECT_TRUE(renderer->readFrame().empty()) << "the frame loop drew";
    EXPECT_EQ(screenshotChannel(), 0);

    box->material(0).color = Color{0, 0, 1, 1};
    frames(2);
    EXPECT_GT(centre().r, centre().b + 40) << "the frame loop drew over the last screenshot";
    EXPECT_EQ(screenshotChannel(), 2);
}

}  // namespace
}  // namespace enginetest
