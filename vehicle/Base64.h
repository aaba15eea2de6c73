#pragma once
// Standard Base64 (alphabet A-Z a-z 0-9 + /, '=' fill to a multiple of four
// characters), as the stored colours use it. Decoding is strict: any other
// character, white space, a length that is not a multiple of four, misplaced
// or excess '=' and non-zero bits in the last character's unused part are all
// refused, so every accepted text has exactly one byte string.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vehicle {

std::string encodeBase64(std::span<const std::uint8_t> bytes);

// Empty when the text is not canonical Base64.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace vehicle
