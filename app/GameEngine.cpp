#include "app/GameEngine.h"

#include "ads/AdMediation.h"
#include "ads/HouseAdSource.h"
#include "app/BuildList.h"
#include "app/sample/SampleTypes.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/QualitySettings.h"
#include "game/GameTypes.h"
#include "game/garage/HouseAdCatalogue.h"
#include "game/garage/HouseAdLanding.h"
#include "vehicle/VehicleTypes.h"

namespace app {

std::unique_ptr<engine::Engine> createGameEngine(std::unique_ptr<engine::PreferenceStore> preferences) {
    auto engine = std::make_unique<engine::Engine>(engine::EngineConfig{{}, std::move(preferences)});
    engine::registerEngineModuleTypes(engine->types());
    engine->install<engine::PhysicsWorld>(*engine);
    engine->install<engine::AudioSystem>(*engine);
    engine->install<engine::QualitySettings>();
    // Adverts for the game's own cars, wheels and upgrades: the game runs
    // without a network, so the house source is the only one.
    auto& adverts = engine->install<ads::AdMediation>(*engine);
    engine::Engine& game = *engine;
    adverts.addSource(std::make_unique<ads::HouseAdSource>(
        &HouseAdCatalogue::Entries, [&game](const ads::AdCreative& creative) { HouseAdLanding::Open(game, creative); }));
    vehicle::registerVehicleTypes(engine->types());
    registerGameTypes(engine->types());
    nameGameLayers(engine->layers());
    sample::registerSampleTypes(engine->types());
    if (addScenesFromBuildList(*engine) == 0) return nullptr;
    return engine;
}

}  // namespace app
