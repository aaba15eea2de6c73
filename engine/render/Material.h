#pragma once
// The look of one slot of a mesh: a base colour, how metallic and smooth it
// reads, light it gives off by itself (neon, lamps) and optional stripes
// (kerbs, road markings). Plain state that the drawing backend reads every
// frame, so a changed colour shows at once. A colour with alpha below 1 is
// see-through: such slots draw after every opaque one, unsorted, without
// writing depth; unless `opaque` is set, for colours whose alpha carries no
// meaning (a car's paint is 0.7 x the chosen colour, alpha included).
//
// A texture, when named, is the PNG file assets/textures/<texture>.png laid
// once across the mesh's own x-z plane: u runs along +x and the picture's top
// is at +z, from -0.5 to 0.5 of the mesh's units (a unit quad shows it whole).
// Its colour multiplies the base colour and its alpha the base alpha; a
// textured slot draws with the see-through ones unless opaque. A texture that cannot be
// loaded draws the plain colour (the drawing backend warns once per name).
//
// Stripes alternate the base colour and stripeColor in bands stripeWidth
// metres wide, running diagonally across the mesh's own x and z (after its
// size), so long thin meshes show bands across their length. A stripeColor
// with alpha 0 leaves its bands out altogether (a dashed road marking, whose
// gaps show the road itself).

#include "engine/Math.h"
#include "engine/data/TypeRegistry.h"

#include <string>

namespace engine {

struct Material {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float metallic = 0.0f;     // 0..1
    float smoothness = 0.5f;   // 0..1
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    Color stripeColor{1.0f, 1.0f, 1.0f, 1.0f};
    float stripeWidth = 0.0f;  // metres; 0: no stripes
    bool opaque = false;       // drawn opaque whatever the alpha (and without the texture's)
    std::string texture;       // PNG name under assets/textures/, without ".png"; empty: none

    bool operator==(const Material&) const = default;

    static void describe(TypeBuilder<Material>& type) {
        type.field("color", &Material::color)
            .field("metallic", &Material::metallic)
            .field("smoothness", &Material::smoothness)
            .field("emission", &Material::emission)
            .field("stripeColor", &Material::stripeColor)
            .field("stripeWidth", &Material::stripeWidth)
            .field("opaque", &Material::opaque)
            .field("texture", &Material::texture);
    }
};

}  // namespace engine
