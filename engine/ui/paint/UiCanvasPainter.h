#pragma once
// Turns the engine's interface into a draw list, without touching OpenGL:
// every enabled, active root Canvas in sortOrder (equal: creation order),
// and inside each the objects active in the hierarchy, depth first, children
// in order - the order PointerInput hits in reverse. On each object with a
// RectTransform, in this order:
//   Image        its sprite (UiSprites) in its shown colour, tinted by the
//                look (normal, highlighted, pressed, disabled) of a button,
//                toggle or slider on the same object
//                and turned by the object's world rotation about the
//                screen's z axis, about the image's centre
//   Slider       a track (unless the object has an Image), the fill up to
//                the value, and while it is interactable a round handle in
//                the slider's look colour (a read-only bar has none)
//   Toggle       a check box at the left end, filled while on
//   Text         its glyphs; a RichTextLabel with its markup's styles
// Everything fades with the CanvasGroup alpha above it.

#include "engine/ui/UiRect.h"
#include "engine/ui/paint/UiDrawList.h"

#include <set>
#include <string>

namespace engine {

class Engine;
class Image;
class SceneObject;
class Slider;
class Text;
class Toggle;
class UiFontFaces;
class UiGlyphAtlas;
struct UiLaidGlyph;

class UiCanvasPainter {
public:
    UiCanvasPainter(const UiFontFaces& faces, UiGlyphAtlas& atlas) : faces_(faces), atlas_(atlas) {}

    // pixelScale: framebuffer pixels per interface pixel, for crisp glyphs.
    void paint(const Engine& engine, float pixelScale, UiDrawList& out);

private:
    void paintObject(const SceneObject& object);
    void paintImage(const Image& image, const UiRect& rect);
    void paintSlider(const Slider& slider, const UiRect& rect);
    void paintToggle(const Toggle& toggle, const UiRect& rect);
    void paintText(const Text& text, const UiRect& rect);
    void paintGlyph(const UiLaidGlyph& glyph);

    const UiFontFaces& faces_;
    UiGlyphAtlas& atlas_;
    std::set<std::string> unknownSprites_;  // each reported once
    UiDrawList* out_ = nullptr;
    float pixelScale_ = 1.0f;
};

}  // namespace engine
