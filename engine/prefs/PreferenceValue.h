#pragma once
// Helpers on a stored value (PreferenceValue, declared with the store): its
// stored type, and writing it with the setter of that type.

#include "engine/prefs/PreferenceStore.h"

#include <string>
#include <string_view>
#include <variant>

namespace engine {

inline PreferenceStore::ValueType typeOf(const PreferenceValue& value) {
    return static_cast<PreferenceStore::ValueType>(value.index());
}

// Writes the value with its own type's setter.
inline void writeValue(PreferenceStore& store, std::string_view key, const PreferenceValue& value) {
    if (const int* i = std::get_if<int>(&value)) store.setInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

}  // namespace engine
