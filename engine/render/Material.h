#pragma once
// The look of one slot of a mesh: a base colour, how metallic and smooth it
// reads, and light it gives off by itself (neon, lamps). Plain state that
// the drawing backend reads every frame, so a changed colour shows at once.

#include "engine/Math.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

struct Material {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float metallic = 0.0f;     // 0..1
    float smoothness = 0.5f;   // 0..1
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};

    bool operator==(const Material&) const = default;

    static void describe(TypeBuilder<Material>& type) {
        type.field("color", &Material::color)
            .field("metallic", &Material::metallic)
            .field("smoothness", &Material::smoothness)
            .field("emission", &Material::emission);
    }
};

}  // namespace engine
