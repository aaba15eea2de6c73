// The child process of the mission kill test.
//
//   mission_player DATABASE
// plays "Gameplay_2" on the store at DATABASE, the way a player would, until
// it is killed or told to quit: it takes the van mission through its button,
// the AI driver drives the van along the mission's route to the goal, and
// the scene is loaded again for the next round. It writes "started" when a
// mission car is out and "paid" once a reward is in the store, each line after
// the step it reports has returned. SIGTERM ends it through the engine's
// quit, as the game does.

#include "app/GameEngine.h"
#include "app/QuitSignal.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/core/TX_API.h"
#include "game/core/TX_GameplayManager.h"
#include "game/openworld/CarMemoryManager.h"
#include "vehicle/AIDriver.h"
#include "vehicle/PlayerCarInput.h"
#include "vehicle/VehicleController.h"
#include "vehicle/WaypointPath.h"

#include <unistd.h>

#include <functional>
#include <string_view>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMaxFramesPerWait = 60 * 120;

void say(std::string_view line) {
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0) _exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    engine::Log::setEchoToStderr(false);
    auto engine = app::createGameEngine(engine::openSqlitePreferenceStore(argv[1]));
    if (!engine) return 1;
    app::quitOnTerminationSignals(*engine);
    const int scene = engine->sceneIndex("Gameplay_2");
    // Frames until done() holds; false when the game quits first or it never does.
    auto runUntil = [&](const std::function<bool()>& done) {
        for (int frame = 0; frame < kMaxFramesPerWait && !engine->quitRequested(); ++frame) {
            if (done()) return true;
            engine->step(kFrameSeconds);
        }
        return false;
    };
    for (;;) {
        engine->loadScene(scene);
        engine->step(kFrameSeconds);
        if (!runUntil([] { return TX_GameplayManager::Instance() != nullptr && TX_GameplayManager::Instance()->raceStarted; }))
            break;
        TX_GameplayManager::Instance()->currentPlayerCar->transform().setPosition({0.0f, 0.4f, -515.0f});
        for (int frame = 0; frame < 10; ++frame) engine->step(kFrameSeconds);
        engine->findObject("HUD/MissionOffers/VanMissionButton", true)->getComponent<engine::Button>()->click();
        CarMemoryManager* cars = CarMemoryManager::Instance();
        if (cars == nullptr || !cars->IsMissionRunning()) return 1;
        say("started\n");
        vehicle::VehicleController& van = *cars->CurrentPlayerCar();
        van.object().getComponent<vehicle::PlayerCarInput>()->setEnabled(false);
        auto& driver = van.object().addComponent<vehicle::AIDriver>();
        driver.waypointPath = engine->findObject("Missions/Route_van_harbour")->getComponent<vehicle::WaypointPath>();
        const int before = TX_API::GetCurrency();
        if (!runUntil([&] { return !cars->IsMissionRunning(); })) break;
        if (TX_API::GetCurrency() != before) say("paid\n");
    }
    if (!engine->quitRequested()) return 1;
    engine->shutdown();
    return 0;
}
