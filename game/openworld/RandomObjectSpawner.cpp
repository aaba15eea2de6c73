/*
 * Picks one entry of obj at random and instantiates it under this object, first from onStart and
 * again on each outside call to Spawn.
 */
#include "game/openworld/RandomObjectSpawner.h"

#include "engine/Engine.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/TypeRegistry.h"

void RandomObjectSpawner::onStart() { Spawn(); }

void RandomObjectSpawner::Spawn() {
    // An empty list leaves no index to draw.
    if (obj.empty()) return;
    const int index = engine().random().range(0, static_cast<int>(obj.size()));
    if (const engine::Template* chosen = obj[static_cast<std::size_t>(index)])
        engine().assets().instantiateLocal(*chosen, object());
}

void RandomObjectSpawner::describe(engine::TypeBuilder<RandomObjectSpawner>& type) {
    type.field("obj", &RandomObjectSpawner::obj);
}
