#pragma once
// Typed preference operations on top of the engine's int/float/string store.
// Their stored forms are shared with every saved profile, so they never change:
//
//   bool   the integer 1 (true) or 0 (false). Reading gives true exactly when
//          the stored integer (or the default as 1/0 when the key is missing)
//          equals 1, so a stored 2 reads as false.
//   Color  Base64 text of 17 bytes: byte 0 is the array kind (0 = floats), then
//          r, g, b, a as 32-bit IEEE-754 floats, little-endian. (1, 0, 0, 1) is
//          "AAAAgD8AAAAAAAAAAAAAgD8=".
//
// Reading a colour: a missing key gives the default. Text that is not Base64,
// whose byte count minus one is not a multiple of four, or whose kind byte is
// not 0 reads as an empty array (an error is logged); an array of fewer than
// four floats reads as (0, 0, 0, 0). Of a longer array the first four floats
// are the colour. A bad stored value is never rewritten.

#include "engine/Math.h"
#include "engine/prefs/PreferenceStore.h"

#include <string>
#include <string_view>

namespace vehicle {

void setBool(engine::PreferenceStore& store, std::string_view key, bool value);
bool getBool(const engine::PreferenceStore& store, std::string_view key, bool defaultValue);

void setColor(engine::PreferenceStore& store, std::string_view key, engine::Color value);
engine::Color getColor(const engine::PreferenceStore& store, std::string_view key, engine::Color defaultValue);

// The stored text of a colour.
std::string encodeColor(engine::Color value);

}  // namespace vehicle
