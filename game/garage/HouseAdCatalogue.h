#pragma once
// What the house adverts advertise: every car of the catalogue
// (TX_PlayerCars), every wheel of the wheel catalogue (TX_SelectableWheels)
// and the three performance upgrades, each with its price and a target that
// HouseAdLanding understands:
//   "car:<row>"      a catalogue row of TX_PlayerCars
//   "wheel:<row>"    a row of TX_SelectableWheels
//   "upgrade:<name>" Engine, Handling or Brake
// Read afresh for each advert, so a catalogue loaded late is advertised.

#include "ads/AdCreative.h"

#include <vector>

class HouseAdCatalogue {
public:
    HouseAdCatalogue() = delete;

    static std::vector<ads::AdCreative> Entries();
};
