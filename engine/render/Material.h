#pragma once
// The look of one slot of a mesh: a base colour, how metallic and smooth it
// reads, light it gives off by itself (neon, lamps) and optional stripes
// (kerbs, road markings). Plain state that the drawing backend reads every
// frame, so a changed colour shows at once. A colour with alpha below 1 is
// see-through: such slots draw after every opaque one, unsorted, without
// writing depth.
//
// Stripes alternate the base colour and stripeColor in bands stripeWidth
// metres wide, running diagonally across the mesh's own x and z (after its
// size), so long thin meshes show bands across their length.

#include "engine/Math.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

struct Material {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float metallic = 0.0f;     // 0..1
    float smoothness = 0.5f;   // 0..1
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    Color stripeColor{1.0f, 1.0f, 1.0f, 1.0f};
    float stripeWidth = 0.0f;  // metres; 0: no stripes

    bool operator==(const Material&) const = default;

    static void describe(TypeBuilder<Material>& type) {
        type.field("color", &Material::color)
            .field("metallic", &Material::metallic)
            .field("smoothness", &Material::smoothness)
            .field("emission", &Material::emission)
            .field("stripeColor", &Material::stripeColor)
            .field("stripeWidth", &Material::stripeWidth);
    }
};

}  // namespace engine
