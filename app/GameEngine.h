#pragma once
// Builds the engine the way the game and the scenario runner run it: the
// physics world and the audio system installed, every layer's types
// registered (engine, vehicle package, game, the sample scene's) and the
// scene build list read from assets/scenes/build-list.json.

#include <memory>

namespace engine {
class Engine;
class PreferenceStore;
}  // namespace engine

namespace app {

// Null when the build list cannot be read (the reason is logged).
std::unique_ptr<engine::Engine> createGameEngine(std::unique_ptr<engine::PreferenceStore> preferences);

}  // namespace app
