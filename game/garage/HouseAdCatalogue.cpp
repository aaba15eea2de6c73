/*
 * Builds one flat list of advert creatives from the car catalogue, the wheel catalogue and a fixed
 * set of upgrades, anew on each call and with nothing cached. A template's name becomes the title,
 * the row's price the line below it, and the row number picks the colour and goes into the target
 * string. HouseAdLanding parses those targets, so a prefix changed here must change there too.
 */
#include "game/garage/HouseAdCatalogue.h"

#include "game/core/TX_PlayerCars.h"
#include "game/core/TX_SelectableWheels.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Paint of the pictured cars, by catalogue row (repeating).
constexpr std::array<engine::Color, 4> kCarPaints = {{
    {0.86f, 0.16f, 0.12f, 1.0f},
    {0.15f, 0.4f, 0.85f, 1.0f},
    {0.95f, 0.75f, 0.1f, 1.0f},
    {0.2f, 0.7f, 0.3f, 1.0f},
}};
// Rims of the pictured wheels, by wheel row (repeating): chrome, gold, graphite, bronze.
constexpr std::array<engine::Color, 4> kRims = {{
    {0.8f, 0.82f, 0.85f, 1.0f},
    {0.9f, 0.72f, 0.25f, 1.0f},
    {0.35f, 0.36f, 0.4f, 1.0f},
    {0.72f, 0.45f, 0.25f, 1.0f},
}};
constexpr engine::Color kUpgrade{0.2f, 0.8f, 0.4f, 1.0f};

// Template names join words with underscores ("Wheel_Steel"); the advert shows them apart.
std::string shownName(std::string name) {
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// A price of zero or below counts as unset: price 0 with diamond 20 reads "20 diamonds", and a row
// with neither is free, by the same test SpawnPlayer() uses to grant a car.
std::string carPrice(const SelectablePlayerCars& row) {
    if (row.price > 0) return std::to_string(row.price) + " coins";
    if (row.diamond > 0) return std::to_string(row.diamond) + " diamonds";
    return "Free to drive";
}

}  // namespace

std::vector<ads::AdCreative> HouseAdCatalogue::Entries() {
    std::vector<ads::AdCreative> entries;
    // A missing catalogue adds nothing. A row without a template is skipped while row keeps
    // counting, so "car:2" still means row 2 when row 1 is empty. Colours repeat: row 5 takes
    // paint 5 % 4 = 1.
    if (const TX_PlayerCars* cars = TX_PlayerCars::Instance())
        for (std::size_t row = 0; row < cars->playerCars.size(); ++row)
            if (const engine::Template* car = cars->playerCars[row].car)
                entries.push_back({ads::AdSubject::Car, shownName(car->name()), carPrice(cars->playerCars[row]),
                                   kCarPaints[row % kCarPaints.size()], "car:" + std::to_string(row)});
    if (const TX_SelectableWheels* wheels = TX_SelectableWheels::Instance())
        for (std::size_t row = 0; row < wheels->wheels.size(); ++row)
            if (const engine::Template* wheel = wheels->wheels[row].wheel)
                entries.push_back({ads::AdSubject::Wheel, shownName(wheel->name()),
                                   std::to_string(wheels->wheels[row].price) + " coins", kRims[row % kRims.size()],
                                   "wheel:" + std::to_string(row)});
    // These need no catalogue, so the returned list is never empty.
    for (const char* upgrade : {"Engine", "Handling", "Brake"})
        entries.push_back({ads::AdSubject::Upgrade, std::string(upgrade) + " upgrade", "Tune your car in the garage",
                           kUpgrade, std::string("upgrade:") + upgrade});
    return entries;
}
