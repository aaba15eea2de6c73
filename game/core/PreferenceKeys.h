#pragma once
// Every key the game reads from or writes to the preference store, in one
// place: take keys from here, never spell them at the call site, so that a
// profile written by one screen is found by every other.
//
// Stored forms: ints and floats as themselves, strings as UTF-8 text.
// Booleans and colours go through the vehicle package's typed operations
// (vehicle/VehiclePreferences.h): a boolean is the integer 1 or 0 and reads
// true only for a stored 1; a colour is Base64 text of a float array.
//
// "Presence" keys are only tested with hasKey(): whatever they hold (even 0)
// means "owned" or "set". Indices inside keys are plain decimal without
// leading zeros, directly after the fixed text ("OwnedColor3", "Decal_-1").
//
// Per-car keys start with the car's root name: the name of the car's root
// object, which for a car spawned from a catalogue template is the template's
// name followed by "(Clone)" (carRootName()). Garage and gameplay scenes spawn
// cars the same way, so both reach the same keys. Only the ownership key
// uses the template's own name.

#include "engine/Math.h"

#include <array>
#include <string>
#include <string_view>

namespace PreferenceKeys {

// A fixed key, the type it is stored as, and what a missing key reads as.
template <class T>
struct Key {
    std::string_view name;
    T missing;
};

// --- Profile balances (written and read by TX_API) ------------------------
// int, coin balance; a missing key reads as TX_Settings::startCurrency.
inline constexpr std::string_view Currency = "Currency";
// int, diamond balance; a missing key reads as TX_Settings::startDiamonds.
inline constexpr std::string_view Diamond = "Diamond";

// --- Choices made in the main menu -----------------------------------------
// int, catalogue index (row of TX_PlayerCars::playerCars) of the car to play.
inline constexpr Key<int> SelectedPlayerCarIndex{"SelectedPlayerCarIndex", 0};
// int, build index of the gameplay scene to open.
inline constexpr Key<int> SelectedLevelIndex{"SelectedLevelIndex", 2};

// --- Ownership, shared by all cars (presence keys, written as int 1) --------
// "<template name>Owned": the catalogue car is owned. The garage also reads
// the int (missing: 0) and treats exactly 1 as owned; TX_API tests presence.
std::string ownedVehicle(std::string_view templateName);
// "OwnedColor<index>": the paint colour is bought.
std::string ownedColor(int colorIndex);
// "OwnedWheel<index>": the wheel (row of TX_SelectableWheels::wheels) is bought.
std::string ownedWheel(int wheelIndex);
// "Decal_<index>": the decal material is bought (one index means one decal on every car).
std::string ownedDecal(int decalIndex);

// --- Per car ------------------------------------------------------------
// "<template name>(Clone)", the root name of a car spawned from that template.
std::string carRootName(std::string_view templateName);

// int, performance upgrade level 0..MaxUpgradeLevel, missing reads as 0; a
// stored level above MaxUpgradeLevel is ignored by the upgrade that reads it.
std::string engineLevel(std::string_view carRoot);
std::string brakeLevel(std::string_view carRoot);
std::string handlingLevel(std::string_view carRoot);
inline constexpr int UpgradeLevelMissing = 0;
inline constexpr int MaxUpgradeLevel = 5;

// colour, the body paint as chosen (the body shows 0.7 of it, spoilers all of it).
std::string bodyColor(std::string_view carRoot);
inline constexpr engine::Color BodyColorMissing{0.5f, 0.5f, 0.5f, 1.0f};

// The per-car choice keys below are ints where NoneSelected (also what a
// missing key reads as) means "nothing fitted".
inline constexpr int NoneSelected = -1;
// int, wheel index fitted to the car; none = the car's own wheels.
std::string selectedWheel(std::string_view carRoot);
// int, decal material index in the slot named decalSlotName; none = empty.
std::string decalSlot(std::string_view carRoot, std::string_view decalSlotName);
// int, index of the shown neon, spoiler or siren alternative. The spoiler and
// siren keys are also tested for presence.
std::string selectedNeon(std::string_view carRoot);
std::string selectedSpoiler(std::string_view carRoot);
std::string selectedSiren(std::string_view carRoot);

// Presence key, written as int 1: that neon colour is bought for the car.
// The suffix is the neon manager's colour suffix (settable per car; these are
// its defaults, in neon alternative index order 0..5).
std::string ownedNeon(std::string_view carRoot, std::string_view neonColorSuffix);
inline constexpr std::array<std::string_view, 6> NeonColorSuffixes{"Neon_Red",    "Neon_Green",  "Neon_Blue",
                                                                   "Neon_Yellow", "Neon_Orange", "Neon_White"};

// --- Options screen -----------------------------------------------------
// int 0..3, the control scheme.
inline constexpr Key<int> ControllerType{"ControllerType", 0};
// float 0..1, volume factors.
inline constexpr Key<float> MasterVolume{"MasterVolume", 1.0f};
inline constexpr Key<float> MusicVolume{"MusicVolume", 1.0f};
// int, camera far clip distance in metres.
inline constexpr Key<int> DrawDistance{"DrawDistance", 300};
// booleans.
inline constexpr Key<bool> SkipIntro{"SkipIntro", false};
inline constexpr Key<bool> AntiAliasing{"AntiAliasing", true};
inline constexpr Key<bool> Shadows{"Shadows", false};
// boolean, the glow around emissive surfaces at the quality levels that draw it.
inline constexpr Key<bool> Bloom{"Bloom", true};
// booleans the options screen writes and nothing reads (no missing value).
inline constexpr std::string_view LensFlare = "LensFlare";
inline constexpr std::string_view MotionBlur = "MotionBlur";
inline constexpr std::string_view AO = "AO";
inline constexpr std::string_view RTReflections = "RTReflections";
inline constexpr std::string_view SSR = "SSR";

// --- Open world ---------------------------------------------------------
// string, the player car's name without "(Clone)", trimmed; missing = no car
// saved. Its writer flushes the store right after writing it.
inline constexpr std::string_view LastCarName = "LastCarName";
// Presence key of any type: adverts are suppressed. The garage's "No adverts"
// purchase (NoAdvertsOffer) writes it as the int 1.
inline constexpr std::string_view NoAds = "NoAds";

}  // namespace PreferenceKeys
