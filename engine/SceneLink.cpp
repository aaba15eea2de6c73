/*
 * Hands the configured build index to the engine's scene loading and exposes it as data.
 */
#include "engine/SceneLink.h"

#include "engine/Engine.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void SceneLink::Open() { engine().loadScene(buildIndex); }

void SceneLink::describe(TypeBuilder<SceneLink>& type) { type.field("buildIndex", &SceneLink::buildIndex); }

}  // namespace engine
