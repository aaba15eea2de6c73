/*
 * Forwards CallSpawn to the referenced spawner's Spawn, and logs an error when the reference gives
 * no object.
 */
#include "game/openworld/SpawnCaller.h"

#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "game/openworld/RandomObjectSpawner.h"

void SpawnCaller::CallSpawn() {
    if (RandomObjectSpawner* target = spawner.get()) target->Spawn();
    else engine::Log::error("Spawner не назначен!", &object());
}

void SpawnCaller::describe(engine::TypeBuilder<SpawnCaller>& type) { type.field("spawner", &SpawnCaller::spawner); }
