#pragma once
// The race manager: the controller of a gameplay scene. It spawns the car the
// player chose in the garage, lets the vehicle package load that car's own
// set-up, flies the intro camera, starts the race after the count-down, runs
// the race clock, pays the run's drift coins into the profile at the finish
// and offers pause, quit, restart and replay. One per gameplay scene; the
// main menu has none, and the drift scorer uses that absence to stay idle in
// the garage.
//
// Course of a race (all waits on game time, so a pause freezes every step):
//   creation  time scale 1, audio listener unpaused (a scene left while
//             paused starts unpaused)
//   start     StartGame(): timer (-1 at once in FreeRide), stored car index and master volume, then
//             SpawnPlayer() (car spawned not controllable, OnPlayerSpawned)
//             and the start sequence: "Race Started", the intro flight beside
//             a wait of countDown seconds, OnRaceStarted, the car handed to
//             the player, raceStarted, recording
//   racing    CountDown: currentTimer runs down from targetTime and the race
//             finishes on the frame whose accumulated game time since the
//             start reaches targetTime. FreeRide: currentTimer reads -1 and
//             the race never finishes by itself.
//   finish    FinishRace(): the car and its scorer switched off, the coins
//             paid (truncated toward zero), OnRaceFinished, recording stopped
//
// Events are raised synchronously and skipped without subscribers; the HUD
// subscribes to all four.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/SceneInstance.h"
#include "engine/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {
class VehicleController;
}  // namespace vehicle

class TX_PlayerManager;

class TX_GameplayManager : public engine::Component {
public:
    enum class GameType {
        CountDown = 0,  // the race lasts targetTime seconds, then finishes
        FreeRide = 1,   // no time limit
    };

    // Delegate types of the events (the event's name, first letter lower case).
    // The scorer passed is null when the car template carries none.
    using onPlayerSpawned = engine::Event<TX_PlayerManager*>::Handler;
    using onRaceStarted = engine::Event<>::Handler;
    using onRaceFinished = engine::Event<TX_PlayerManager*>::Handler;
    using onRacePaused = engine::Event<bool>::Handler;

    // Right after the car is spawned, with the new car's drift scorer.
    static inline engine::Event<TX_PlayerManager*> OnPlayerSpawned;
    // When the count-down wait is over, before the car becomes controllable
    // and before raceStarted turns true.
    static inline engine::Event<> OnRaceStarted;
    // At the finish, after the coins are paid, with the player car's scorer.
    static inline engine::Event<TX_PlayerManager*> OnRaceFinished;
    // On every pause toggle, with the new pause state.
    static inline engine::Event<bool> OnRacePaused;

    // ---- Fields (tuning values authored on the scene object) ----------------
    engine::Ref<vehicle::VehicleController> currentPlayerCar;  // the spawned player car
    int selectedPlayerCarIndex = 0;  // catalogue row spawned; read from the store at start
    engine::ObjectRef spawnPoint;    // where the car spawns; also where out-of-bounds puts it back
    GameType gameType = GameType::CountDown;
    bool raceStarted = false;        // from the end of the count-down until the finish
    float countDown = 0.0f;          // seconds: the intro flight and the wait before the start
    // The intro camera flight's object; it or an ancestor carries the flight's
    // KeyframeAnimation. It holds no camera of its own: the package's active
    // camera rig is hung under it for the flight.
    engine::ObjectRef introCamera;
    bool paused = false;
    float targetTime = 100.0f;       // seconds of race in CountDown
    float currentTimer = 0.0f;       // seconds left in CountDown; -1 during a FreeRide race
    bool isNight = false;            // the car's low-beam headlights go on after spawning
    bool record = true;              // the package records the race for a replay
    bool playerArrested = false;     // set by an arrest; the reloaded scene starts without it

    // The scene's race manager, found by type on first use and cached; looked
    // up again while the cache is empty or its object was destroyed. Null in
    // scenes without one (and while no engine runs).
    static TX_GameplayManager* Instance();

    // The start steps, run by onStart.
    void StartGame();
    void SpawnPlayer();
    // Ends the race; called by the clock.
    void FinishRace();
    // Toggles pause: time scale 0 and the audio listener paused, or back.
    // Does nothing (no log line, no event) once the player is arrested.
    void Pause();
    // The police hold the player: the race stays frozen until the scene reloads.
    void OnPlayerArrested();
    // Load the main menu (build index 0) / the active scene again.
    void Quit();
    void Restart();
    // Plays the recorded race back (nothing when record is off).
    void Replay();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<TX_GameplayManager>& type);

private:
    engine::Sequence raceStartSequence();
    engine::Sequence introCameraSequence();
    engine::Sequence customisationSequence();
    void runClock();
    // The catalogue row to spawn: the stored index, or row 0 (with a warning)
    // when the index names no row.
    int catalogueRow(int rowCount) const;
    TX_PlayerManager* currentScorer() const;
    void disableIntroFlight();

    static inline engine::SceneInstance<TX_GameplayManager> instance;

    // Game seconds since the race started, accumulated in double the way the
    // engine accumulates game time, so the finish frame is the one whose game
    // time reaches targetTime rather than one off by float rounding.
    double raceSeconds_ = 0.0;
};
