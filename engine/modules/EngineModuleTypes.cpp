/*
 * Passes one registry to each module's own registration function in turn, so a new module needs
 * its include and one more call here.
 */
#include "engine/modules/EngineModuleTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void registerEngineModuleTypes(TypeRegistry& types) {
    registerAnimationTypes(types);
    registerAudioTypes(types);
    registerPhysicsTypes(types);
    registerRenderTypes(types);
    registerUiTypes(types);
}

}  // namespace engine
