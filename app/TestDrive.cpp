/*
 * Loads the track, spawns two cars and steps the engine at a fixed rate through a table of timed
 * inputs, writing each input to the player car before the step that uses it. The recorder is
 * switched on before the scripted loop and off after it, and is then asked to replay what it
 * holds. The distance between the car's place after the drive and after the replay is printed
 * last, as a measure of how closely the run repeats.
 */
#include "app/TestDrive.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"
#include "vehicle/AIDriver.h"
#include "vehicle/Recorder.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"
#include "vehicle/VehicleSpawner.h"

#include <array>

namespace app {
namespace {

constexpr float kFrameSeconds = 1.0f / 50.0f;  // one physics step per frame

// Phases follow one another: each starts when the one before it ends, so the handbrake turn lasts
// from 5 s to 6 s. The table must be in rising order, since an entry whose `until` is not later
// than its predecessor's would be passed over.
struct ScriptStep {
    float until;  // seconds of game time since the start of the drive
    const char* what;
    vehicle::VehicleInput input;
};

// Launch, throw the car into a handbrake turn, hold the slide on the
// throttle with opposite lock, then brake to a stop.
constexpr std::array<ScriptStep, 5> kScript{{
    {5.0f, "launch", {1.0f, 0.0f, 0.0f, 0.0f}},
    {6.0f, "handbrake turn", {0.3f, 0.0f, 1.0f, 1.0f}},
    {9.0f, "held drift", {0.8f, 0.0f, -0.4f, 0.0f}},
    {11.0f, "straighten", {0.5f, 0.0f, 0.0f, 0.0f}},
    {15.0f, "brake", {0.0f, 1.0f, 0.0f, 0.0f}},
}};

// Gives null when the template is not in the asset library; the caller tests both cars together
// after spawning them.
vehicle::VehicleController* spawnCar(engine::Engine& engine, const char* templateName, engine::Vec3 position,
                                     bool player) {
    const engine::Template* source = engine.assets().findTemplate(templateName);
    if (source == nullptr) return nullptr;
    return vehicle::VehicleSpawner::spawn(engine, *source, position, engine::identityRotation(),
                                          vehicle::SpawnOptions{player, true, true});
}

}  // namespace

int runTestDrive(engine::Engine& engine, std::FILE* report) {
    const int track = engine.sceneIndex("TestTrack");
    if (track < 0) {
        engine::Log::error("The build list has no \"TestTrack\" scene for the test drive");
        return 1;
    }
    engine.loadScene(track);
    engine.step(kFrameSeconds);

    vehicle::VehicleController* car = spawnCar(engine, "DriftCarChassis", {0.0f, 0.6f, 0.0f}, true);
    vehicle::VehicleController* police = spawnCar(engine, "PoliceCarChassis", {4.0f, 0.6f, -30.0f}, false);
    if (car == nullptr || police == nullptr) return 1;
    auto* chaser = police->object().getComponent<vehicle::AIDriver>();
    if (chaser == nullptr) {
        engine::Log::error("The police car template has no AIDriver");
        return 1;
    }
    chaser->navigationMode = vehicle::AIDriver::NavigationMode::ChaseTarget;
    chaser->target = &car->object();

    // A raw pointer cannot tell whether the car still exists, so this reference is tested after
    // each scripted step, before `car` is read again.
    const engine::Ref<vehicle::VehicleController> carRef = car;
    vehicle::Recorder& recorder = vehicle::VehicleSceneManager::instance(engine).recorder();
    recorder.toggleRecording();

    std::fprintf(report, "\nTest drive on \"TestTrack\": %s, chased by %s\n", car->object().name().c_str(),
                 police->object().name().c_str());
    std::fprintf(report, "   time  phase           speed  gear   rpm  drifting  police gap\n");
    // Script times count from here, because the clock has already moved on during the step that
    // followed the scene load.
    const float start = engine.time().time();
    int drifts = 0;
    bool wasDrifting = false;
    for (const ScriptStep& step : kScript) {
        while (engine.time().time() - start < step.until) {
            car->input = step.input;
            engine.step(kFrameSeconds);
            if (!carRef) return 1;
            // Counts only the change from not drifting to drifting, so a slide that lasts many
            // frames counts once.
            if (car->driftingNow() && !wasDrifting) ++drifts;
            wasDrifting = car->driftingNow();
            const int frame = static_cast<int>(engine.time().frameCount());
            // 25 frames of 1/50 s make half a second. The count is the engine's own, so the first
            // row can come sooner than that into the drive.
            if (frame % 25 == 0) {
                const float gap = engine::distance(car->transform().position(), police->transform().position());
                std::fprintf(report, "  %5.1f  %-14s %5.1f  %4d  %4.0f  %-8s  %6.1f m\n", engine.time().time() - start,
                             step.what, car->speed(), car->gear(), car->engineRpm(), car->driftingNow() ? "yes" : "no",
                             gap);
            }
        }
    }
    recorder.toggleRecording();
    // Taken before the replay moves the car again, as the replay's end is measured against it.
    const engine::Vec3 finalPosition = car->transform().position();
    std::fprintf(report, "Slides begun: %d. The car stopped at (%.2f, %.2f, %.2f).\n", drifts, finalPosition.x,
                 finalPosition.y, finalPosition.z);

    recorder.toggleReplay();
    while (recorder.isReplaying()) engine.step(kFrameSeconds);
    const float replayError = engine::distance(car->transform().position(), finalPosition);
    std::fprintf(report, "Replayed %zu recorded steps: the replay ends %.4f m from where the drive ended.\n",
                 recorder.steps().size(), replayError);
    return 0;
}

}  // namespace app
