// What an advert hides: controls and read-outs of other canvases that its
// rectangle overlaps, never its own parts, never inactive ones, and nothing
// that merely touches its edge.

#include "ads/CoveredElements.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// Lays out small canvases on an 800 by 600 screen and checks which scene paths
// ads::coveredElements returns for an advert's object. canvas() makes a root and element() places
// a rectangle below it. The tests then add the button, slider or text that makes a rectangle worth
// reporting.
class CoveredElementsTest : public enginetest::EngineFixture {
protected:
    CoveredElementsTest() { engine.screen().setSize({800.0f, 600.0f}); }

    engine::SceneObject& canvas(const std::string& name) {
        engine::SceneObject& root = engine.createObject(name);
        root.addComponent<engine::Canvas>();
        root.addComponent<engine::RectTransform>();
        return root;
    }
    // An element at pixels [x0, x1] x [y0, y1] of the screen.
    engine::SceneObject& element(engine::SceneObject& parent, const std::string& name, float x0, float y0, float x1,
                                 float y1) {
        engine::SceneObject& object = engine.createObject(name, &parent);
        auto& rect = object.addComponent<engine::RectTransform>();
        // With anchors and pivot all at (0, 0), anchoredPosition is the rectangle's own corner and
        // sizeDelta its whole size, whatever the parent's size. UnderButton, given 350, 560, 450,
        // 590, gets position (350, 560) and size 100 by 30.
        rect.anchorMin = rect.anchorMax = rect.pivot = engine::Vec2{0.0f};
        rect.anchoredPosition = {x0, y0};
        rect.sizeDelta = {x1 - x0, y1 - y0};
        return object;
    }
};

TEST_F(CoveredElementsTest, NamesTheOverlappedControlsAndReadOutsOnly) {
    engine::SceneObject& game = canvas("Menu");
    element(game, "UnderButton", 350, 560, 450, 590).addComponent<engine::Button>();
    // Overlaps the strip only in part, over x 150 to 320 and y 540 to 555, so partial cover has to
    // count too.
    element(game, "UnderSlider", 100, 500, 320, 555).addComponent<engine::Slider>();
    element(game, "UnderText", 500, 545, 520, 580).addComponent<engine::Text>().text = "9999";
    element(game, "Touching", 100, 480, 200, 540).addComponent<engine::Button>();  // ends at the banner's edge
    element(game, "Far", 0, 0, 100, 100).addComponent<engine::Button>();
    // Has the same rectangle as UnderButton, so only its inactive state can keep it out of the
    // result.
    engine::SceneObject& hidden = element(game, "Hidden", 350, 560, 450, 590);
    hidden.addComponent<engine::Button>();
    hidden.setActive(false);
    engine::SceneObject& disabledText = element(game, "DisabledText", 350, 560, 450, 590);
    // Here the object stays active and just the component is disabled, which must be enough to
    // leave it out.
    disabledText.addComponent<engine::Text>().setEnabled(false);

    engine::SceneObject& ad = canvas("AdBanner");
    engine::SceneObject& strip = element(ad, "Strip", 150, 540, 650, 600);
    // The strip is itself a button and overlaps itself fully, yet must not be reported.
    strip.addComponent<engine::Button>();
    element(strip, "Title", 200, 550, 400, 590).addComponent<engine::Text>();

    // Comparing vectors also fixes the order of the paths, here the order in which the elements
    // were created.
    EXPECT_EQ(ads::coveredElements(engine, strip),
              (std::vector<std::string>{"Menu/UnderButton", "Menu/UnderSlider", "Menu/UnderText"}));
}

TEST_F(CoveredElementsTest, AnElementWithoutARectangleCoversNothing) {
    // This button fills the screen, so an advert with any area on screen would overlap it.
    element(canvas("Menu"), "Button", 0, 0, 800, 600).addComponent<engine::Button>();
    EXPECT_TRUE(ads::coveredElements(engine, engine.createObject("NotAnElement")).empty());
}

}  // namespace
