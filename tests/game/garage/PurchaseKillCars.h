#pragma once
// What the purchase kill test buys and sells back: cars, a car's spoiler
// (remembered as the stored choice, so owned while the key holds that value)
// and a neon colour. Their prices together stay within the garage fixture's
// start balances (1000 coins, 10 diamonds), so every purchase is affordable
// whatever is owned.

#include "game/core/TX_API.h"

#include <array>

namespace garagetest {

struct KillTestPurchase {
    const char* ownershipKey;
    int ownershipValue;
    TX_API::Currency currency;
    int price;
};

inline constexpr std::array<KillTestPurchase, 6> kKillTestPurchases{{
    {"CoinCarOwned", 1, TX_API::Currency::Coins, 400},
    {"PricyCarOwned", 1, TX_API::Currency::Coins, 250},
    {"DiamondCarOwned", 1, TX_API::Currency::Diamonds, 7},
    {"CoinCar(Clone)SelectedSpoiler", 2, TX_API::Currency::Coins, 5},
    {"DeadCarOwned", 1, TX_API::Currency::Coins, 333},
    {"CoinCar(Clone)Neon_Yellow", 1, TX_API::Currency::Coins, 4},
}};

}  // namespace garagetest
