#pragma once
// The scene build list: "scenes/build-list.json" under the asset directory is
// a JSON array of scene names; a scene's position is its build index.

#include <string>

namespace engine {
class Engine;
}

namespace app {

// Adds every listed scene to the engine's build list; returns how many. A
// missing or broken list is reported and adds nothing.
int addScenesFromBuildList(engine::Engine& engine);

}  // namespace app
