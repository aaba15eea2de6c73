/*
 * Scans the engine's ambient lights in findComponents order and stops at the first enabled one.
 */
#include "engine/render/AmbientLight.h"

#include "engine/Engine.h"

namespace engine {

const AmbientLight* AmbientLight::find(const Engine& engine) {
    for (const AmbientLight* light : engine.findComponents<AmbientLight>())
        if (light->enabled()) return light;
    return nullptr;
}

}  // namespace engine
