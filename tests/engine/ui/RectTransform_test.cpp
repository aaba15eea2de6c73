// Rectangle layout: screen corners from anchors, pivot, size, position and
// scale through the parent chain, and group transparency down the hierarchy.

#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/Screen.h"

namespace enginetest {
namespace {

using engine::RectTransform;
using engine::UiRect;
using engine::Vec2;
using engine::Vec3;

class RectTransformTest : public UiFixture {};

// Compares within a thousandth of a pixel, since scaling and anchoring in floats can leave small
// rounding errors. The label tells which case failed.
void expectRect(const UiRect& actual, const UiRect& expected, const std::string& label) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << label;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << label;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << label;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << label;
}

// Sizes assume a screen of 1280 by 720. For the centred case the anchor lies at (640, 360), and
// half of 100 by 50 on each side gives (590, 335) to (690, 385).
TEST_F(RectTransformTest, ScreenRectangleFollowsAnchorsPivotPositionSizeAndScale) {
    struct Case {
        const char* label;
        // The placement lists lower anchor, upper anchor, pivot, anchored position and size delta.
        // The size delta is added to the span between the anchors: with a full stretch, -20 leaves
        // 1260 of 1280 pixels, which a central pivot splits into margins of 10.
        RectPlacement placement;
        // Scale works about the pivot, which stays in place. With the pivot at (640, 360) and
        // scale 2, the box of 100 by 50 grows right and down to (840, 260). With scale -1 it flips
        // to the left and upwards.
        float scale;
        UiRect expected;
    };
    const Case cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, 1, {{590, 335}, {690, 385}}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, 1, {{10, 20}, {110, 70}}},
        {"stretched with a margin", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, 1, {{10, 10}, {1270, 710}}},
        {"top-right, pivot top-right", {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}}, 1, {{1175, 665}, {1275, 715}}},
        {"stretched across the top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}}, 1, {{0, 640}, {1280, 720}}},
        {"scaled about a top-left pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}}, 2,
         {{640, 260}, {840, 360}}},
        // A negative scale turns the corners round: the rectangle still runs from its lowest to its highest.
        {"mirrored about a top-left pivot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}}, -1,
         {{540, 360}, {640, 410}}},
    };
    for (const Case& c : cases) {
        // Each case gets a new object. Earlier ones stay in the canvas but have no effect on the
        // layout of their siblings.
        engine::SceneObject& object = element(c.label, canvasObject, c.placement);
        object.transform().setLocalScale(Vec3(c.scale, c.scale, 1));
        expectRect(object.getComponent<RectTransform>()->screenRect(), c.expected, c.label);
    }
}

// With y pointing up, the order is bottom left, top left, top right, bottom right. Code that
// indexes the corners depends on it.
TEST_F(RectTransformTest, CornersRunFromBottomLeftClockwise) {
    const auto corners = box("Box", canvasObject, {10, 20}, {100, 50}).getComponent<RectTransform>()->worldCorners();
    EXPECT_EQ(corners[0], Vec2(10, 20));
    EXPECT_EQ(corners[1], Vec2(10, 70));
    EXPECT_EQ(corners[2], Vec2(110, 70));
    EXPECT_EQ(corners[3], Vec2(110, 20));
}

TEST_F(RectTransformTest, ParentScaleAndPlacementCarryDownTheChain) {
    // The box has its pivot at the bottom left, so at half scale it covers (100, 100) to (200,
    // 200) on screen.
    engine::SceneObject& panel = box("Panel", canvasObject, {100, 100}, {200, 200});
    panel.transform().setLocalScale(Vec3(0.5f, 0.5f, 1));
    // An object without a rectangle in between does not break the chain.
    engine::SceneObject& holder = engine.createObject("Holder", &panel);
    engine::SceneObject& badge = element("Badge", holder, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}});
    auto& rect = *badge.getComponent<RectTransform>();
    // Holder has no rectangle, so the parent rectangle is the next one further up.
    EXPECT_EQ(rect.parentRect(), panel.getComponent<RectTransform>());
    // The badge sits on the panel's top-right corner at (200, 200). Its 50 units shrink to 25
    // pixels under the parent's scale, which puts its lower corner at (175, 175).
    expectRect(rect.screenRect(), {{175, 175}, {200, 200}}, "badge in the top-right of a half-size panel");
    EXPECT_EQ(rect.size(), Vec2(50, 50)) << "size is in the element's own units";
}

TEST_F(RectTransformTest, AFramePassReusesParentsWithinItselfAndSeesChangesInTheNext) {
    engine::SceneObject& panel = box("Panel", canvasObject, {100, 100}, {200, 200});
    panel.transform().setLocalScale(Vec3(0.5f, 0.5f, 1));
    auto& panelRect = *panel.getComponent<RectTransform>();
    auto& badge = *element("Badge", panel, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}}).getComponent<RectTransform>();
    {
        // Within one pass the frames of parents are worked out once and reused, so a change of
        // layout needs a new pass to be seen. The inner block ends this pass before the panel
        // moves.
        const RectTransform::FramePass pass;
        EXPECT_EQ(badge.screenRect(pass), badge.screenRect()) << "bit for bit the rectangle without a pass";
        EXPECT_EQ(panelRect.screenRect(pass), panelRect.screenRect()) << "the parent met through its child";
    }
    // A frame kept by one pass is not another pass's: the moved panel carries its badge along.
    panelRect.anchoredPosition += Vec2(40, 0);
    const RectTransform::FramePass next;
    EXPECT_EQ(badge.screenRect(next), badge.screenRect());
    // The panel moved by 40 pixels on the unscaled canvas, so the badge goes from 175 to 215 in x
    // and keeps its size.
    expectRect(badge.screenRect(next), {{215, 175}, {240, 200}}, "badge of the moved panel");
}

// A rectangle keeps its last frame between reads: every input changed since,
// its own or one up the chain, shows in the next read, bit for bit the
// rectangle a fresh copy of the chain lays out.
TEST_F(RectTransformTest, AKeptFrameFollowsEveryChangeOfItsInputsAndOfItsParents) {
    // Holds every input of a panel with a badge inside, so that one case can change a single value
    // and the same chain can be built or restored from it.
    struct Chain {
        // At 1280 by 720 the panel's pivot lands on (740, 460), and with scale 0.5 it covers 100
        // pixels up to (840, 560).
        RectPlacement panel{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {200, 200}};  // follows the screen
        float panelScale = 0.5f;
        // Hangs from the panel's top-right corner. Under the half scale its offset of (-3, -4)
        // becomes (-1.5, -2), so the upper corner of the badge lies at (838.5, 558).
        RectPlacement badge{{1, 1}, {1, 1}, {1, 1}, {-3, -4}, {50, 40}};
        float badgeScale = 1.0f;
    };
    // Lays the chain out on fresh objects: nothing kept from before.
    auto freshBadge = [this](const Chain& c, const std::string& name) -> RectTransform& {
        engine::SceneObject& panel = element(name + " panel", canvasObject, c.panel);
        panel.transform().setLocalScale(Vec3(c.panelScale, c.panelScale, 1));
        engine::SceneObject& badge = element(name + " badge", panel, c.badge);
        badge.transform().setLocalScale(Vec3(c.badgeScale, c.badgeScale, 1));
        // The object stays in the scene after the lambda returns, and no test step destroys it, so
        // the reference remains usable.
        return *badge.getComponent<RectTransform>();
    };
    auto place = [](RectTransform& rect, const RectPlacement& p, float scale) {
        // These are plain assignments with no call that announces a change. The next read has to
        // find out for itself that a kept frame is out of date.
        rect.anchorMin = p.anchorMin;
        rect.anchorMax = p.anchorMax;
        rect.pivot = p.pivot;
        rect.anchoredPosition = p.anchoredPosition;
        rect.sizeDelta = p.sizeDelta;
        rect.transform().setLocalScale(Vec3(scale, scale, 1));
    };
    const struct Case {
        const char* label;
        // A plain function pointer is enough because the changes capture nothing and work only on
        // the chain passed in.
        void (*change)(Chain&);
    } cases[] = {
        {"own anchored position", [](Chain& c) { c.badge.anchoredPosition.x += 7; }},
        {"own size", [](Chain& c) { c.badge.sizeDelta.y = 12; }},
        {"own pivot", [](Chain& c) { c.badge.pivot = {0.25f, 0.5f}; }},
        {"own lower anchor", [](Chain& c) { c.badge.anchorMin = {0, 0.5f}; }},
        {"own upper anchor", [](Chain& c) { c.badge.anchorMax = {1, 0.75f}; }},
        {"own scale", [](Chain& c) { c.badgeScale = -2; }},
        {"own position to a zero of the other sign", [](Chain& c) { c.badge.anchoredPosition.x = -0.0f; }},
        {"the parent's position", [](Chain& c) { c.panel.anchoredPosition.y = 300; }},
        {"the parent's anchors", [](Chain& c) { c.panel.anchorMax = {1, 1}; }},
        {"the parent's scale", [](Chain& c) { c.panelScale = 3; }},
    };
    const Chain start;
    // This one badge and its panel are reused for all cases, so whatever they keep from earlier
    // reads is really put to the test.
    RectTransform& badge = freshBadge(start, "Kept");
    RectTransform& panel = *badge.parentRect();
    for (const Case& c : cases) {
        // Starts from a fresh copy, so each case differs from the start in one input only.
        Chain changed = start;
        c.change(changed);
        {
            const RectTransform::FramePass pass;
            badge.screenRect(pass);  // the frames of the start kept, by a pass and without
        }
        // Reads once more without a pass, since both kinds of read must notice the change that
        // follows.
        badge.screenRect();
        place(panel, changed.panel, changed.panelScale);
        place(badge, changed.badge, changed.badgeScale);
        // Read before the fresh copy is made: new objects renew every link.
        const UiRect kept = badge.screenRect();
        const auto keptCorners = badge.worldCorners();
        const RectTransform::FramePass pass;
        const UiRect keptInAPass = badge.screenRect(pass);
        const RectTransform& fresh = freshBadge(changed, c.label);
        // Compared exactly and not within a tolerance: a kept frame must give the same bits as a
        // new calculation.
        EXPECT_EQ(kept, fresh.screenRect()) << c.label;
        EXPECT_EQ(keptInAPass, fresh.screenRect()) << c.label << ", in a pass";
        EXPECT_EQ(keptCorners, fresh.worldCorners()) << c.label;
        // Puts the start values back so that the next case again begins from a known chain.
        place(panel, start.panel, start.panelScale);
        place(badge, start.badge, start.badgeScale);
    }
    // The screen is the top of every chain.
    badge.screenRect();
    engine.screen().setSize({800, 600});
    // The panel is anchored to the centre, now (400, 300), so the badge has to move although no
    // field in the chain was written. Its upper corner comes to (598.5, 498).
    const UiRect afterTheScreen = badge.screenRect();
    EXPECT_EQ(afterTheScreen, freshBadge(start, "After the screen").screenRect()) << "a new screen size";
    // Moved under another rectangle, nothing else changed.
    badge.screenRect();
    engine::SceneObject& other = box("Other", canvasObject, {10, 10}, {60, 60});
    // With false the local values are kept, so the badge lands somewhere else on screen. Other
    // covers (10, 10) to (70, 70) at scale 1, so the offset of (-3, -4) now counts in full from
    // (70, 70).
    badge.transform().setParent(&other, false);
    const RectTransform::FramePass pass;
    EXPECT_EQ(badge.screenRect(pass).max, Vec2(70 - 3, 70 - 4)) << "under another parent";
}

TEST_F(RectTransformTest, SettingAScreenPositionMovesThePivotThere) {
    engine::SceneObject& panel = box("Panel", canvasObject, {100, 100}, {200, 200});
    // The scale of 2 means that a distance on screen is twice the distance in the panel's units.
    // Setting the position has to undo this, or the pivot would miss the target.
    panel.transform().setLocalScale(Vec3(2, 2, 1));
    auto& rect = *element("Info", panel, {}).getComponent<RectTransform>();
    rect.setScreenPosition({700, 300});
    EXPECT_NEAR(rect.screenPosition().x, 700, 1e-3f);
    EXPECT_NEAR(rect.screenPosition().y, 300, 1e-3f);
}

TEST_F(RectTransformTest, SetSizeAccountsForStretchedAnchors) {
    auto& rect = *element("Bar", canvasObject, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 10}}).getComponent<RectTransform>();
    EXPECT_EQ(rect.size(), Vec2(1280, 10));
    // The anchors already span 1280 in width, so a size of 1000 is stored as a delta of 1000 -
    // 1280 = -280. In height the anchors coincide and the delta is the size itself. The central
    // pivot keeps the bar around x 640, from 140 to 1140.
    rect.setSize({1000, 30});
    EXPECT_EQ(rect.sizeDelta, Vec2(-280, 30));
    expectRect(rect.screenRect(), {{140, 0}, {1140, 30}}, "resized bar");
}

TEST_F(RectTransformTest, TheCanvasCoversTheScreenAndFollowsItsSize) {
    auto& stretched = *element("Full", canvasObject, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                           .getComponent<RectTransform>();
    // Both rectangles have to follow without a frame in between.
    engine.screen().setSize({800, 600});
    expectRect(canvasObject.getComponent<RectTransform>()->screenRect(), {{0, 0}, {800, 600}}, "canvas");
    expectRect(stretched.screenRect(), {{0, 0}, {800, 600}}, "stretched child");

    // A width of zero is refused as a whole: the height is not taken either, and the size stays as
    // it was.
    engine.screen().setSize({0, 600});
    EXPECT_EQ(engine.screen().size(), Vec2(800, 600));
    EXPECT_EQ(log.lines().size(), 1u) << "a refused size is logged";
}

TEST_F(RectTransformTest, GroupAlphaIsTheProductOfTheEnabledGroupsAbove) {
    engine::SceneObject& panel = box("Panel", canvasObject, {0, 0}, {10, 10});
    engine::SceneObject& row = box("Row", panel, {0, 0}, {10, 10});
    engine::SceneObject& icon = box("Icon", row, {0, 0}, {10, 10});
    panel.addComponent<engine::CanvasGroup>().alpha = 0.5f;
    auto& rowGroup = row.addComponent<engine::CanvasGroup>();
    rowGroup.alpha = 0.1f;
    // A disabled group is left out of the product, so its 0.1 does not count yet.
    rowGroup.setEnabled(false);
    icon.addComponent<engine::CanvasGroup>().alpha = 0.4f;
    auto& image = icon.addComponent<engine::Image>();
    image.color = {1, 0, 0, 0.5f};

    // Panel 0.5 times icon 0.4 gives 0.2. An object's own group counts along with those above it.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::effectiveAlpha(icon), 0.2f);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::effectiveAlpha(row), 0.5f);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::effectiveAlpha(canvasObject), 1.0f);
    // The image's own alpha of 0.5 times the group alpha of 0.2 gives 0.1. The colour channels are
    // left as they are.
    EXPECT_FLOAT_EQ(image.shownColor().a, 0.1f);
    EXPECT_FLOAT_EQ(image.shownColor().r, 1.0f);

    rowGroup.setEnabled(true);
    // Enabling the row brings its factor back: 0.5 * 0.1 * 0.4 = 0.02.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::effectiveAlpha(icon), 0.02f);
}

}  // namespace
}  // namespace enginetest
