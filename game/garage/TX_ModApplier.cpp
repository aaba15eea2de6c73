#include "game/garage/TX_ModApplier.h"

#include "engine/SceneObject.h"
#include "engine/data/TypeRegistry.h"

void TX_ModApplier::onEnable() {}

void TX_ModApplier::describe(engine::TypeBuilder<TX_ModApplier>&) {}
