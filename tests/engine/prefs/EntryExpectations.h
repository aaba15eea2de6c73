#pragma once
// Checks of what a preference store gives back, bit for bit.

#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/SampleEntries.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

inline std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// Reading with the written type gives the value bit for bit; reading with
// either other type gives that read's default.
inline void expectReadsBack(const PreferenceStore& store, const Entry& entry) {
    SCOPED_TRACE("key " + entry.key);
    constexpr int kIntDefault = -77;
    constexpr float kFloatDefault = -7.5f;
    const std::string stringDefault = "default";
    EXPECT_TRUE(store.hasKey(entry.key));
    EXPECT_EQ(store.getInt(entry.key, kIntDefault), entry.type == ValueType::Int ? entry.intValue : kIntDefault);
    EXPECT_EQ(bitsOf(store.getFloat(entry.key, kFloatDefault)),
              bitsOf(entry.type == ValueType::Float ? entry.floatValue : kFloatDefault));
    EXPECT_EQ(store.getString(entry.key, stringDefault),
              entry.type == ValueType::String ? entry.stringValue : stringDefault);
}

inline void expectSameEntries(const std::vector<Entry>& actual, const std::vector<Entry>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(actual[i].key, expected[i].key);
        EXPECT_EQ(actual[i].type, expected[i].type);
        EXPECT_EQ(actual[i].intValue, expected[i].intValue);
        EXPECT_EQ(bitsOf(actual[i].floatValue), bitsOf(expected[i].floatValue));
        EXPECT_EQ(actual[i].stringValue, expected[i].stringValue);
    }
}

}  // namespace engine::test
