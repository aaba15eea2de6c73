#pragma once
// Puts one randomly chosen template into the scene, as a child of this
// object placed by the template's own pose relative to it: once at start and
// once per Spawn(). Spawned objects stay until the scene ends. With no
// templates, or an empty one at the chosen index, nothing is spawned.

#include "engine/Component.h"

#include <vector>

namespace engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace engine

class RandomObjectSpawner : public engine::Component {
public:
    std::vector<const engine::Template*> obj;

    void Spawn();

    void onStart() override;

    static void describe(engine::TypeBuilder<RandomObjectSpawner>& type);
};
