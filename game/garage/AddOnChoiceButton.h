#pragma once
// A garage button for an add-on whose only the car's current choice counts
// as bought (spoilers, sirens): purchased once the choice stored under the
// manager's selection key equals `index` (or `index` is -1), and from then on
// for the widget's lifetime, whichever car is on show; after the garage
// reloads only each car's stored choice counts again. A purchase stores the
// choice and takes the coins in one store transaction.
//
// Manager is the car's manager of that kind, found as the first active one
// in the scene (the car on show); it offers selectionKey(), isChoice(index)
// and Upgrade(index).

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_API.h"
#include "game/garage/AddOnShopButton.h"

#include <string>

template <class Manager>
class AddOnChoiceButton : public AddOnShopButton {
public:
    void onEnable() override { CheckPurchase(); }

protected:
    Manager* manager() const { return engine().template findComponent<Manager>(); }

    void refreshPurchased() override {
        if (index == PreferenceKeys::NoneSelected) purchased = true;
        const Manager* car = manager();
        if (car == nullptr) return;
        const engine::PreferenceStore& store = engine().preferences();
        const std::string key = car->selectionKey();
        if (store.hasKey(key) && store.getInt(key, PreferenceKeys::NoneSelected) == index) purchased = true;
    }

    void select() override {
        if (Manager* car = manager()) car->Upgrade(index);
    }

    bool pay() override {
        const Manager* car = manager();
        if (car == nullptr || !car->isChoice(index)) {
            engine::Log::warning("No car on show has " + std::string(kind()) + " " + std::to_string(index) +
                                     "; nothing is bought",
                                 &object());
            return false;
        }
        const std::string key = car->selectionKey();
        engine::PreferenceStore& store = engine().preferences();
        return TX_API::Purchase(key, TX_API::Currency::Coins, price, [&] { store.setInt(key, index); });
    }
};
