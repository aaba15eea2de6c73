#include "engine/render/RenderTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void registerRenderTypes(TypeRegistry& types) {
    types.addStruct<Material>("Material");
    types.addComponent<Camera>("Camera");
    types.addComponent<MeshRenderer>("MeshRenderer");
}

}  // namespace engine
