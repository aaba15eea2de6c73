#include "game/core/TX_GameplayManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/animation/KeyframeAnimation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "game/core/TX_PlayerCars.h"
#include "game/core/TX_PlayerManager.h"
#include "game/core/TX_UICanvasManager.h"
#include "vehicle/CustomizationLoader.h"
#include "vehicle/Recorder.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehiclePreferences.h"
#include "vehicle/VehicleSceneManager.h"
#include "vehicle/VehicleSpawner.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// Seconds of game time after the start before the intro flight's animation
// driver is switched off.
constexpr float kIntroDriverGraceSeconds = 3.0f;
// The replay's automatic camera changes come after a random number of
// seconds in [0, this].
constexpr float kReplayCameraChangeMaxSeconds = 10.0f;

// The run's coins as the whole number paid out: truncated toward zero (12.9
// pays 12). A value that is not a number, or beyond an int, pays nothing.
int payableCoins(double coins) {
    if (!std::isfinite(coins) || coins >= static_cast<double>(std::numeric_limits<int>::max()) + 1.0 ||
        coins <= static_cast<double>(std::numeric_limits<int>::min()) - 1.0) {
        engine::Log::error("TX_GameplayManager: the run's drift coins (" + std::to_string(coins) +
                           ") are not a payable amount; nothing is paid");
        return 0;
    }
    return static_cast<int>(coins);  // conversion truncates toward zero
}

}  // namespace

TX_GameplayManager* TX_GameplayManager::Instance() { return instance.find(engine::Engine::current()); }

void TX_GameplayManager::onCreate() {
    // A scene left while paused starts unpaused.
    engine().time().setTimeScale(1.0f);
    if (auto* audio = engine().findRequired<engine::AudioSystem>(&object())) audio->setListenerPaused(false);
}

void TX_GameplayManager::onStart() { StartGame(); }

void TX_GameplayManager::StartGame() {
    const engine::PreferenceStore& store = engine().preferences();
    // A free ride has no clock from the start: the HUD reads the timer during
    // the count-down too, and must never show the unused targetTime.
    currentTimer = gameType == GameType::FreeRide ? -1.0f : targetTime;
    selectedPlayerCarIndex =
        store.getInt(PreferenceKeys::SelectedPlayerCarIndex.name, PreferenceKeys::SelectedPlayerCarIndex.missing);
    if (auto* audio = engine().findRequired<engine::AudioSystem>(&object()))
        audio->setListenerVolume(store.getFloat(PreferenceKeys::MasterVolume.name, PreferenceKeys::MasterVolume.missing));
    SpawnPlayer();
    startSequence(raceStartSequence());
}

int TX_GameplayManager::catalogueRow(int rowCount) const {
    if (selectedPlayerCarIndex >= 0 && selectedPlayerCarIndex < rowCount) return selectedPlayerCarIndex;
    engine::Log::warning("TX_GameplayManager: stored car index " + std::to_string(selectedPlayerCarIndex) +
                             " names no catalogue row (the catalogue has " + std::to_string(rowCount) +
                             "); spawning row 0",
                         &object());
    return 0;
}

void TX_GameplayManager::SpawnPlayer() {
    engine::Log::info("Spawning player");
    const TX_PlayerCars* catalogue = TX_PlayerCars::Instance();
    if (catalogue == nullptr) return;  // the asset library said why
    if (catalogue->playerCars.empty()) {
        engine::Log::error("TX_GameplayManager: the car catalogue is empty; no car to spawn", &object());
        return;
    }
    selectedPlayerCarIndex = catalogueRow(static_cast<int>(catalogue->playerCars.size()));
    const engine::Template* carTemplate = catalogue->playerCars[selectedPlayerCarIndex].car;
    if (carTemplate == nullptr) {
        engine::Log::error("TX_GameplayManager: catalogue row " + std::to_string(selectedPlayerCarIndex) +
                               " names no car template; no car to spawn",
                           &object());
        return;
    }

    const engine::SceneObject* at = spawnPoint.get();
    if (at == nullptr) {
        engine::Log::warning("TX_GameplayManager: no spawn point; the car spawns at the race manager", &object());
        at = &object();
    }
    currentPlayerCar = vehicle::VehicleSpawner::spawn(
        engine(), *carTemplate, at->transform().position(), at->transform().rotation(),
        vehicle::SpawnOptions{.registerAsPlayerVehicle = false, .controllable = false, .engineRunning = true});
    if (!currentPlayerCar) return;  // the spawner said why

    TX_PlayerManager* scorer = currentScorer();
    if (scorer == nullptr)
        engine::Log::warning("TX_GameplayManager: the spawned car carries no TX_PlayerManager; nothing will score",
                             &object());
    OnPlayerSpawned.raise(scorer);
    startSequence(customisationSequence());
}

engine::Sequence TX_GameplayManager::customisationSequence() {
    // The package's loader and the headlights wait for the car's first
    // physics steps, once its body and wheels are in the world.
    co_await engine::NextPhysicsStep{};
    if (vehicle::VehicleController* car = currentPlayerCar.get()) vehicle::CustomizationLoader::load(*car);
    co_await engine::NextPhysicsStep{};
    if (vehicle::VehicleController* car = currentPlayerCar.get()) car->lowBeamHeadlightsOn = isNight;
}

engine::Sequence TX_GameplayManager::raceStartSequence() {
    engine::Log::info("Race Started");
    if (vehicle::getBool(engine().preferences(), PreferenceKeys::SkipIntro.name, PreferenceKeys::SkipIntro.missing))
        countDown = 0.0f;
    if (countDown != 0.0f)
        startSequence(introCameraSequence());
    else if (engine::SceneObject* intro = introCamera.get())
        intro->setActive(false);

    co_await engine::WaitSeconds{countDown};

    OnRaceStarted.raise();
    vehicle::VehicleSceneManager& package = vehicle::VehicleSceneManager::instance(engine());
    if (vehicle::VehicleController* car = currentPlayerCar.get())
        package.registerPlayerVehicle(*car, /*controllable=*/true, /*engineRunning=*/true);
    raceSeconds_ = 0.0;
    raceStarted = true;
    if (record) package.recorder().startRecording();

    co_await engine::WaitSeconds{kIntroDriverGraceSeconds};
    disableIntroFlight();
}

engine::Sequence TX_GameplayManager::introCameraSequence() {
    engine::SceneObject* intro = introCamera.get();
    if (intro == nullptr) co_return;
    intro->setActive(true);
    vehicle::VehicleCamera* camera = vehicle::VehicleSceneManager::instance(engine()).activeCamera();
    const engine::ObjectRef rig(camera != nullptr ? &camera->object() : nullptr);
    if (rig) {
        rig->transform().setParent(intro, /*keepWorldPlacement=*/false);
        rig->transform().setLocalPosition(engine::Vec3(0.0f));
        rig->transform().setLocalRotation(engine::identityRotation());
    }

    co_await engine::WaitSeconds{countDown};

    if (rig) rig->transform().setParent(nullptr, /*keepWorldPlacement=*/true);
    if (engine::SceneObject* stillThere = introCamera.get()) stillThere->setActive(false);
}

void TX_GameplayManager::disableIntroFlight() {
    const engine::SceneObject* intro = introCamera.get();
    if (intro == nullptr) return;
    if (auto* driver = intro->getComponentInParent<engine::KeyframeAnimation>()) driver->setEnabled(false);
}

void TX_GameplayManager::onFrame() {
    if (!raceStarted) return;
    if (gameType == GameType::FreeRide) {
        currentTimer = -1.0f;
        return;
    }
    raceSeconds_ += engine().time().deltaTime();
    const double remaining = static_cast<double>(targetTime) - raceSeconds_;
    currentTimer = static_cast<float>(remaining);
    if (remaining <= 0.0) {
        raceStarted = false;
        FinishRace();
    }
}

TX_PlayerManager* TX_GameplayManager::currentScorer() const {
    const vehicle::VehicleController* car = currentPlayerCar.get();
    return car != nullptr ? car->object().getComponent<TX_PlayerManager>() : nullptr;
}

void TX_GameplayManager::FinishRace() {
    engine::Log::info("Race Completed");
    if (vehicle::VehicleController* car = currentPlayerCar.get()) car->setCanControl(false);
    TX_PlayerManager* scorer = currentScorer();
    if (scorer != nullptr) {
        scorer->canScore = false;
        // The running drift's fractional coins count as they are; summed in
        // double so the float sum cannot round up past a whole coin.
        TX_API::AddCurrency(payableCoins(static_cast<double>(scorer->totalDriftCoins) +
                                         static_cast<double>(scorer->currentDriftCoins)));
    }
    OnRaceFinished.raise(scorer);
    vehicle::Recorder& recorder = vehicle::VehicleSceneManager::instance(engine()).recorder();
    if (record) recorder.stopRecording();
}

void TX_GameplayManager::OnPlayerArrested() { playerArrested = true; }

void TX_GameplayManager::Pause() {
    // An arrest holds the race until the fine is paid and the scene reloads;
    // pausing must not lift it (time scale back to 1) or lead out of it.
    if (playerArrested) return;
    engine::Log::info("Paused");
    paused = !paused;
    engine().time().setTimeScale(paused ? 0.0f : 1.0f);
    if (auto* audio = engine().findRequired<engine::AudioSystem>(&object())) audio->setListenerPaused(paused);
    OnRacePaused.raise(paused);
}

void TX_GameplayManager::Quit() {
    engine::Log::info("Quitting");
    engine().loadScene(0);
}

void TX_GameplayManager::Restart() {
    engine::Log::info("Restarting");
    engine().loadScene(engine().activeScene().buildIndex());
}

void TX_GameplayManager::Replay() {
    engine::Log::info("Replaying");
    if (!record) return;
    if (TX_UICanvasManager* hud = TX_UICanvasManager::Instance()) {
        if (engine::SceneObject* results = hud->gameOverPanel.get()) results->setActive(false);
        if (engine::SceneObject* replaying = hud->replayPanel.get()) replaying->setActive(true);
    }
    vehicle::VehicleSceneManager& package = vehicle::VehicleSceneManager::instance(engine());
    if (vehicle::VehicleCamera* camera = package.activeCamera()) {
        camera->autoChangeCamera = true;
        camera->autoChangeTime = engine().random().range(0.0f, kReplayCameraChangeMaxSeconds);
        // The car jumps back to the start of the recording: the camera cuts
        // there too, to a view from outside the car, rather than gliding
        // across the map or starting on (or in) the car's nose.
        camera->cutToOutsideView();
    }
    if (vehicle::VehicleController* car = currentPlayerCar.get()) car->repair();
    package.recorder().startReplay();
}

void TX_GameplayManager::describe(engine::TypeBuilder<TX_GameplayManager>& type) {
    type.field("currentPlayerCar", &TX_GameplayManager::currentPlayerCar)
        .field("selectedPlayerCarIndex", &TX_GameplayManager::selectedPlayerCarIndex)
        .field("spawnPoint", &TX_GameplayManager::spawnPoint)
        .field("gameType", &TX_GameplayManager::gameType)
        .field("raceStarted", &TX_GameplayManager::raceStarted)
        .field("countDown", &TX_GameplayManager::countDown)
        .field("introCamera", &TX_GameplayManager::introCamera)
        .field("paused", &TX_GameplayManager::paused)
        .field("targetTime", &TX_GameplayManager::targetTime)
        .field("currentTimer", &TX_GameplayManager::currentTimer)
        .field("isNight", &TX_GameplayManager::isNight)
        .field("record", &TX_GameplayManager::record)
        .field("playerArrested", &TX_GameplayManager::playerArrested);
}
