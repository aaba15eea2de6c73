#pragma once
// A scene hook that asks a RandomObjectSpawner for one more object.

#include "engine/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class RandomObjectSpawner;

class SpawnCaller : public engine::Component {
public:
    engine::Ref<RandomObjectSpawner> spawner;

    // The spawner's Spawn(); without a spawner an error line.
    void CallSpawn();

    static void describe(engine::TypeBuilder<SpawnCaller>& type);
};
