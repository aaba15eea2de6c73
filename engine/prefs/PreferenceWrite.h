#pragma once
// One change to the store as the backend has to carry it out. The cache has
// already applied it; the backend replays it against its own storage.

#include "engine/prefs/PreferenceValue.h"

#include <string>

namespace engine {

struct PreferenceWrite {
    enum class Kind {
        Set,        // key = value
        Add,        // key = stored int (missingValue when there is none) + delta, wrapping
        Delete,     // key removed
        DeleteAll,  // every key removed
    };
    Kind kind;
    std::string key;
    PreferenceValue value;  // Set: the value; Add: the sum as the cache computed it
    int delta = 0;          // Add only
    int missingValue = 0;   // Add only
};

}  // namespace engine
