#pragma once
// A light source at its object's pose, shining along the object's +z.
//   Directional: the sun; only its direction matters, it reaches everywhere.
//   Point: from the object's position in every direction, fading to nothing
//          at range metres.
//   Spot: a cone of spotAngle degrees (full opening) along +z, fading to
//         nothing at range metres (headlights, street lamps).
//   Area: a rectangle of width (along x) by length (along z) metres in the
//         object's x-z plane, shining to its -y side and fading to nothing
//         at range metres from the rectangle (a car's neon underglow lying
//         under the body and lighting the ground around the car).
// Colour times intensity is the light's strength; disabling the component
// switches the light off. A frame draws at most a fixed number of point,
// spot and area lights, the ones nearest the camera; important ones are
// taken before all others (a car's own underglow and siren lamps, which a
// street full of lamps must not switch off). Only directional lights cast shadows, and only at
// the quality levels that draw shadows (QualitySettings.h).
//
// A point or spot light with a halo stands for a lamp one can look into (a
// street lamp's bulb, a headlamp): where the frame draws no bloom, a soft
// glow haloSize metres across is drawn around its position while it is on,
// so the lamp reads as lit at every quality level (opengl/HaloRenderer.h).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1, Spot = 2, Area = 3 };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;    // 0.. ; 1 is full strength
    float range = 10.0f;       // metres, point and spot lights
    float spotAngle = 30.0f;   // degrees, full cone, 1..179
    bool castShadows = true;   // directional lights
    float width = 1.0f;        // metres along x, area lights
    float length = 1.0f;       // metres along z, area lights
    bool important = false;    // taken first among the frame's local lights
    float haloSize = 0.0f;     // metres across the glow around a lit lamp; 0: none

    static void describe(TypeBuilder<Light>& type) {
        type.field("type", &Light::type)
            .field("color", &Light::color)
            .field("intensity", &Light::intensity)
            .field("range", &Light::range)
            .field("spotAngle", &Light::spotAngle)
            .field("castShadows", &Light::castShadows)
            .field("width", &Light::width)
            .field("length", &Light::length)
            .field("important", &Light::important)
            .field("haloSize", &Light::haloSize);
    }
};

}  // namespace engine
