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
    const int* i = std::get_if<int>(&entry.value);
    const float* f = std::get_if<float>(&entry.value);
    const std::string* s = std::get_if<std::string>(&entry.value);
    EXPECT_EQ(store.getInt(entry.key, kIntDefault), i ? *i : kIntDefault);
    EXPECT_EQ(bitsOf(store.getFloat(entry.key, kFloatDefault)), bitsOf(f ? *f : kFloatDefault));
    EXPECT_EQ(store.getString(entry.key, stringDefault), s ? *s : stringDefault);
    const std::optional<PreferenceValue> found = store.find(entry.key);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->index(), entry.value.index()) << "find gives the stored type";
}

inline void expectSameEntries(const std::vector<Entry>& actual, const std::vector<Entry>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(actual[i].key, expected[i].key);
        ASSERT_EQ(actual[i].type(), expected[i].type());
        if (const float* f = std::get_if<float>(&expected[i].value))
            EXPECT_EQ(bitsOf(std::get<float>(actual[i].value)), bitsOf(*f));  // bit for bit: -0 and NaN too
        else
            EXPECT_EQ(actual[i].value, expected[i].value);
    }
}

}  // namespace engine::test
