/*
 * Reads and changes the coin and diamond balances and the ownership keys, all held in the running
 * engine's preference store, which is looked up afresh on each call. The four add and consume
 * methods end in addToBalance, one atomic store step followed by the change event. Purchase
 * instead tests the balance first, then writes the goods and the price in one transaction and
 * raises the event after the commit. The list queries only test which keys exist.
 */
#include "game/core/TX_API.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/Template.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/TX_PlayerCars.h"
#include "game/core/TX_Settings.h"

#include <string>
#include <string_view>

namespace {

engine::PreferenceStore* profileStore() {
    engine::Engine* engine = engine::Engine::current();
    if (engine == nullptr) {
        engine::Log::error("TX_API: no engine runs, so there is no player profile");
        return nullptr;
    }
    return &engine->preferences();
}

using StartBalance = int TX_Settings::*;

// What a missing balance key reads as.
int startBalance(StartBalance field) {
    const TX_Settings* settings = TX_Settings::Instance();
    // Without the asset, a default-constructed TX_Settings supplies the same field from its member
    // initialisers, so callers need no null case.
    return settings != nullptr ? settings->*field : TX_Settings{}.*field;
}

// The stored balance, or the start balance when the key is missing or holds
// something other than an integer (said in a warning; the next balance
// change replaces it).
int storedBalance(const engine::PreferenceStore& store, std::string_view key, StartBalance start) {
    const int missing = startBalance(start);
    const std::optional<engine::PreferenceValue> stored = store.find(key);
    if (!stored) return missing;
    // Only a stored int matches; a float 12.0 falls through to the warning and the start balance.
    if (const int* balance = std::get_if<int>(&*stored)) return *balance;
    engine::Log::warning("TX_API: stored \"" + std::string(key) +
                         "\" is not an integer; it reads as the start balance " + std::to_string(missing));
    return missing;
}

// With no store this gives 0 and not the start balance, which is for a store whose key is missing
// or unusable.
int readBalance(std::string_view key, StartBalance start) {
    const engine::PreferenceStore* store = profileStore();
    return store != nullptr ? storedBalance(*store, key, start) : 0;
}

// One atomic read-modify-write in the store, so a change made elsewhere in
// between is never overwritten; the store wraps an overflowing balance
// around and never clamps it.
void addToBalance(std::string_view key, StartBalance start, int delta) {
    engine::PreferenceStore* store = profileStore();
    if (store == nullptr) return;
    // The start balance goes along as the value to count from when the key is missing: with a
    // start of 500, a delta of -200 stores 300.
    store->addInt(key, delta, startBalance(start));
    TX_API::OnPlayerCoinsChanged.raise();
}

// Keeps a key together with its own start value, so a purchase tests and charges the same
// currency.
struct Balance {
    std::string_view key;
    StartBalance start;
};

Balance balanceOf(TX_API::Currency currency) {
    return currency == TX_API::Currency::Diamonds ? Balance{PreferenceKeys::Diamond, &TX_Settings::startDiamonds}
                                                  : Balance{PreferenceKeys::Currency, &TX_Settings::startCurrency};
}

// -amount, wrapping for the most negative int instead of being undefined.
int negated(int amount) { return static_cast<int>(0u - static_cast<unsigned>(amount)); }

// Tests keyOfIndex(0) to keyOfIndex(indexCount - 1) and returns the keys present, in index order;
// the stored values are not read.
template <class KeyOfIndex>
std::vector<std::string> existingIndexKeys(int indexCount, KeyOfIndex keyOfIndex) {
    std::vector<std::string> unlocked;
    const engine::PreferenceStore* store = profileStore();
    if (store == nullptr) return unlocked;
    for (int index = 0; index < indexCount; ++index) {
        std::string key = keyOfIndex(index);
        if (store->hasKey(key)) unlocked.push_back(std::move(key));
    }
    return unlocked;
}

}  // namespace

int TX_API::GetCurrency() { return readBalance(PreferenceKeys::Currency, &TX_Settings::startCurrency); }
int TX_API::GetDiamond() { return readBalance(PreferenceKeys::Diamond, &TX_Settings::startDiamonds); }

void TX_API::AddCurrency(int add) {
    addToBalance(PreferenceKeys::Currency, &TX_Settings::startCurrency, add);
}
void TX_API::ConsumeCurrency(int consume) {
    // A negative consume adds: -50 is negated to +50.
    addToBalance(PreferenceKeys::Currency, &TX_Settings::startCurrency, negated(consume));
}
void TX_API::AddDiamond(int add) {
    addToBalance(PreferenceKeys::Diamond, &TX_Settings::startDiamonds, add);
}
void TX_API::ConsumeDiamond(int consume) {
    addToBalance(PreferenceKeys::Diamond, &TX_Settings::startDiamonds, negated(consume));
}

bool TX_API::Purchase(std::string_view ownershipKey, Currency currency, int price) {
    // The lambda holds a view of the key, not a copy; that is enough because the other overload
    // runs it before returning.
    return Purchase(ownershipKey, currency, price, [ownershipKey] {
        if (engine::PreferenceStore* store = profileStore()) store->setInt(ownershipKey, 1);
    });
}

bool TX_API::Purchase(std::string_view what, Currency currency, int price, const std::function<void()>& deliver) {
    engine::PreferenceStore* store = profileStore();
    if (store == nullptr) return false;
    if (price < 0) {
        engine::Log::error("TX_API: \"" + std::string(what) + "\" has the negative price " + std::to_string(price) +
                           "; it is not bought");
        return false;
    }
    const Balance balance = balanceOf(currency);
    // A price equal to the balance passes and leaves 0. A negative balance refuses even a price of
    // 0, since -5 < 0.
    if (storedBalance(*store, balance.key, balance.start) < price) return false;
    {
        // The block closes the transaction before the event is raised. If deliver() throws,
        // commit() is not reached and no event goes out.
        engine::PreferenceTransaction purchase(*store);
        deliver();
        store->addInt(balance.key, negated(price), startBalance(balance.start));
        purchase.commit();
    }
    OnPlayerCoinsChanged.raise();
    return true;
}

std::vector<std::string> TX_API::GetUnlockedVehicles() {
    std::vector<std::string> unlocked;
    const engine::PreferenceStore* store = profileStore();
    const TX_PlayerCars* catalogue = TX_PlayerCars::Instance();
    if (store == nullptr || catalogue == nullptr) return unlocked;
    // Two rows whose templates share a name give the same key twice.
    for (std::size_t index = 0; index < catalogue->playerCars.size(); ++index) {
        const engine::Template* car = catalogue->playerCars[index].car;
        if (car == nullptr) {
            engine::Log::warning("TX_API: car catalogue row " + std::to_string(index) +
                                 " names no car template; it is skipped");
            continue;
        }
        std::string key = PreferenceKeys::ownedVehicle(car->name());
        if (store->hasKey(key)) unlocked.push_back(std::move(key));
    }
    return unlocked;
}

std::vector<std::string> TX_API::GetUnlockedPaints() {
    return existingIndexKeys(PaintIndexCount, PreferenceKeys::ownedColor);
}

std::vector<std::string> TX_API::GetUnlockedWheels() {
    return existingIndexKeys(WheelIndexCount, PreferenceKeys::ownedWheel);
}
