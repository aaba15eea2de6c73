#pragma once
// An advert's picture, drawn by the interface renderer: the subject built
// from the renderer's plain shapes (rectangles, rounded rectangles, circles)
// as child elements of an area, in its subject's colour. The area should be
// twice as wide as it is high for round wheels.

#include "ads/AdCreative.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace ads {

class AdPicture {
public:
    // Adds the picture's elements under area (which has a RectTransform).
    static void draw(engine::Engine& engine, engine::SceneObject& area, const AdCreative& creative);
};

}  // namespace ads
