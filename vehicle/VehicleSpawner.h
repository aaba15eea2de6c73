#pragma once
// Puts a new car into the active scene: a copy of a car template (its root
// named "<template>(Clone)"), active, at a world position and rotation, with
// the given control and engine state, and optionally registered as the
// player's vehicle with the scene's VehicleSceneManager.

#include "engine/Math.h"

namespace engine {
class Engine;
class Template;
}  // namespace engine

namespace vehicle {

class VehicleController;

struct SpawnOptions {
    bool registerAsPlayerVehicle = false;
    bool controllable = false;
    bool engineRunning = true;
};

class VehicleSpawner {
public:
    // The new car's controller; null (and an error line) when the template
    // cannot be copied or its root carries no VehicleController (the copy then
    // stays in the scene, untouched).
    static VehicleController* spawn(engine::Engine& engine, const engine::Template& carTemplate,
                                    engine::Vec3 position, engine::Quat rotation, SpawnOptions options);
};

}  // namespace vehicle
