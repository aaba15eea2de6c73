#pragma once
// The value half of a stored preference, shared by the backends.

#include "engine/prefs/PreferenceStore.h"

#include <string>
#include <variant>

namespace engine {

// Alternatives are in the order of PreferenceStore::ValueType.
using PreferenceValue = std::variant<int, float, std::string>;

inline PreferenceStore::ValueType typeOf(const PreferenceValue& value) {
    return static_cast<PreferenceStore::ValueType>(value.index());
}

inline PreferenceStore::Entry makeEntry(std::string key, const PreferenceValue& value) {
    PreferenceStore::Entry entry{std::move(key), typeOf(value)};
    if (const int* i = std::get_if<int>(&value)) entry.intValue = *i;
    if (const float* f = std::get_if<float>(&value)) entry.floatValue = *f;
    if (const std::string* s = std::get_if<std::string>(&value)) entry.stringValue = *s;
    return entry;
}

inline PreferenceValue valueOf(const PreferenceStore::Entry& entry) {
    switch (entry.type) {
    case PreferenceStore::ValueType::Int: return entry.intValue;
    case PreferenceStore::ValueType::Float: return entry.floatValue;
    case PreferenceStore::ValueType::String: return entry.stringValue;
    }
    return entry.intValue;
}

}  // namespace engine
