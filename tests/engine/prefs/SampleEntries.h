#pragma once
// Entries that probe the value encodings of a preference store (range ends,
// float bit patterns, UTF-8 and embedded NUL bytes), and writing an entry
// through the typed interface.

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceValue.h"

#include <limits>
#include <string>
#include <vector>

namespace engine::test {

using Entry = PreferenceStore::Entry;
using ValueType = PreferenceStore::ValueType;

inline Entry intEntry(std::string key, int value) { return {std::move(key), value}; }
inline Entry floatEntry(std::string key, float value) { return {std::move(key), value}; }
inline Entry stringEntry(std::string key, std::string value) { return {std::move(key), std::move(value)}; }

inline std::vector<Entry> sampleEntries() {
    using std::numeric_limits;
    return {
        intEntry("int.zero", 0),
        intEntry("int.min", numeric_limits<int>::min()),
        intEntry("int.max", numeric_limits<int>::max()),
        floatEntry("float.tenth", 0.1f),
        floatEntry("float.negative_zero", -0.0f),
        floatEntry("float.smallest_subnormal", numeric_limits<float>::denorm_min()),
        floatEntry("float.max", numeric_limits<float>::max()),
        floatEntry("float.minus_infinity", -numeric_limits<float>::infinity()),
        stringEntry("string.empty", ""),
        stringEntry("string.russian_emoji", "Дрифт-король 🏎️💨 — рекорд!"),
        stringEntry("string.embedded_nul", std::string("before\0after", 12)),
        stringEntry("ключ.🔑", "a key outside ASCII"),
    };
}

inline void writeEntry(PreferenceStore& store, const Entry& entry) {
    writeValue(store, entry.key, entry.value);
}

}  // namespace engine::test
