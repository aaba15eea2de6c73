/*
 * Runs the garage by sending each change of car or ownership through SpawnPlayer(), which settles
 * ownership, picks the buttons, activates one showroom copy and schedules the customisation
 * panel's refresh. The shared state is selectedPlayerCarIndex: stepping moves it, rowOnShow()
 * turns it into a catalogue row, and the buying methods act on that row. It also indexes
 * instantiatedPlayerCars, so CreateCars() must run first and that list must match the catalogue
 * row for row. The balances are copies, refreshed by an event and drawn by onFrame().
 */
#include "game/garage/TX_MainMenuManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "game/core/TX_InfoDisplayer.h"
#include "game/core/TX_PlayerCars.h"
#include "game/core/TX_PlayerManager.h"
#include "game/core/TX_Settings.h"
#include "game/garage/TX_ModHandler.h"
#include "vehicle/CustomizationPanel.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"
#include "vehicle/VehicleSpawner.h"

#include <algorithm>
#include <string>

namespace {

void setButtonShown(const engine::ObjectRef& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->setActive(shown);
}

// A button's label is the first text among its active children, so a hidden
// button's label is not found and keeps its text.
void setLabel(const engine::ObjectRef& button, const std::string& label) {
    if (const engine::SceneObject* o = button.get())
        if (auto* text = o->getComponentInChildren<engine::Text>()) text->text = label;
}

// The ending is joined straight to the number, so it must begin with a space: 200 and " more coins
// to buy this car" give "You have to earn 200 more coins to buy this car".
void showShortage(const std::string& title, int missing, const std::string& ending) {
    TX_InfoDisplayer* popUps = TX_InfoDisplayer::Instance();
    if (popUps == nullptr) {
        engine::Log::warning("TX_MainMenuManager: no TX_InfoDisplayer in the scene to show \"" + title + "\"");
        return;
    }
    popUps->ShowInfo(title, "You have to earn " + std::to_string(missing) + ending,
                     TX_InfoDisplayer::InfoType::NotEnoughMoney);
}

}  // namespace

// Null only when no engine is current.
TX_MainMenuManager* TX_MainMenuManager::Instance() {
    engine::Engine* engine = engine::Engine::current();
    return engine != nullptr ? &instance_.findOrCreate(*engine, "TX_MainMenuManager") : nullptr;
}

// The ratio is clamped before the floor is added, so the result stays between 0.1 and 1: 500 on a
// scale of 1000 gives 0.1 + 0.9 * 0.5 = 0.55, and 2000 gives 1. The scale must not be zero.
float TX_MainMenuManager::barValue(float value, float scale) {
    return kBarFloor + (1.0f - kBarFloor) * std::clamp(value / scale, 0.0f, 1.0f);
}

void TX_MainMenuManager::onEnable() {
    // The callback captures this, so the subscription has to end in onDisable() and not outlast
    // the component.
    coinsChanged_ = engine::EventSubscription(TX_API::OnPlayerCoinsChanged, [this] { OnPlayerCurrencyChanged(); });
}

void TX_MainMenuManager::onDisable() { coinsChanged_.reset(); }

void TX_MainMenuManager::onStart() {
    // A race left from its pause menu or after an arrest leaves time and
    // audio stopped; the garage runs on normal time.
    engine().time().setTimeScale(1.0f);
    auto* audio = engine().findRequired<engine::AudioSystem>(&object());
    if (audio != nullptr) audio->setListenerPaused(false);
    if (const TX_Settings* settings = TX_Settings::Instance(); settings != nullptr && settings->overrideFPS)
        engine().time().setTargetFrameRate(settings->FPS);
    // The first reading has to be taken here, since the event reports only later changes.
    playerCoins = TX_API::GetCurrency();
    playerDiamonds = TX_API::GetDiamond();
    const engine::PreferenceStore& store = engine().preferences();
    if (audio != nullptr)
        audio->setListenerVolume(store.getFloat(PreferenceKeys::MasterVolume.name, PreferenceKeys::MasterVolume.missing));
    // Read unchecked at first, because the check needs the number of entries CreateCars() makes.
    // SpawnPlayer() comes after both, as it indexes that list.
    selectedPlayerCarIndex =
        store.getInt(PreferenceKeys::SelectedPlayerCarIndex.name, PreferenceKeys::SelectedPlayerCarIndex.missing);
    CreateCars();
    selectedPlayerCarIndex = catalogueRow(selectedPlayerCarIndex, static_cast<int>(instantiatedPlayerCars.size()));
    SpawnPlayer();
    // The counter is static and so outlives the scene: the first garage of a run keeps its panels
    // as the scene set them, and later ones open at car selection.
    if (playCount > 0) OpenMenu(carSelectMenu.get());
    ++playCount;
}

// With five rows, 4 is kept while 5 and -1 become 0. An empty catalogue has no row 0 to fall back
// on, so the value passes through and rowOnShow() answers it with null. The stored preference
// itself is not rewritten.
int TX_MainMenuManager::catalogueRow(int stored, int rowCount) const {
    if (rowCount == 0 || (stored >= 0 && stored < rowCount)) return stored;
    engine::Log::warning("TX_MainMenuManager: stored car index " + std::to_string(stored) +
                             " names no catalogue row (the catalogue has " + std::to_string(rowCount) +
                             "); showing row 0",
                         &object());
    return 0;
}

void TX_MainMenuManager::CreateCars() {
    const TX_PlayerCars* catalogue = TX_PlayerCars::Instance();
    if (catalogue == nullptr) return;  // the asset library said why
    if (catalogue->playerCars.empty())
        engine::Log::error("TX_MainMenuManager: the car catalogue is empty; the showroom stays empty", &object());
    const engine::SceneObject* at = spawnPoint.get();
    if (at == nullptr) {
        engine::Log::warning("TX_MainMenuManager: no spawn point; the cars stand at the menu controller", &object());
        at = &object();
    }
    for (std::size_t row = 0; row < catalogue->playerCars.size(); ++row) {
        const engine::Template* carTemplate = catalogue->playerCars[row].car;
        vehicle::VehicleController* car = nullptr;
        if (carTemplate == nullptr)
            engine::Log::error("TX_MainMenuManager: catalogue row " + std::to_string(row) +
                                   " names no car template; it shows no car",
                               &object());
        else
            car = vehicle::VehicleSpawner::spawn(
                engine(), *carTemplate, at->transform().position(), at->transform().rotation(),
                vehicle::SpawnOptions{.registerAsPlayerVehicle = true, .controllable = false, .engineRunning = false});
        // A row without a car keeps its place, so that indices stay catalogue rows.
        engine::SceneObject* copy = car != nullptr ? &car->object() : nullptr;
        // All copies stand on the same spot, so each is switched off as soon as it is made;
        // showOnly() later activates one.
        if (copy != nullptr) copy->setActive(false);
        instantiatedPlayerCars.emplace_back(copy);
    }
}

// Null stands for no catalogue, an index outside it, or a row without a car template. A row that
// is returned has a non-null car, which callers dereference unchecked. The pointer leads into the
// catalogue's own list, so the caller does not own it.
const SelectablePlayerCars* TX_MainMenuManager::rowOnShow() const {
    const TX_PlayerCars* catalogue = TX_PlayerCars::Instance();
    if (catalogue == nullptr || selectedPlayerCarIndex < 0 ||
        selectedPlayerCarIndex >= static_cast<int>(catalogue->playerCars.size()))
        return nullptr;
    const SelectablePlayerCars& row = catalogue->playerCars[selectedPlayerCarIndex];
    return row.car != nullptr ? &row : nullptr;
}

// Makes no car: it brings buttons, showroom and panel into line with selectedPlayerCarIndex, and
// so must run after each change of that index or of ownership.
void TX_MainMenuManager::SpawnPlayer() {
    const SelectablePlayerCars* row = rowOnShow();
    if (row == nullptr) return;  // said when the cars were made
    engine::PreferenceStore& store = engine().preferences();
    const std::string ownershipKey = PreferenceKeys::ownedVehicle(row->car->name());
    // A car that costs neither coins nor diamonds is recorded as owned when first shown. The write
    // comes before the read below, so the car gets the owner's buttons at once.
    if (row->price <= 0 && row->diamond <= 0) store.setInt(ownershipKey, 1);
    if (store.getInt(ownershipKey, 0) == 1)
        showOwnedControls();
    else
        showBuyControls(*row);
    showOnly(selectedPlayerCarIndex);
    if (TX_ModHandler* mods = TX_ModHandler::Instance()) mods->ChooseClass(nullptr);
    startSequence(loadStatsSequence());
}

void TX_MainMenuManager::showOwnedControls() {
    // Cleared while the button may still be active: setLabel() does not find hidden text, so after
    // hiding it the old price would stay on the label.
    setLabel(buyCarButton, "");
    setButtonShown(buyCarButton, false);
    setButtonShown(buyCarButtonDiamond, false);
    setButtonShown(selectCarButton, true);
    setButtonShown(modCarPanel, true);
}

void TX_MainMenuManager::showBuyControls(const SelectablePlayerCars& row) {
    setButtonShown(selectCarButton, false);
    setButtonShown(modCarPanel, false);
    // One buying button is shown per car, and any non-zero diamond price selects the diamond one,
    // even beside a coin price.
    const bool forDiamonds = row.diamond != 0;
    setButtonShown(buyCarButton, !forDiamonds);
    setButtonShown(buyCarButtonDiamond, forDiamonds);
    // The label is set after its button is shown, because setLabel() reaches only active text.
    if (forDiamonds)
        setLabel(buyCarButtonDiamond, "BUY FOR\n" + std::to_string(row.diamond));
    else
        setLabel(buyCarButton, "BUY FOR\n" + std::to_string(row.price));
}

// Hides every copy first, so it need not know which one was active. The index is not checked here:
// SpawnPlayer() calls this only after rowOnShow() has found it within the catalogue.
void TX_MainMenuManager::showOnly(int carIndex) {
    for (const engine::ObjectRef& car : instantiatedPlayerCars) setButtonShown(car, false);
    engine::SceneObject* shown = instantiatedPlayerCars[static_cast<std::size_t>(carIndex)].get();
    // The entry is null for a row whose car could not be made. Clearing currentCar sends the
    // performance bars to 0, below the 0.1 that a real car shows at least.
    if (shown == nullptr) {
        currentCar = nullptr;
        return;
    }
    shown->setActive(true);
    currentCar = shown->getComponent<TX_PlayerManager>();
    if (!currentCar) {
        engine::Log::warning("TX_MainMenuManager: the car on show carries no TX_PlayerManager", shown);
        return;
    }
    vehicle::VehicleSceneManager::instance(engine()).setActivePlayerVehicle(currentCar->CarController());
}

engine::Sequence TX_MainMenuManager::loadStatsSequence() {
    co_await engine::WaitSeconds{kLoadStatsDelaySeconds};
    // Looked up after the wait, so that no pointer to the panel is held while the sequence is
    // suspended.
    if (auto* panel = engine().findComponent<vehicle::CustomizationPanel>())
        panel->loadAndRefresh();
    else
        engine::Log::warning("TX_MainMenuManager: no customisation panel in the scene", &object());
}

// One event refreshes both balances. These copies serve the display; the buying methods ask TX_API
// afresh.
void TX_MainMenuManager::OnPlayerCurrencyChanged() {
    playerCoins = TX_API::GetCurrency();
    playerDiamonds = TX_API::GetDiamond();
}

void TX_MainMenuManager::BuyCar() {
    const SelectablePlayerCars* row = rowOnShow();
    if (row == nullptr) return;
    const int coins = TX_API::GetCurrency();
    // Only a smaller balance is refused, so exactly the price is enough. With 700 coins and a
    // price of 1000 the pop-up names 300.
    if (coins < row->price) {
        showShortage("Not Enough Coins", row->price - coins, " more coins to buy this car");
        return;
    }
    // The result is not needed: SpawnPlayer() reads the same ownership key, so a purchase that
    // stored it swaps the buy button for the owner's controls, and one that did not leaves the
    // button up.
    TX_API::Purchase(PreferenceKeys::ownedVehicle(row->car->name()), TX_API::Currency::Coins, row->price);
    SpawnPlayer();
}

// Takes the same path as BuyCar(), with the row's diamond price and the diamond balance.
void TX_MainMenuManager::BuyCarWithDiamond() {
    const SelectablePlayerCars* row = rowOnShow();
    if (row == nullptr) return;
    const int diamonds = TX_API::GetDiamond();
    if (diamonds < row->diamond) {
        showShortage("Not Enough Daimonds", row->diamond - diamonds, " more diamonds to buy this car");
        return;
    }
    TX_API::Purchase(PreferenceKeys::ownedVehicle(row->car->name()), TX_API::Currency::Diamonds, row->diamond);
    SpawnPlayer();
}

void TX_MainMenuManager::SelectPrevious() {
    // Wraps by moving one past the end before the decrement: with five cars, 0 becomes 5 and then
    // 4. With no cars the index ends at -1, for which rowOnShow() returns null.
    if (selectedPlayerCarIndex <= 0) selectedPlayerCarIndex = static_cast<int>(instantiatedPlayerCars.size());
    --selectedPlayerCarIndex;
    SpawnPlayer();
}

void TX_MainMenuManager::SelectNext() {
    // The size is made an int before 1 is taken off, since an unsigned 0 - 1 would wrap to a huge
    // number on an empty list. With five cars, 4 goes back to 0.
    if (selectedPlayerCarIndex < static_cast<int>(instantiatedPlayerCars.size()) - 1)
        ++selectedPlayerCarIndex;
    else
        selectedPlayerCarIndex = 0;
    SpawnPlayer();
}

void TX_MainMenuManager::SelectCar() {
    // Expects an owned car on show, which holds for the select button because showBuyControls()
    // hides it for the others. The next garage starts from this row.
    engine().preferences().setInt(PreferenceKeys::SelectedPlayerCarIndex.name, selectedPlayerCarIndex);
}

void TX_MainMenuManager::OpenMenu(engine::SceneObject* menu) {
    // Hiding has to come first, because menu is usually one of these five panels.
    for (const engine::ObjectRef& panel : {carSelectMenu, sceneSelectMenu, creditsMenu, optionsMenu, loadingMenu})
        setButtonShown(panel, false);
    if (menu != nullptr) menu->setActive(true);
}

void TX_MainMenuManager::SelectScene(int sceneIndex) {
    // Stored first, because OpenScene() without an argument reads the index back from the
    // preferences. The loading panel opens before the load begins, so the bar is there to show its
    // progress.
    engine().preferences().setInt(PreferenceKeys::SelectedLevelIndex.name, sceneIndex);
    OpenMenu(loadingMenu.get());
    OpenScene();
}

void TX_MainMenuManager::OpenScene() {
    // The operation is kept so that onFrame() can read its progress.
    async = engine().loadSceneAsync(
        engine().preferences().getInt(PreferenceKeys::SelectedLevelIndex.name, PreferenceKeys::SelectedLevelIndex.missing));
}

// Stores the index too, so a later call without an argument loads the same scene. Unlike
// SelectScene(), it leaves the panels as they are.
void TX_MainMenuManager::OpenScene(int sceneIndex) {
    engine().preferences().setInt(PreferenceKeys::SelectedLevelIndex.name, sceneIndex);
    async = engine().loadSceneAsync(sceneIndex);
}

void TX_MainMenuManager::Quit() {
    engine::Log::info("Quitting the game");
    engine().quit();
}

void TX_MainMenuManager::onFrame() {
    if (engine::Text* text = currencyText.get()) text->text = std::to_string(playerCoins);
    if (engine::Text* text = diamondsText.get()) text->text = std::to_string(playerDiamonds);
    updateBars();
    // The loading bar is left alone before any load has begun and again once the load is done.
    if (async && !async->isDone())
        if (engine::Slider* bar = loadingBar.get()) bar->setValue(async->progress());
}

// Reads the car's current values every frame, so a changed torque or assist strength shows without
// any notice. For example, a brake torque of 3000 gives 0.1 + 0.9 * 0.6 = 0.64.
void TX_MainMenuManager::updateBars() {
    const TX_PlayerManager* car = currentCar.get();
    const vehicle::VehicleController* controller = car != nullptr ? car->CarController() : nullptr;
    const auto show = [](const engine::Ref<engine::Slider>& bar, float value) {
        if (engine::Slider* slider = bar.get()) slider->setValue(value);
    };
    show(speed, controller != nullptr ? barValue(controller->maxEngineTorque, kSpeedBarScale) : 0.0f);
    show(handling, controller != nullptr ? barValue(controller->tractionAssistStrength, kHandlingBarScale) : 0.0f);
    show(brake, controller != nullptr ? barValue(controller->brakeTorque, kBrakeBarScale) : 0.0f);
}

// Registers just the fields under the header's scene data heading; running state such as the
// balances and the selected index is left out.
void TX_MainMenuManager::describe(engine::TypeBuilder<TX_MainMenuManager>& type) {
    type.field("spawnPoint", &TX_MainMenuManager::spawnPoint)
        .field("carSelectMenu", &TX_MainMenuManager::carSelectMenu)
        .field("sceneSelectMenu", &TX_MainMenuManager::sceneSelectMenu)
        .field("creditsMenu", &TX_MainMenuManager::creditsMenu)
        .field("optionsMenu", &TX_MainMenuManager::optionsMenu)
        .field("loadingMenu", &TX_MainMenuManager::loadingMenu)
        .field("currencyText", &TX_MainMenuManager::currencyText)
        .field("diamondsText", &TX_MainMenuManager::diamondsText)
        .field("buyCarButton", &TX_MainMenuManager::buyCarButton)
        .field("buyCarButtonDiamond", &TX_MainMenuManager::buyCarButtonDiamond)
        .field("selectCarButton", &TX_MainMenuManager::selectCarButton)
        .field("modCarPanel", &TX_MainMenuManager::modCarPanel)
        .field("speed", &TX_MainMenuManager::speed)
        .field("handling", &TX_MainMenuManager::handling)
        .field("brake", &TX_MainMenuManager::brake)
        .field("loadingBar", &TX_MainMenuManager::loadingBar);
}
