#pragma once
// The main menu's controller: the garage. It makes one showroom copy of
// every catalogue car (TX_PlayerCars) at the spawn point, shows one of them,
// lets the player step through the cars, buy one for coins or diamonds,
// select it for play and open a gameplay scene in the background behind a
// loading bar. It shows the coin and diamond balances and three performance
// bars (speed, handling, brake) of the car on show.
//
// A scene singleton: Instance() finds the scene's controller, or makes one
// on an object of its own. The menu runs at time scale 1 with audio
// unpaused, whatever state the scene it came from was left in.
//
// Only the car on show is active; the other showroom copies stay inactive.
// Stepping through the cars stores nothing; SelectCar() stores the choice.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/SceneInstance.h"
#include "engine/SceneObject.h"
#include "engine/Sequence.h"

#include <memory>
#include <vector>

namespace engine {
class SceneLoadOperation;
class Slider;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine
struct SelectablePlayerCars;
class TX_PlayerManager;

class TX_MainMenuManager : public engine::Component {
public:
    // A performance bar shows kBarFloor + (1 - kBarFloor) * clamp(value / scale, 0, 1),
    // so a car at or below zero still shows a sliver.
    static constexpr float kBarFloor = 0.1f;
    static constexpr float kSpeedBarScale = 1000.0f;   // N*m of maximum engine torque
    static constexpr float kHandlingBarScale = 0.6f;   // traction-assist strength
    static constexpr float kBrakeBarScale = 5000.0f;   // N*m of brake torque
    // Game seconds between showing a car and loading its package set-up
    // into the customisation panel.
    static constexpr float kLoadStatsDelaySeconds = 0.1f;

    std::vector<engine::ObjectRef> instantiatedPlayerCars;  // one per catalogue row, in order
    engine::Ref<TX_PlayerManager> currentCar;               // the car on show
    int playerCoins = 0;                                    // balances as shown
    int playerDiamonds = 0;
    int selectedPlayerCarIndex = 0;  // catalogue row on show

    // ---- Scene data -------------------------------------------------------
    engine::ObjectRef spawnPoint;  // where every showroom car stands
    engine::ObjectRef carSelectMenu;
    engine::ObjectRef sceneSelectMenu;
    engine::ObjectRef creditsMenu;
    engine::ObjectRef optionsMenu;
    engine::ObjectRef loadingMenu;
    engine::Ref<engine::Text> currencyText;
    engine::Ref<engine::Text> diamondsText;
    engine::ObjectRef buyCarButton;         // labelled by its first active text child
    engine::ObjectRef buyCarButtonDiamond;  // the same, for diamonds
    engine::ObjectRef selectCarButton;
    engine::ObjectRef modCarPanel;          // the entry to the modification panels
    engine::Ref<engine::Slider> speed;
    engine::Ref<engine::Slider> handling;
    engine::Ref<engine::Slider> brake;
    engine::Ref<engine::Slider> loadingBar;

    std::shared_ptr<engine::SceneLoadOperation> async;  // the pending scene load; empty before

    // Main menus started since the application started.
    static inline int playCount = 0;

    static TX_MainMenuManager* Instance();

    void CreateCars();
    void SpawnPlayer();
    void OnPlayerCurrencyChanged();

    void BuyCar();
    void BuyCarWithDiamond();
    void SelectPrevious();
    void SelectNext();
    void SelectCar();
    // Hides the five panels, then shows menu (none when null).
    void OpenMenu(engine::SceneObject* menu);
    void SelectScene(int sceneIndex);
    // Loads, in the background, the scene stored under "SelectedLevelIndex".
    void OpenScene();
    void OpenScene(int sceneIndex);
    // Ends the application through the engine's quit: quit hooks run and
    // the preference store closes before the process exits.
    void Quit();

    // The bar value for a car's value on its scale.
    static float barValue(float value, float scale);

    void onEnable() override;
    void onStart() override;
    void onFrame() override;
    void onDisable() override;

    static void describe(engine::TypeBuilder<TX_MainMenuManager>& type);

private:
    const SelectablePlayerCars* rowOnShow() const;
    int catalogueRow(int stored, int rowCount) const;
    void showOwnedControls();
    void showBuyControls(const SelectablePlayerCars& row);
    void showOnly(int carIndex);
    engine::Sequence loadStatsSequence();
    void updateBars();

    engine::EventSubscription coinsChanged_;
    static inline engine::SceneInstance<TX_MainMenuManager> instance_;
};
