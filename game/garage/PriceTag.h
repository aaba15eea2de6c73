#pragma once
// What the garage's shop widgets share: a price tag (a text label on a badge
// image) and the pop-up for a purchase the coins do not cover.

#include <string>
#include <string_view>

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace PriceTag {

// The first text label on the widget's object or its descendants.
engine::Text* labelOf(const engine::SceneObject& widget);
// The first image on the label's object or its ancestors (the price badge).
engine::Image* badgeOf(const engine::Text* label);

// Shows text on the label (written only when it changes) and the badge
// only while badgeShown. Either may be null.
void show(engine::Text* label, engine::Image* badge, bool badgeShown, const std::string& text);

// The "Not Enough Coins" pop-up: "You have to earn <shortfall> more coins to
// <goods>", goods being "buy this color", "buy this wheel", "purchase this decal".
void notEnoughCoins(int shortfall, std::string_view goods);

}  // namespace PriceTag
