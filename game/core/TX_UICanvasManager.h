#pragma once
// The heads-up display of a gameplay scene, on the HUD's canvas object. The
// canvas stays hidden until the race starts; then the gameplay panel shows the
// running drift, the multiplier, the banked coins, the diamond balance, the
// combo bar and the race clock, read from the player's drift scorer after
// every frame's updates. A banked drift pops up the run's total, a pause opens
// the options panel, and the finish swaps the gameplay panel for the result
// panel, whose slide-in labels and count-up numbers are started by the named
// messages "Animate" and "GetNumber".
//
// Everything arrives through the race manager's and the drift scorer's static
// events, subscribed while the component is enabled. Every display reference
// is authored in the scene and may be left empty.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/SceneInstance.h"
#include "engine/SceneObject.h"
#include "engine/prefs/KeptPreferenceRead.h"
#include "engine/ui/ValueText.h"

#include <array>
#include <vector>

namespace engine {
class Canvas;
class Slider;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine
class TX_PlayerManager;
class TX_Settings;

class TX_UICanvasManager : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;   // on the same object, found at creation
    engine::Ref<TX_PlayerManager> player; // the player's drift scorer, from OnPlayerSpawned
    engine::ObjectRef gamePlayPanel;      // the running values
    engine::ObjectRef gameOverPanel;      // the result panel
    engine::ObjectRef replayPanel;        // shown during a replay (switched by the race manager)
    engine::ObjectRef optionsPanel;       // shown while paused
    engine::ObjectRef currentPointsPanel; // the running drift, shown while it scores
    engine::ObjectRef totalPointsPanel;   // pop-up of the banked total; its UiAnimator pops it
    engine::Ref<engine::Text> currentPoints;
    engine::Ref<engine::Text> currentCoins;
    engine::Ref<engine::Text> currentMP;
    engine::Ref<engine::Text> totalDiamonds;
    std::vector<engine::Ref<engine::Text>> totalPointsText;        // every place showing the run's points
    std::vector<engine::Ref<engine::Text>> totalAwardText;         // the run's coins on the result panel
    std::vector<engine::Ref<engine::Text>> totalDriftDistanceText; // the run's drift metres on the result panel
    engine::Ref<engine::Slider> comboSlider;  // 0..1: the drift timer towards scoring
    engine::Ref<engine::Text> countDown;      // the race clock

    // The scene's HUD, found by type on first use and cached; null when the
    // scene has none.
    static TX_UICanvasManager* Instance();

    void GameplayManager_OnPlayerSpawned(TX_PlayerManager* spawned);
    void GameplayManager_OnRaceStarted();
    void GameplayManager_OnRacePaused(bool state);
    void GameplayManager_OnRaceFinished(TX_PlayerManager* finished);
    void PlayerManager_OnScoreAchieved(TX_PlayerManager* scorer);

    // The result and options panels' buttons: forwarded to the race manager.
    void Restart();
    void Replay();
    void Quit();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

    static void describe(engine::TypeBuilder<TX_UICanvasManager>& type);

private:
    void showRunningValues(const TX_PlayerManager& scorer);
    void showComboTimer(float driftTimer);
    void showClock();

    static inline engine::SceneInstance<TX_UICanvasManager> instance;
    std::array<engine::EventSubscription, 5> subscriptions_;
    // The per-frame read-outs, formatted again only when their value changes.
    engine::ValueText<float> shownPoints_;
    engine::ValueText<float> shownCoins_;
    engine::ValueText<int> shownMultiplier_;
    engine::ValueText<int> shownDiamonds_;
    engine::ValueText<float> shownClock_;
    // The drift build-up time's asset, fetched once when enabled (it lives as
    // long as the engine's library); null when it is missing.
    const TX_Settings* settings_ = nullptr;
    // The stored diamond balance, read again only when the profile changes.
    engine::KeptPreferenceRead<int> diamonds_;
};
