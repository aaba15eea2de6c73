/*
 * One function fills the caller's registry: Material goes in as a struct, LightType as an enum,
 * and the drawing classes as components.
 */
#include "engine/render/RenderTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/AmbientLight.h"
#include "engine/render/Camera.h"
#include "engine/render/LampFlasher.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TyreTrails.h"

namespace engine {

void registerRenderTypes(TypeRegistry& types) {
    types.addStruct<Material>("Material");
    // Each name is text paired by hand with its value, so renaming an enumerator leaves the
    // registered name alone, and a new light type needs its own pair.
    types.addEnum<LightType>("LightType",
                             {{"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}, {"Area", LightType::Area}});
    types.addComponent<Camera>("Camera");
    types.addComponent<MeshRenderer>("MeshRenderer");
    types.addComponent<Light>("Light");
    types.addComponent<LampFlasher>("LampFlasher");
    types.addComponent<AmbientLight>("AmbientLight");
    types.addComponent<TyreTrails>("TyreTrails");
}

}  // namespace engine
