#pragma once
// The light that reaches every surface of a scene from all around: sky
// colour from above, ground colour from below, blended by how a surface
// faces. One per scene is read (the first active, enabled one); without one
// a neutral daylight ambient is used. A night scene sets dark colours here.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class Engine;

class AmbientLight : public Component {
public:
    Color skyColor{0.55f, 0.60f, 0.70f, 1.0f};
    Color groundColor{0.30f, 0.28f, 0.25f, 1.0f};
    float intensity = 1.0f;

    // The first active, enabled ambient light, or null.
    static const AmbientLight* find(const Engine& engine);

    static void describe(TypeBuilder<AmbientLight>& type) {
        type.field("skyColor", &AmbientLight::skyColor)
            .field("groundColor", &AmbientLight::groundColor)
            .field("intensity", &AmbientLight::intensity);
    }
};

}  // namespace engine
