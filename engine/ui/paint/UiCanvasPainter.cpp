/*
 * Walks the interface's object trees and emits quads for images, sliders, toggles and text into a
 * draw list. Root canvases are gathered and sorted, then each tree is painted parent before
 * children, so later quads lie over earlier ones. Text goes from styled runs through layout to
 * single glyphs, whose bitmaps come from the shared atlas. The output list and pixel scale are
 * kept in members for the length of one paint call, and the paint helpers depend on them being
 * set.
 */
#include "engine/ui/paint/UiCanvasPainter.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/paint/UiFontFaces.h"
#include "engine/ui/paint/UiGlyphAtlas.h"
#include "engine/ui/paint/UiSprites.h"
#include "engine/ui/paint/UiTextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr Color kTrackColor{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Color kAccentColor{0.25f, 0.65f, 1.0f, 1.0f};
constexpr Color kBoxColor{1.0f, 1.0f, 1.0f, 0.9f};
// Bounds the atlas space one glyph can take, at the price of softer edges on very large text.
constexpr int kMaxRasterPixels = 160;  // larger glyphs are scaled up from this size

Color tinted(Color color, Color tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

Color faded(Color color, float alpha) {
    color.a *= alpha;
    return color;
}

// A canvas nested under another is reached by the walk from its ancestor, so listing it as well
// would paint it twice.
bool isRootCanvas(const Canvas& canvas) {
    const SceneObject* parent = canvas.object().transform().parent();
    return canvas.isActiveAndEnabled() && (parent == nullptr || parent->getComponentInParent<Canvas>() == nullptr);
}

// An image is drawn turned by its object's world rotation about the screen's
// z axis (the angle of its turned x axis), about its rectangle's centre.
float screenTurn(const SceneObject& object) {
    // With no turn the x axis stays (1, 0) and the angle is 0; a quarter turn about z gives (0, 1)
    // and so pi/2.
    const Vec3 turnedX = object.transform().rotation() * Vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(turnedX.y, turnedX.x);
}

UiRect inset(const UiRect& rect, float by) { return {rect.min + Vec2(by), rect.max - Vec2(by)}; }

}  // namespace

void UiCanvasPainter::paint(const Engine& engine, float pixelScale, UiDrawList& out) {
    std::vector<Canvas*> canvases = engine.findComponents<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !isRootCanvas(*c); });
    // Stable, so canvases with equal sortOrder keep the order in which the engine returned them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    out_ = &out;
    // Glyph placement divides by this scale, so zero or a negative value falls back to 1.
    pixelScale_ = pixelScale > 0.0f ? pixelScale : 1.0f;
    for (const Canvas* canvas : canvases) paintObject(canvas->object());
    // The list belongs to the caller, so the pointer is not kept past this call.
    out_ = nullptr;
}

void UiCanvasPainter::paintObject(const SceneObject& object) {
    // Returning here prunes the whole subtree. An object without a RectTransform draws nothing
    // itself, but its children are still visited.
    if (!object.activeInHierarchy()) return;
    if (const auto* transform = object.getComponent<RectTransform>()) {
        const UiRect rect = transform->screenRect();
        if (const auto* image = object.getComponent<Image>(); image && image->isActiveAndEnabled())
            paintImage(*image, rect);
        if (const auto* slider = object.getComponent<Slider>(); slider && slider->isActiveAndEnabled())
            paintSlider(*slider, rect);
        if (const auto* toggle = object.getComponent<Toggle>(); toggle && toggle->isActiveAndEnabled())
            paintToggle(*toggle, rect);
        if (const auto* text = object.getComponent<Text>(); text && text->isActiveAndEnabled())
            paintText(*text, rect);
    }
    for (const SceneObject* child : object.transform().children()) paintObject(*child);
}

void UiCanvasPainter::paintImage(const Image& image, const UiRect& rect) {
    Color color = image.shownColor();
    if (const auto* selectable = image.object().getComponent<Selectable>(); selectable && selectable->enabled())
        color = tinted(color, selectable->lookColor());
    // The insert reports true only the first time a name is added, so an unknown sprite is logged
    // once per painter and not on every frame.
    if (!UiSprites::known(image.sprite) && unknownSprites_.insert(image.sprite).second)
        Log::warning("Unknown sprite \"" + image.sprite + "\"; drawn as a plain rectangle", &image.object());
    UiSprites::draw(image.sprite, rect, color, *out_, screenTurn(image.object()));
}

void UiCanvasPainter::paintSlider(const Slider& slider, const UiRect& rect) {
    const float alpha = CanvasGroup::effectiveAlpha(slider.object());
    const float radius = rect.size().y * 0.5f;
    if (slider.object().getComponent<Image>() == nullptr) out_->addRectangle(rect, faded(kTrackColor, alpha), radius);
    // For a rectangle from x = 100 to 300 and a normalized value of 0.25, the fill ends at 150. At
    // value 0 there is no width to fill, and the quad is skipped.
    const float fillX = rect.min.x + rect.size().x * slider.normalizedValue();
    if (fillX > rect.min.x)
        out_->addRectangle({rect.min, {fillX, rect.max.y}}, faded(kAccentColor, alpha), radius);
    if (!slider.isInteractable()) return;
    // A half size of 0.8 of the height makes the handle stand out from the track: a 20 pixel high
    // slider gets a 32 pixel handle, 6 pixels beyond the track above and below.
    const Vec2 handleHalf(rect.size().y * 0.8f);
    const Vec2 centre{fillX, rect.center().y};
    out_->addEllipse({centre - handleHalf, centre + handleHalf}, faded(slider.lookColor(), alpha));
}

void UiCanvasPainter::paintToggle(const Toggle& toggle, const UiRect& rect) {
    const float alpha = CanvasGroup::effectiveAlpha(toggle.object());
    // The shorter side sets the box, so it stays square: a 120 by 20 rectangle gives a 20 pixel
    // box at the left, and the mark, inset by 4 on each edge, is 12 pixels wide.
    const float side = std::min(rect.size().x, rect.size().y);
    const Vec2 boxMin{rect.min.x, rect.center().y - side * 0.5f};
    const UiRect box{boxMin, boxMin + Vec2(side)};
    out_->addRectangle(box, faded(tinted(kBoxColor, toggle.lookColor()), alpha), side * 0.15f);
    if (toggle.isOn()) out_->addRectangle(inset(box, side * 0.2f), faded(kAccentColor, alpha), side * 0.1f);
}

void UiCanvasPainter::paintText(const Text& text, const UiRect& rect) {
    if (!faces_.available() || text.text.empty()) return;
    const float alpha = CanvasGroup::effectiveAlpha(text.object());
    // A RichTextLabel is found as a Text, so the cast picks out its styled runs; plain text
    // becomes a single run with the component's own colour and size.
    const auto* rich = dynamic_cast<const RichTextLabel*>(&text);
    std::vector<RichTextRun> runs =
        rich ? rich->runs() : std::vector<RichTextRun>{{text.text, false, false, text.color, text.fontSize}};
    // Fades this call's own copy of the runs, so the component's colour is not dimmed further on
    // each frame.
    for (RichTextRun& run : runs) run.color.a *= alpha;

    for (const UiLaidGlyph& glyph : UiTextLayout::layout(runs, rect, text.alignment, faces_)) paintGlyph(glyph);
}

void UiCanvasPainter::paintGlyph(const UiLaidGlyph& glyph) {
    // Rasterizing at a whole framebuffer size keeps glyphs crisp, and grow makes up the
    // difference. Size 100 at pixelScale 2 wants 200 pixels, is rasterized at 160 and grows by
    // 1.25, so a 40 pixel wide bitmap covers 50 framebuffer pixels, or 25 interface pixels.
    const float devicePixels = glyph.size * pixelScale_;
    const int rasterPixels = std::clamp(static_cast<int>(std::lround(devicePixels)), 1, kMaxRasterPixels);
    const UiGlyphAtlas::Entry* entry = atlas_.find(*glyph.face, glyph.glyph, rasterPixels);
    // Covers glyphs the atlas gives no entry for and those with no ink, such as a space.
    if (entry == nullptr || entry->width == 0) return;
    // Placed in framebuffer pixels with the pen snapped to the pixel grid,
    // then taken back to interface pixels.
    const float grow = devicePixels / static_cast<float>(rasterPixels);
    const Vec2 pen{std::round(glyph.pen.x * pixelScale_), std::round(glyph.pen.y * pixelScale_)};
    const Vec2 bitmapSize(static_cast<float>(entry->width), static_cast<float>(entry->height));
    const Vec2 topLeft = pen + Vec2(static_cast<float>(entry->left), static_cast<float>(entry->top)) * grow;
    const Vec2 size = bitmapSize * grow;
    // The bitmap's top edge is the known one, and y goes up, so the bottom is found by subtracting
    // the height.
    const UiRect quad{Vec2(topLeft.x, topLeft.y - size.y) / pixelScale_,
                      Vec2(topLeft.x + size.x, topLeft.y) / pixelScale_};
    // Atlas positions are in texels; dividing by the atlas size turns them into 0..1 texture
    // coordinates.
    const Vec2 atlasMin(static_cast<float>(entry->x), static_cast<float>(entry->y));
    const float texel = 1.0f / static_cast<float>(UiGlyphAtlas::kSize);
    out_->addGlyph(quad, {atlasMin * texel, (atlasMin + bitmapSize) * texel}, glyph.color);
}

}  // namespace engine
