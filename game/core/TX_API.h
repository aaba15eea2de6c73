#pragma once
// The player's profile as a static facade: the coin and diamond balances and
// the ownership queries over the keys the garage writes (PreferenceKeys.h).
//
// Context: every call reads and writes the preference store of the current
// engine, engine::Engine::current()->preferences(); nothing is held between
// calls. Without a current engine a call logs an error, reads as 0 and
// writes nothing.
//
// The balance operations never refuse. A purchase goes through Purchase(),
// which tests the balance and writes the ownership key and the new balance in
// one engine::PreferenceTransaction, so that both land or neither does.

#include "engine/Event.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TX_API {
public:
    TX_API() = delete;

    // Raised, without arguments, after every balance write (coins and
    // diamonds alike); the new balance is already stored when handlers run.
    static inline engine::Event<> OnPlayerCoinsChanged;

    // The stored balance; a missing key reads as TX_Settings::startCurrency /
    // startDiamonds (the asset's built-in defaults when it cannot be loaded).
    // Reading never writes.
    static int GetCurrency();
    static int GetDiamond();

    // Store GetX() + add or GetX() - consume, then raise OnPlayerCoinsChanged.
    // The read and the write are one atomic step of the store, so a balance
    // change made by anyone else in between is never lost.
    // No clamping: consuming more than the balance stores a negative balance.
    // Integer overflow wraps around rather than being undefined.
    static void AddCurrency(int add);
    static void ConsumeCurrency(int consume);
    static void AddDiamond(int add);
    static void ConsumeDiamond(int consume);

    // The two balances a purchase can be paid from.
    enum class Currency { Coins, Diamonds };

    // Buys what ownershipKey names: stores the int 1 under it and takes price
    // from the balance, as one store transaction, then raises
    // OnPlayerCoinsChanged (after the commit, so handlers read both writes).
    // Refused, writing nothing and raising nothing, when the balance is below
    // price, when price is negative, or without a store; returns whether the
    // purchase was taken. A price of 0 stores the key and leaves the balance.
    static bool Purchase(std::string_view ownershipKey, Currency currency, int price);
    // The same for a purchase whose goods are other store writes (an upgrade
    // level): deliver() runs inside the transaction, before the price is
    // taken, so its writes land with the balance or not at all. It runs only
    // when the purchase is taken; `what` names the goods in the log.
    static bool Purchase(std::string_view what, Currency currency, int price, const std::function<void()>& deliver);

    // Ownership keys that exist, in order; only presence counts, so a key
    // holding 0 is listed too.
    // Per catalogue row of TX_PlayerCars: the key itself ("<template>Owned").
    static std::vector<std::string> GetUnlockedVehicles();
    // "OwnedColor<i>" for i in [0, PaintIndexCount).
    static std::vector<std::string> GetUnlockedPaints();
    // "OwnedWheel<i>" for i in [0, WheelIndexCount).
    static std::vector<std::string> GetUnlockedWheels();

    static constexpr int PaintIndexCount = 10;
    static constexpr int WheelIndexCount = 50;
};
