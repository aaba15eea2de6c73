#pragma once
// The cars the purchase kill test buys and sells back: their prices together
// stay within the garage fixture's start balances (1000 coins, 10 diamonds),
// so every purchase is affordable whatever is owned.

#include "game/core/TX_API.h"

#include <array>

namespace garagetest {

struct KillTestCar {
    const char* name;
    TX_API::Currency currency;
    int price;
};

inline constexpr std::array<KillTestCar, 4> kKillTestCars{{
    {"CoinCar", TX_API::Currency::Coins, 400},
    {"PricyCar", TX_API::Currency::Coins, 250},
    {"DiamondCar", TX_API::Currency::Diamonds, 7},
    {"DeadCar", TX_API::Currency::Coins, 333},
}};

}  // namespace garagetest
