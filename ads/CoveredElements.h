#pragma once
// What a shown advert hides of the game: the active controls (buttons,
// sliders, toggles) and read-outs (texts) outside the advert's own canvas
// whose screen rectangles overlap the advert's by more than an edge. An
// advert placed where it belongs covers none; the garage's tests and
// scenarios check it.

#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace ads {

// "Root/Child/..." paths of the covered elements, in creation order. advert
// is the element with the advert's rectangle (e.g. "AdBanner/Strip").
std::vector<std::string> coveredElements(const engine::Engine& engine, const engine::SceneObject& advert);

}  // namespace ads
