// Turned shapes: a quad turned about a point moves its corners and keeps its
// own frame (so the shader cuts the same shape), the pointer sprite points
// where it is turned, and the canvas painter turns an image by its object's
// rotation about the screen's z axis.

#include "tests/engine/EngineFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/paint/UiCanvasPainter.h"
#include "engine/ui/paint/UiDrawList.h"
#include "engine/ui/paint/UiFontFaces.h"
#include "engine/ui/paint/UiGlyphAtlas.h"
#include "engine/ui/paint/UiSprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace enginetest {
namespace {

using engine::UiDrawList;
using engine::UiRect;
using engine::Vec2;

constexpr float kQuarterTurn = 1.57079633f;

struct Extent {
    Vec2 min{1e9f}, max{-1e9f};
};

Extent extentOf(const UiDrawList& list) {
    Extent e;
    for (const engine::UiVertex& v : list.vertices()) {
        e.min = glm::min(e.min, v.position);
        e.max = glm::max(e.max, v.position);
    }
    return e;
}

TEST(UiTurnedShapes, AQuadTurnsItsCornersAboutThePivotAndKeepsItsOwnFrame) {
    struct Case {
        float radians;
        Vec2 bottomLeftAt;
    };
    // The rectangle (0, 0)-(10, 20) turned about its centre (5, 10).
    const Case cases[] = {{0.0f, {0, 0}}, {kQuarterTurn, {15, 5}}, {2.0f * kQuarterTurn, {10, 20}}};
    for (const Case& c : cases) {
        UiDrawList list;
        list.addRectangle(UiRect{{0, 0}, {10, 20}}, {1, 1, 1, 1}, 2.0f, {{5, 10}, c.radians});
        ASSERT_EQ(list.vertices().size(), 6u);
        const engine::UiVertex& bottomLeft = list.vertices().front();
        EXPECT_NEAR(bottomLeft.position.x, c.bottomLeftAt.x, 1e-4f) << c.radians;
        EXPECT_NEAR(bottomLeft.position.y, c.bottomLeftAt.y, 1e-4f) << c.radians;
        EXPECT_EQ(bottomLeft.local, Vec2(-5, -10)) << "the shape's own frame does not turn";
        EXPECT_EQ(bottomLeft.halfSize, Vec2(5, 10));
    }
}

TEST(UiTurnedShapes, ThePointerSpriteReachesTheEdgeItPointsTo) {
    ASSERT_TRUE(engine::UiSprites::known("pointer"));
    const UiRect rect{{0, 0}, {40, 40}};
    UiDrawList up, left;
    engine::UiSprites::draw("pointer", rect, {1, 1, 1, 1}, up);
    engine::UiSprites::draw("pointer", rect, {1, 1, 1, 1}, left, kQuarterTurn);
    const Extent upward = extentOf(up), leftward = extentOf(left);
    // The quads' corners reach beyond the drawn shape; the tip is the turned
    // square's corner, which is a vertex itself.
    EXPECT_NEAR(upward.max.y, 40.0f, 1e-3f) << "the tip at the top";
    EXPECT_NEAR(leftward.min.x, 0.0f, 1e-3f) << "turned a quarter, the tip at the left";
    EXPECT_GT(upward.min.y, -1e-3f) << "the round end inside the rectangle";
}

using UiTurnedImage = EngineFixture;

TEST_F(UiTurnedImage, ThePainterTurnsAnImageByItsObjectsRotationAboutItsCentre) {
    engine::SceneObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    canvas.addComponent<engine::RectTransform>();
    engine::SceneObject& arrow = engine.createObject("Arrow", &canvas);
    auto& rect = arrow.addComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.sizeDelta = {40.0f, 20.0f};
    rect.anchoredPosition = {100.0f, 100.0f};
    arrow.addComponent<engine::Image>();

    const engine::UiFontFaces faces;
    engine::UiGlyphAtlas atlas;
    engine::UiCanvasPainter painter(faces, atlas);
    const auto extentPainted = [&] {
        UiDrawList list;
        painter.paint(engine, 1.0f, list);
        return extentOf(list);
    };
    Extent e = extentPainted();
    EXPECT_NEAR(e.max.x - e.min.x, 40.0f, 1e-3f);
    EXPECT_NEAR(e.max.y - e.min.y, 20.0f, 1e-3f);

    arrow.transform().setRotation(glm::angleAxis(kQuarterTurn, engine::Vec3(0, 0, 1)));
    e = extentPainted();
    EXPECT_NEAR(e.max.x - e.min.x, 20.0f, 1e-3f) << "a quarter turn stands it upright";
    EXPECT_NEAR(e.max.y - e.min.y, 40.0f, 1e-3f);
    EXPECT_NEAR((e.min.x + e.max.x) * 0.5f, 100.0f, 1e-3f) << "about its own centre";
    EXPECT_NEAR((e.min.y + e.max.y) * 0.5f, 100.0f, 1e-3f);
}

}  // namespace
}  // namespace enginetest
