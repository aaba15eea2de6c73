/*
 * Assembles the object trees for a banner and an interstitial, each under a root canvas with its
 * own sort order. Parts are placed by fractions of their parent, while the strip and the close
 * button have pixel sizes. The picture's box is computed from the real pixel size, because
 * AdPicture expects an area twice as wide as high. Taps go to the callbacks passed in; nothing
 * here keeps state, and the caller destroys the returned root to remove the advert.
 */
#include "ads/AdOverlay.h"

#include "ads/AdElements.h"
#include "ads/AdPicture.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace ads {
namespace {

using engine::Color;
using engine::Vec2;

const Color kPanel{0.1f, 0.11f, 0.14f, 0.96f};
const Color kTitle{1.0f, 1.0f, 1.0f, 1.0f};
const Color kCaption{1.0f, 0.84f, 0.3f, 1.0f};
const Color kBadge{1.0f, 0.84f, 0.3f, 1.0f};

// Created without a parent, so the advert hangs under none of the game's own objects and
// destroying this root removes it whole.
engine::SceneObject& canvasRoot(engine::Engine& engine, std::string name, int sortOrder) {
    engine::SceneObject& root = engine.createObject(std::move(name));
    root.addComponent<engine::Canvas>().sortOrder = sortOrder;
    root.addComponent<engine::RectTransform>();
    return root;
}

engine::Text& addText(engine::Engine& engine, engine::SceneObject& parent, std::string name, Vec2 anchorMin,
                      Vec2 anchorMax, const std::string& text, float fontSize, Color color,
                      engine::TextAlignment alignment) {
    // The label fills its anchor box, and the alignment decides where the text sits inside it.
    auto& label = addElement(engine, parent, std::move(name), anchorMin, anchorMax).addComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    return label;
}

// The surface that catches the tap: an image that is a raycast target, with a button.
void makeTappable(engine::SceneObject& object, Color color, const std::string& sprite, std::function<void()> onTap) {
    auto& surface = object.addComponent<engine::Image>();
    surface.color = color;
    surface.sprite = sprite;
    object.addComponent<engine::Button>().addListener(std::move(onTap));
}

}  // namespace

engine::SceneObject& AdOverlay::buildBanner(engine::Engine& engine, const AdCreative& creative, Vec2 size,
                                            int sortOrder, std::function<void()> onTap) {
    engine::SceneObject& root = canvasRoot(engine, "AdBanner", sortOrder);
    engine::SceneObject& strip = engine.createObject("Strip", &root);
    auto& rect = strip.addComponent<engine::RectTransform>();
    // Both anchors meet at the top centre, so sizeDelta is the strip's full size in pixels, and
    // the top pivot makes it hang down from the screen edge. addElement would stretch it instead.
    rect.anchorMin = rect.anchorMax = Vec2{0.5f, 1.0f};
    rect.pivot = Vec2{0.5f, 1.0f};
    // A 400 pixel wide screen gets a 400 x 60 strip rather than 468 x 60.
    rect.sizeDelta = Vec2{std::min(size.x, engine.screen().width()), size.y};
    makeTappable(strip, kPanel, "panel", std::move(onTap));

    // Picture on the left, two lines of text beside it, an "Ad" badge on the right.
    const float pictureWidth = 2.0f * size.y / rect.sizeDelta.x;
    // At 468 x 60, pictureWidth is 120 / 468, about 0.256. Nine tenths of that is 108 pixels,
    // against a height of 0.9 * 60 = 54, which gives the 2:1 area.
    engine::SceneObject& picture = addElement(engine, strip, "Picture", {0.01f, 0.05f}, {0.01f + pictureWidth * 0.9f, 0.95f});
    AdPicture::draw(engine, picture, creative);
    const float textLeft = 0.03f + pictureWidth;
    // The text starts where the picture's share of the strip ends and stops at 0.88, short of the
    // badge at 0.9. Font sizes follow the strip's height: 60 pixels give a title of 20.4.
    addText(engine, strip, "Title", {textLeft, 0.5f}, {0.88f, 0.95f}, creative.title, size.y * 0.34f, kTitle,
            engine::TextAlignment::MiddleLeft);
    addText(engine, strip, "Caption", {textLeft, 0.05f}, {0.88f, 0.5f}, creative.caption, size.y * 0.26f, kCaption,
            engine::TextAlignment::MiddleLeft);
    addShape(engine, strip, "Badge", {0.9f, 0.3f}, {0.98f, 0.7f}, "rounded", kBadge);
    addText(engine, strip, "BadgeText", {0.9f, 0.3f}, {0.98f, 0.7f}, "Ad", size.y * 0.24f, Color{0.1f, 0.1f, 0.1f, 1.0f},
            engine::TextAlignment::MiddleCenter);
    return root;
}

InterstitialObjects AdOverlay::buildInterstitial(engine::Engine& engine, const AdCreative& creative, int sortOrder,
                                                 std::function<void()> onTap, std::function<void()> onClose) {
    engine::SceneObject& root = canvasRoot(engine, "AdInterstitial", sortOrder);
    // The backdrop covers the screen and catches every tap that misses the card.
    engine::SceneObject& backdrop = addElement(engine, root, "Backdrop", {0.0f, 0.0f}, {1.0f, 1.0f});
    // The image has no button, so a tap landing on it is caught and does nothing.
    backdrop.addComponent<engine::Image>().color = Color{0.0f, 0.0f, 0.0f, 0.82f};

    engine::SceneObject& card = addElement(engine, root, "Card", {0.15f, 0.12f}, {0.85f, 0.88f});
    // The whole card is one tap surface, so its texts and picture need no listeners of their own.
    makeTappable(card, kPanel, "panel", std::move(onTap));
    const float height = static_cast<float>(engine.screen().height());
    addText(engine, card, "Title", {0.05f, 0.8f}, {0.95f, 0.95f}, creative.title, height * 0.06f, kTitle,
            engine::TextAlignment::MiddleCenter);
    // The card is 0.7 x 0.76 of the screen; a picture 2:1 in pixels inside it.
    const float cardAspect = (0.7f * engine.screen().width()) / (0.76f * height);
    const float pictureHeight = 0.52f;
    // Card fractions are turned into a 2:1 pixel shape. On 1920 x 1080 the card is 1344 x 820.8,
    // an aspect of about 1.64, so the width is 1.04 / 1.64 = 0.635 of the card: some 854 x 427
    // pixels. On a narrow screen the cap of 0.9 keeps the picture inside the card, at the cost of
    // the 2:1 shape.
    const float pictureWidth = std::min(0.9f, 2.0f * pictureHeight / cardAspect);
    // Centred across the card, the picture runs from 0.24 to 0.76 in height, between the caption's
    // top edge and the title's lower edge at 0.8.
    engine::SceneObject& picture =
        addElement(engine, card, "Picture", {0.5f - pictureWidth / 2, 0.24f}, {0.5f + pictureWidth / 2, 0.24f + pictureHeight});
    AdPicture::draw(engine, picture, creative);
    addText(engine, card, "Caption", {0.05f, 0.12f}, {0.95f, 0.24f}, creative.caption, height * 0.045f, kCaption,
            engine::TextAlignment::MiddleCenter);
    addText(engine, card, "Hint", {0.05f, 0.02f}, {0.95f, 0.11f}, "Tap to see it in the garage", height * 0.03f,
            Color{0.8f, 0.8f, 0.8f, 1.0f}, engine::TextAlignment::MiddleCenter);
    addShape(engine, card, "Badge", {0.02f, 0.9f}, {0.1f, 0.97f}, "rounded", kBadge);
    addText(engine, card, "BadgeText", {0.02f, 0.9f}, {0.1f, 0.97f}, "Ad", height * 0.03f, Color{0.1f, 0.1f, 0.1f, 1.0f},
            engine::TextAlignment::MiddleCenter);

    // The close button sits on the card's top-right corner, on the root so
    // that a tap on it is never taken for a tap on the card.
    engine::SceneObject& close = engine.createObject("Close", &root);
    auto& closeRect = close.addComponent<engine::RectTransform>();
    // This point repeats the card's anchorMax, so the two have to be changed together.
    closeRect.anchorMin = closeRect.anchorMax = Vec2{0.85f, 0.88f};
    closeRect.sizeDelta = Vec2{56.0f, 56.0f};
    makeTappable(close, Color{0.95f, 0.95f, 0.95f, 1.0f}, "circle", std::move(onClose));
    addText(engine, close, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, "X", 30.0f, Color{0.1f, 0.1f, 0.1f, 1.0f},
            engine::TextAlignment::MiddleCenter);
    // Hidden only after its parts are built. The caller needs the returned pointer to activate it
    // later; it is a child of the root and goes when the root is destroyed.
    close.setActive(false);
    return {&root, &close};
}

}  // namespace ads
