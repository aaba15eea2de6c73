/*
 * Builds the preference-store keys that depend on a car, an index or a slot by joining a head and
 * a tail with no separator. Callers of the per-car functions first need the car's root name, which
 * carRootName() forms for a spawned car, while ownedVehicle() takes the bare template name. No
 * argument is checked, and changing a literal here would leave values saved under the old key
 * unread.
 */
#include "game/core/PreferenceKeys.h"

namespace PreferenceKeys {
namespace {

std::string joined(std::string_view head, std::string_view tail) {
    std::string key;
    key.reserve(head.size() + tail.size());
    key.append(head).append(tail);
    return key;
}

// std::to_string writes plain decimal: no leading zeros, '-' for negatives.
std::string indexed(std::string_view head, int index) { return joined(head, std::to_string(index)); }

}  // namespace

std::string ownedVehicle(std::string_view templateName) { return joined(templateName, "Owned"); }
std::string ownedColor(int colorIndex) { return indexed("OwnedColor", colorIndex); }
std::string ownedWheel(int wheelIndex) { return indexed("OwnedWheel", wheelIndex); }
std::string ownedDecal(int decalIndex) { return indexed("Decal_", decalIndex); }

// A template named "Taxi" gives "Taxi(Clone)", and engineLevel() of that gives
// "Taxi(Clone)EngineLevel".
std::string carRootName(std::string_view templateName) { return joined(templateName, "(Clone)"); }

std::string engineLevel(std::string_view carRoot) { return joined(carRoot, "EngineLevel"); }
std::string brakeLevel(std::string_view carRoot) { return joined(carRoot, "BrakeLevel"); }
std::string handlingLevel(std::string_view carRoot) { return joined(carRoot, "HandlingLevel"); }
std::string bodyColor(std::string_view carRoot) { return joined(carRoot, "BodyColor"); }
std::string selectedWheel(std::string_view carRoot) { return joined(carRoot, "SelectedWheel"); }
// The slot name is the whole tail, so it must differ from the fixed tails used here, such as
// "BodyColor".
std::string decalSlot(std::string_view carRoot, std::string_view decalSlotName) {
    return joined(carRoot, decalSlotName);
}
std::string selectedNeon(std::string_view carRoot) { return joined(carRoot, "SelectedNeon"); }
std::string selectedSpoiler(std::string_view carRoot) { return joined(carRoot, "SelectedSpoiler"); }
std::string selectedSiren(std::string_view carRoot) { return joined(carRoot, "SelectedSiren"); }
std::string ownedNeon(std::string_view carRoot, std::string_view neonColorSuffix) {
    return joined(carRoot, neonColorSuffix);
}

}  // namespace PreferenceKeys
