/*
 * Assembles an engine in a fixed order: engine types, physics and audio, then the vehicle, game
 * and sample types, and the scene list last.
 */
#include "app/GameEngine.h"

#include "app/BuildList.h"
#include "app/sample/SampleTypes.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "vehicle/VehicleTypes.h"

namespace app {

std::unique_ptr<engine::Engine> createGameEngine(std::unique_ptr<engine::PreferenceStore> preferences) {
    auto engine = std::make_unique<engine::Engine>(engine::EngineConfig{{}, std::move(preferences)});
    engine::registerEngineModuleTypes(engine->types());
    engine->install<engine::PhysicsWorld>(*engine);
    engine->install<engine::AudioSystem>(*engine);
    vehicle::registerVehicleTypes(engine->types());
    registerGameTypes(engine->types());
    nameGameLayers(engine->layers());
    sample::registerSampleTypes(engine->types());
    // Zero means an unreadable or invalid list, or an empty one. The engine built so far is
    // destroyed on return, and the caller's preference store has already been given up.
    if (addScenesFromBuildList(*engine) == 0) return nullptr;
    return engine;
}

}  // namespace app
