// The interface drawn by OpenGL into a small hidden window and read back:
// colours, group transparency, pressed looks, canvas order, slider fill and
// text coverage. Skipped where no display can be opened.

#include "engine/render/opengl/UiRenderer.h"

#include "engine/platform/sdl/Window.h"
#include "engine/render/opengl/GlApi.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <memory>
#include <vector>

namespace enginetest {
namespace {

using engine::Color;
using engine::Vec2;

// Channels from 0 to 255, held as int so that sums and differences of them do not wrap as bytes
// would.
struct Pixel {
    int r, g, b;
};

class UiRendererTest : public UiFixture {
protected:
    // Installed while the fixture is being constructed, before SetUp opens the window, so the
    // pressed-button case can drive the pointer through it.
    engine::PointerInput& pointerInput = engine.install<engine::PointerInput>(engine);
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override {
        engine::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        window = engine::Window::open(engine, options);
        // The skip returns from SetUp with no renderer made and keeps the test body from running,
        // but TearDown still runs, which is why it checks the window.
        if (!window) GTEST_SKIP() << "no display: SDL video cannot start here";
        renderer = std::make_unique<engine::UiRenderer>();
    }
    void TearDown() override {
        // The renderer is destroyed with its window's context current, so that any OpenGL calls it
        // makes on the way out reach the right context.
        if (window) window->makeCurrent();
        renderer.reset();
    }

    engine::Image& image(const char* name, engine::SceneObject& parent, Vec2 bottomLeft, Vec2 size, Color color) {
        auto& added = box(name, parent, bottomLeft, size).addComponent<engine::Image>();
        added.color = color;
        return added;
    }

    // Clears to black, draws the interface, reads the framebuffer (rows from the bottom).
    void draw(engine::UiRenderer& with) {
        window->makeCurrent();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        with.draw(engine, window->drawableSize());
        // Refilled with zeros at each draw, so a read that fails leaves black rather than the
        // pixels of the previous case.
        pixels.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
        // Rows are packed without padding, which the index arithmetic in at() relies on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    void draw() { draw(*renderer); }

    Pixel at(int x, int y) const {
        // Four bytes a pixel, with y counted up from the bottom row as glReadPixels delivers it:
        // (160, 90) starts at byte (90 * 320 + 160) * 4 = 115840. There is no bounds check, so
        // callers must stay inside the window.
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Pixels brighter than half grey inside [x0, x1) x [y0, y1).
    int litPixels(int x0, int y0, int x1, int y1) const {
        // The three channels are summed and must exceed 384, so white text (765) counts while pure
        // red (255) does not.
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) lit += at(x, y).r + at(x, y).g + at(x, y).b > 3 * 128 ? 1 : 0;
        return lit;
    }

    std::shared_ptr<engine::Window> window;
    std::unique_ptr<engine::UiRenderer> renderer;
    std::vector<std::uint8_t> pixels;
};

void expectNear(const Pixel& seen, const Pixel& expected) {
    // The margin of 4 absorbs rounding in blending: half of 255 is 127.5, and the test expects
    // 128.
    EXPECT_NEAR(seen.r, expected.r, 4);
    EXPECT_NEAR(seen.g, expected.g, 4);
    EXPECT_NEAR(seen.b, expected.b, 4);
}

TEST_F(UiRendererTest, ImagesShowTheirColourGroupAlphaLookAndCanvasOrder) {
    struct Case {
        const char* label;
        // Runs once the red image exists, so it can look the image up by name and change it, or
        // change the canvas around it.
        std::function<void()> arrange;
        Pixel atCentre;  // of a 100 x 100 red image at (110, 40)
        // Read at (20, 20). Cases that leave it out expect the black of the clear there; the
        // full-window blue canvases turn it blue whether they lie above or below the red image.
        Pixel atCorner = {0, 0, 0};  // outside it
    };
    const Case cases[] = {
        {"a plain image", [] {}, {255, 0, 0}},
        {"half a group's alpha",
         [this] { canvasObject.addComponent<engine::CanvasGroup>().alpha = 0.5f; }, {128, 0, 0}},
        {"a pressed button",
         [this] {
             engine.findObject("Red")->addComponent<engine::Button>();
             // (160, 90) is the centre of the red image, 110 + 50 and 40 + 50. The frame run after
             // the press lets the input reach the button before the picture is drawn.
             pointerInput.pointer().moveTo(160, 90);
             pointerInput.pointer().press();
             frames(1);
         },
         {199, 0, 0}},
        {"a higher canvas on top",
         [this] { image("Blue", makeCanvas("Over", 1), {0, 0}, {kWidth, kHeight}, {0, 0, 1, 1}); }, {0, 0, 255},
         {0, 0, 255}},
        {"a lower canvas below",
         [this] { image("Blue", makeCanvas("Under", -1), {0, 0}, {kWidth, kHeight}, {0, 0, 1, 1}); }, {255, 0, 0},
         {0, 0, 255}},
        {"a disabled canvas",
         [this] { canvasObject.getComponent<engine::Canvas>()->setEnabled(false); }, {0, 0, 0}},
        {"an inactive image", [this] { engine.findObject("Red")->setActive(false); }, {0, 0, 0}},
    };
    // All cases share one engine and one canvas, so the end of each round has to undo whatever any
    // arrange may have done. A new case that changes something else needs its own undoing here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::SceneObject& red = image("Red", canvasObject, {110, 40}, {100, 100}, {1, 0, 0, 1}).object();
        c.arrange();
        draw();
        expectNear(at(160, 90), c.atCentre);
        expectNear(at(20, 20), c.atCorner);
        pointerInput.pointer().release();
        frames(1);
        // Removes the extra canvases, "Over" and "Under", which have no parent. The shared canvas
        // is spared, and the red image is destroyed on its own below.
        for (engine::SceneObject* o : engine.objects())
            if (o != &canvasObject && o->transform().parent() == nullptr) engine.destroy(*o);
        engine.destroy(red);
        if (auto* group = canvasObject.getComponent<engine::CanvasGroup>()) engine.destroy(*group);
        canvasObject.getComponent<engine::Canvas>()->setEnabled(true);
        // A frame passes before the next case makes another "Red", which the cases find by name.
        frames(1);
    }
}

TEST_F(UiRendererTest, SlidersAndTogglesShowTheirState) {
    constexpr Pixel kAccent{64, 166, 255}, kBlack{0, 0, 0}, kBox{230, 230, 230};
    struct Case {
        const char* label;
        // The control spans x from 20 to 220 and y from 70 to 110, so all probes sit on its middle
        // line, y = 90.
        std::function<void(engine::SceneObject&)> arrange;  // on a 200 x 40 control at (20, 70)
        Vec2 probe;
        Pixel expected;
    };
    const auto halfSlider = [](engine::SceneObject& o) { o.addComponent<engine::Slider>().setValue(0.5f); };
    // At a value of 0.5 the handle is centred at 20 + 200 * 0.5 = 120. The probe at 60 therefore
    // falls on the fill and the one at 180 on the bare track.
    const Case cases[] = {
        {"slider fill below the value", halfSlider, {60, 90}, kAccent},
        {"slider track beyond it", halfSlider, {180, 90}, kBlack},
        {"slider handle at the value", halfSlider, {120, 90}, {255, 255, 255}},
        {"toggle on", [](engine::SceneObject& o) { o.addComponent<engine::Toggle>().setIsOn(true); }, {40, 90}, kAccent},
        {"toggle off", [](engine::SceneObject& o) { o.addComponent<engine::Toggle>(); }, {40, 90}, kBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::SceneObject& control = box("Control", canvasObject, {20, 70}, {200, 40});
        c.arrange(control);
        draw();
        const Pixel seen = at(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y));
        // A wider margin than the 4 of expectNear, so these colours need only match roughly.
        EXPECT_NEAR(seen.r, c.expected.r, 12);
        EXPECT_NEAR(seen.g, c.expected.g, 12);
        EXPECT_NEAR(seen.b, c.expected.b, 12);
        engine.destroy(control);
        frames(1);
    }
}

TEST_F(UiRendererTest, TextIsDrawnInsideItsRectangleWhereItIsAligned) {
    struct Case {
        const char* label;
        const char* text;
        engine::TextAlignment alignment;
        // Whether text shows up on each side of the window's middle; centred text has to reach
        // into both.
        bool leftHalfLit, rightHalfLit;
    };
    const Case cases[] = {
        {"latin, left", "HUD 123", engine::TextAlignment::MiddleLeft, true, false},
        {"cyrillic, right", "Дрифт", engine::TextAlignment::MiddleRight, false, true},
        {"bold markup, centred", "<b>ОК</b>", engine::TextAlignment::MiddleCenter, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::SceneObject& label = box("Label", canvasObject, {0, 60}, {320, 60});
        auto& text = label.addComponent<engine::RichTextLabel>();
        text.text = c.text;
        text.fontSize = 32;
        text.alignment = c.alignment;
        draw();
        // The two areas leave a gap of 20 pixels, x from 150 to 170, around the middle. Up to 40
        // lit pixels still count as unlit.
        EXPECT_EQ(litPixels(0, 60, 150, 120) > 40, c.leftHalfLit);
        EXPECT_EQ(litPixels(170, 60, 320, 120) > 40, c.rightHalfLit);
        // The bands stop 10 pixels short of the label's rectangle, which spans y from 60 to 120,
        // and there not a single lit pixel is allowed.
        EXPECT_EQ(litPixels(0, 0, 320, 50) + litPixels(0, 130, 320, 180), 0) << "nothing outside the rectangle";
        engine.destroy(label);
        frames(1);
    }
}

TEST_F(UiRendererTest, WithoutTheFontTextsAreSkippedWithOneLogLine) {
    // Shows that a missing font costs only the text: the image must still be drawn.
    image("Red", canvasObject, {0, 0}, {40, 40}, {1, 0, 0, 1});
    auto& text = box("Label", canvasObject, {0, 60}, {320, 60}).addComponent<engine::Text>();
    text.text = "Missing";
    text.fontSize = 32;
    engine::UiRenderer fontless("/nonexistent/fonts");
    // Drawn twice, because one draw could not tell a message logged once from one logged at every
    // frame.
    draw(fontless);
    draw(fontless);
    EXPECT_EQ(litPixels(0, 60, 320, 120), 0);
    expectNear(at(20, 20), {255, 0, 0});
    int fontLines = 0;
    for (const std::string& line : log.texts()) fontLines += line.find("Font not found") != std::string::npos;
    EXPECT_EQ(fontLines, 1);
}

}  // namespace
}  // namespace enginetest
