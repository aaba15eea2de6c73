/*
 * Creates the child objects an advert is assembled from. An element gets its place purely from two
 * anchors given as fractions of its parent, so it scales with the parent, and a shape is such an
 * element carrying an image.
 */
#include "ads/AdElements.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ads {

engine::SceneObject& addElement(engine::Engine& engine, engine::SceneObject& parent, std::string name,
                                engine::Vec2 anchorMin, engine::Vec2 anchorMax) {
    engine::SceneObject& element = engine.createObject(std::move(name), &parent);
    auto& rect = element.addComponent<engine::RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    // With no size added to the anchors, the rectangle spans exactly from anchorMin to anchorMax.
    rect.sizeDelta = engine::Vec2{0.0f};
    return element;
}

engine::Image& addShape(engine::Engine& engine, engine::SceneObject& parent, std::string name,
                        engine::Vec2 anchorMin, engine::Vec2 anchorMax, const std::string& sprite, engine::Color color) {
    auto& image = addElement(engine, parent, std::move(name), anchorMin, anchorMax).addComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    // Only the advert's own surfaces catch taps, not the shapes on them.
    image.raycastTarget = false;
    return image;
}

}  // namespace ads
