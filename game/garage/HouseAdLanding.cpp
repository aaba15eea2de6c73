/*
 * Carries an advert's target string across a scene load and acts on it once the garage is ready.
 * Open() puts the target on a kept object, onStart() begins the waiting sequence, and land() turns
 * the target into calls on the garage's controller or on TX_ModHandler. The object is destroyed at
 * the end of the sequence, whether or not the garage came up.
 */
#include "game/garage/HouseAdLanding.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/garage/TX_MainMenuManager.h"
#include "game/garage/TX_ModHandler.h"

#include <charconv>

namespace {

// Uses findComponent because TX_MainMenuManager::Instance() would make a controller where the
// scene has none. Started matters because the controller's onStart() creates the cars and settles
// the index that land() steps through.
TX_MainMenuManager* startedGarage(const engine::Engine& engine) {
    TX_MainMenuManager* menu = engine.findComponent<TX_MainMenuManager>();
    return menu != nullptr && menu->life() == engine::Life::Started ? menu : nullptr;
}

// The number after a "kind:" prefix, or -1.
int rowOf(std::string_view target, std::string_view prefix) {
    // The whole remainder must be a non-negative int: "car:12" gives 12, while "car:", "car:12x",
    // "car:-3" and a number too large for int all give -1.
    if (!target.starts_with(prefix)) return -1;
    int row = -1;
    const std::string_view digits = target.substr(prefix.size());
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
    return error == std::errc() && end == digits.data() + digits.size() && row >= 0 ? row : -1;
}

}  // namespace

void HouseAdLanding::Open(engine::Engine& engine, const ads::AdCreative& creative) {
    engine::SceneObject& landing = engine.createObject("HouseAdLanding");
    engine.keepAcrossLoads(landing);
    landing.addComponent<HouseAdLanding>().target = creative.target;
    if (engine.activeScene().name() != kGarageScene) engine.loadScene(kGarageScene);
}

void HouseAdLanding::onStart() { startSequence(landOnceTheGarageIsUp()); }

engine::Sequence HouseAdLanding::landOnceTheGarageIsUp() {
    // Real time, because a race can leave game time stopped until the garage's onStart() restores
    // it, and a limit in game time would then never run out.
    const double giveUpAt = engine().time().realtimeSinceStartup() + kGiveUpSeconds;
    co_await engine::WaitUntil{[this, giveUpAt] {
        return startedGarage(engine()) != nullptr || engine().time().realtimeSinceStartup() >= giveUpAt;
    }};
    // The wait ends for either of two reasons, so the controller is looked up again; null here
    // means the time ran out.
    if (TX_MainMenuManager* menu = startedGarage(engine())) land(*menu);
    else engine::Log::warning("HouseAdLanding: the garage did not open; the advert's item is not shown", &object());
    engine().destroy(object());
}

void HouseAdLanding::land(TX_MainMenuManager& menu) {
    menu.OpenMenu(menu.carSelectMenu.get());
    if (const int row = rowOf(target, "car:"); row >= 0) {
        // Stepping is the garage's own way of changing the car on show. A
        // row outside the catalogue is never reached, and a whole round of
        // steps brings the car it started from back.
        for (std::size_t step = 0; step < menu.instantiatedPlayerCars.size() && menu.selectedPlayerCarIndex != row;
             ++step)
            menu.SelectNext();
        if (menu.selectedPlayerCarIndex != row)
            engine::Log::warning("HouseAdLanding: the catalogue has no car row " + std::to_string(row), &object());
        return;
    }
    TX_ModHandler* mods = TX_ModHandler::Instance();
    // The row only has to be well formed: the panel opens for wheels as a whole, and no single
    // wheel is picked. Upgrades below work alike, with the name after the prefix left unread.
    if (rowOf(target, "wheel:") >= 0 && mods != nullptr) {
        mods->ChooseClass(mods->wheelClass.get());
        return;
    }
    if (target.starts_with("upgrade:") && mods != nullptr) {
        mods->ChooseClass(mods->upgradesClass.get());
        return;
    }
    engine::Log::warning("HouseAdLanding: the advert's target \"" + target + "\" names nothing in the garage",
                         &object());
}
