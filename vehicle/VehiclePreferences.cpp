/*
 * Converts booleans and colours to the integers and text that the preference store can hold, and
 * back. A colour is written through encodeColor(), which packs a kind byte and four floats, and
 * read through decodeFloatArray(), which undoes the same layout. The two directions must agree
 * byte for byte, so a change to one needs the same change in the other.
 */
#include "vehicle/VehiclePreferences.h"

#include "engine/Log.h"
#include "vehicle/Base64.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace vehicle {
namespace {

constexpr std::uint8_t kFloatArrayKind = 0;
constexpr std::size_t kFloatBytes = 4;

void appendFloat(std::vector<std::uint8_t>& bytes, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // The shifts work on the value, so the lowest byte comes first whatever the machine's own byte
    // order: 1.0f has the bits 0x3F800000 and is appended as 00 00 80 3F.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

float readFloat(const std::uint8_t* bytes) {
    std::uint32_t bits = 0;
    // Widened before the shift, because a bare byte would be promoted to a signed int and a byte
    // of 0x80 or more shifted by 24 would reach its sign bit.
    for (std::size_t i = 0; i < kFloatBytes; ++i) bits |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return std::bit_cast<float>(bits);
}

std::string describeKey(std::string_view key) { return "Stored colour \"" + std::string(key) + "\""; }

// The float array a stored text holds, or nothing (and an error line) when the
// text does not hold one; the caller reads that as an empty array.
std::optional<std::vector<float>> decodeFloatArray(std::string_view key, std::string_view text) {
    const std::optional<std::vector<std::uint8_t>> bytes = decodeBase64(text);
    if (!bytes) {
        engine::Log::error(describeKey(key) + " is not Base64 text; it reads as an empty array");
        return std::nullopt;
    }
    // The empty test comes first because size() - 1 is unsigned and would wrap. A lone kind byte
    // passes, as 0 divides evenly, and decodes to no floats; getColor() then turns it down by its
    // count.
    if (bytes->empty() || (bytes->size() - 1) % kFloatBytes != 0) {
        engine::Log::error(describeKey(key) + " holds " + std::to_string(bytes->size()) +
                           " bytes, not a kind byte and whole floats; it reads as an empty array");
        return std::nullopt;
    }
    if ((*bytes)[0] != kFloatArrayKind) {
        engine::Log::error(describeKey(key) + " has array kind " + std::to_string((*bytes)[0]) +
                           ", not 0 (floats); it reads as an empty array");
        return std::nullopt;
    }
    std::vector<float> floats;
    // Starts past the kind byte; the size check above guarantees four bytes at each offset.
    for (std::size_t offset = 1; offset < bytes->size(); offset += kFloatBytes) floats.push_back(readFloat(&(*bytes)[offset]));
    return floats;
}

}  // namespace

void setBool(engine::PreferenceStore& store, std::string_view key, bool value) { store.setInt(key, value ? 1 : 0); }

bool getBool(const engine::PreferenceStore& store, std::string_view key, bool defaultValue) {
    return store.getInt(key, defaultValue ? 1 : 0) == 1;
}

std::string encodeColor(engine::Color value) {
    std::vector<std::uint8_t> bytes{kFloatArrayKind};
    // This order is the one getColor() relies on when it picks components by index.
    for (float component : {value.r, value.g, value.b, value.a}) appendFloat(bytes, component);
    return encodeBase64(bytes);
}

void setColor(engine::PreferenceStore& store, std::string_view key, engine::Color value) {
    store.setString(key, encodeColor(value));
}

engine::Color getColor(const engine::PreferenceStore& store, std::string_view key, engine::Color defaultValue) {
    if (!store.hasKey(key)) return defaultValue;
    // A value stored as a number has no text; it reads like any other bad text.
    const std::optional<std::vector<float>> floats = decodeFloatArray(key, store.getString(key, ""));
    const engine::Color none{0.0f, 0.0f, 0.0f, 0.0f};
    if (!floats) return none;
    if (floats->size() < 4) {
        engine::Log::warning(describeKey(key) + " holds " + std::to_string(floats->size()) +
                             " floats, fewer than a colour's four; it reads as (0, 0, 0, 0)");
        return none;
    }
    return {(*floats)[0], (*floats)[1], (*floats)[2], (*floats)[3]};
}

}  // namespace vehicle
