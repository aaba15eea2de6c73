/*
 * Turns bytes into Base64 text and back, packing each three bytes or four characters into the low
 * 24 bits of an integer, first one highest. The decode table is built from the alphabet the
 * encoder indexes, so the two directions cannot disagree.
 */
#include "vehicle/Base64.h"

#include <algorithm>
#include <array>

namespace vehicle {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kFill = '=';
constexpr int kNotInAlphabet = -1;

// Inverts the alphabet: 'A' gives 0, '/' gives 63, and the 192 byte values outside it, '=' among
// them, give kNotInAlphabet.
constexpr std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table{};
    table.fill(kNotInAlphabet);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return table;
}
constexpr std::array<int, 256> kDecodeTable = makeDecodeTable();

// Without the cast, a byte above 127 would be a negative index where char is signed.
int sextet(char c) { return kDecodeTable[static_cast<unsigned char>(c)]; }

}  // namespace

std::string encodeBase64(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (count > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (count > 2) group |= bytes[i + 2];
        text += kAlphabet[(group >> 18) & 0x3f];
        text += kAlphabet[(group >> 12) & 0x3f];
        // Missing bytes count as zero bits: the single byte 0x4D makes group 0x4D0000, sextets 19
        // and 16, so "TQ==".
        text += count > 1 ? kAlphabet[(group >> 6) & 0x3f] : kFill;
        text += count > 2 ? kAlphabet[group & 0x3f] : kFill;
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool lastGroup = i + 4 == text.size();
        // Fill may only end the text: "xx==" or "xxx=".
        int fill = 0;
        // Only the fill counted here is skipped; an '=' anywhere else reaches sextet and is
        // refused.
        if (lastGroup && text[i + 3] == kFill) fill = text[i + 2] == kFill ? 2 : 1;
        std::uint32_t group = 0;
        for (int k = 0; k < 4 - fill; ++k) {
            const int value = sextet(text[i + k]);
            if (value == kNotInAlphabet) return std::nullopt;
            group |= static_cast<std::uint32_t>(value) << (18 - 6 * k);
        }
        // Bits the fill leaves unused must be zero, or two texts would mean the same bytes.
        const std::uint32_t unusedBits = fill == 2 ? 0xffffu : fill == 1 ? 0xffu : 0u;
        // "TR==" gives group 0x4D1000, whose low 16 bits are not zero, so it is refused, while
        // "TQ==" passes.
        if ((group & unusedBits) != 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (fill < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (fill < 1) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

}  // namespace vehicle
