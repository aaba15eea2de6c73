// The stored forms of booleans and colours, which saved profiles depend on,
// and the strict Base64 underneath them.

#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "vehicle/Base64.h"
#include "vehicle/VehiclePreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <string>
#include <vector>

namespace vehicle {
namespace {

using engine::Color;
using engine::LogLevel;

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

bool hasLine(const engine::LogCapture& log, LogLevel level) {
    return std::any_of(log.lines().begin(), log.lines().end(), [&](const engine::LogLine& l) { return l.level == level; });
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const struct {
        std::string_view bytes;
        std::string_view text;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\x3f", "//4/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(encodeBase64(bytesOf(c.bytes)), c.text);
        EXPECT_EQ(decodeBase64(c.text), bytesOf(c.bytes));
    }
}

TEST(Base64, RefusesEverythingButCanonicalText) {
    const std::string_view refused[] = {
        "Zg",         // fill missing
        "Zg=",        // length not a multiple of four
        "Zm9v\n",     // white space
        "Zm 9",       // white space inside
        "Zm-v",       // URL-safe alphabet
        "Zg==Zm9v",   // fill before the end
        "Z===",       // three fill characters
        "====",       // nothing but fill
        "Zh==",       // unused bits set: "Zg==" is the only text for "f"
        "Zm9=",       // unused bits set: "Zm8=" is the only text for "fo"
        "Zm=v",       // fill inside the last group
    };
    for (std::string_view text : refused) EXPECT_FALSE(decodeBase64(text).has_value()) << text;
}

class StoredFormTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    std::unique_ptr<engine::PreferenceStore> store = engine::makeMemoryPreferenceStore();
};

TEST_F(StoredFormTest, BooleansAreStoredAsOneOrZeroAndOnlyOneReadsTrue) {
    setBool(*store, "On", true);
    setBool(*store, "Off", false);
    EXPECT_EQ(store->getInt("On", -1), 1);
    EXPECT_EQ(store->getInt("Off", -1), 0);

    store->setInt("Two", 2);
    store->setString("Text", "1");
    const struct {
        const char* key;
        bool defaultValue;
        bool expected;
    } reads[] = {
        {"On", false, true},     {"Off", true, false},   {"Two", true, false},
        {"Missing", true, true}, {"Missing", false, false},
        {"Text", true, true},  // not an integer: the store gives the default
    };
    for (const auto& r : reads) EXPECT_EQ(getBool(*store, r.key, r.defaultValue), r.expected) << r.key;
}

TEST_F(StoredFormTest, AColourIsStoredAsTheExactBase64OfItsFloatArray) {
    setColor(*store, "Red", {1, 0, 0, 1});
    EXPECT_EQ(store->getString("Red"), "AAAAgD8AAAAAAAAAAAAAgD8=");

    const Color colours[] = {{1, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 0.5f, 0, 1.5f}, {-0.25f, 3e-8f, 1e6f, 0}};
    for (const Color& c : colours) {
        setColor(*store, "BodyColor", c);
        EXPECT_EQ(getColor(*store, "BodyColor", {9, 9, 9, 9}), c);
    }
    EXPECT_FALSE(hasLine(log, LogLevel::Error));
}

TEST_F(StoredFormTest, AMissingColourReadsAsTheDefaultWithoutALogLine) {
    EXPECT_EQ(getColor(*store, "Missing", {0.5f, 0.5f, 0.5f, 1}), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(store->hasKey("Missing"));
}

// Each bad stored value, what it reads as, and whether that is an error (a
// value that is no float array) or only a warning (a float array too short).
TEST_F(StoredFormTest, BadStoredColoursReadByTheFixedRulesAndStayAsTheyAre) {
    const Color none{0, 0, 0, 0};
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;  // stored as their Base64 unless text is given
        const char* text;
        Color expected;
        LogLevel level;
    } cases[] = {
        {"not Base64 at all", {}, "red please", none, LogLevel::Error},
        {"Base64 without its fill", {}, "AAAAgD8AAAAAAAAAAAAAgD8", none, LogLevel::Error},
        {"empty text (no kind byte)", {}, "", none, LogLevel::Error},
        {"kind byte and half a float", {0, 0, 0}, nullptr, none, LogLevel::Error},
        {"kind byte 1", {1, 0, 0, 0x80, 0x3f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3f}, nullptr, none, LogLevel::Error},
        {"an empty float array", {0}, nullptr, none, LogLevel::Warning},
        {"two floats", {0, 0, 0, 0x80, 0x3f, 0, 0, 0x80, 0x3f}, nullptr, none, LogLevel::Warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        const std::string stored = c.text ? std::string(c.text) : encodeBase64(c.bytes);
        store->setString("Paint", stored);
        EXPECT_EQ(getColor(*store, "Paint", {0.5f, 0.5f, 0.5f, 1}), c.expected);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, c.level);
        EXPECT_NE(log.lines()[0].text.find("\"Paint\""), std::string::npos);
        EXPECT_EQ(store->getString("Paint"), stored);
    }
}

TEST_F(StoredFormTest, AColourStoredAsANumberReadsAsMalformed) {
    store->setInt("Paint", 7);
    EXPECT_EQ(getColor(*store, "Paint", {1, 1, 1, 1}), (Color{0, 0, 0, 0}));
    EXPECT_TRUE(hasLine(log, LogLevel::Error));
    EXPECT_EQ(store->getInt("Paint", 0), 7);
}

TEST_F(StoredFormTest, OfALongerFloatArrayTheFirstFourAreTheColour) {
    std::vector<std::uint8_t> bytes{0};
    for (float f : {0.25f, 0.5f, 0.75f, 1.0f, 9.0f}) {
        const auto bits = std::bit_cast<std::uint32_t>(f);
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    store->setString("Paint", encodeBase64(bytes));
    EXPECT_EQ(getColor(*store, "Paint", {}), (Color{0.25f, 0.5f, 0.75f, 1.0f}));
}

}  // namespace
}  // namespace vehicle
