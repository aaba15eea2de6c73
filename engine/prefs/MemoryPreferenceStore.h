#pragma once
// Preferences kept only in memory for the life of the object: the store of
// tests, and the fallback when the database file cannot be used, which then
// carries the warning for the player.

#include "engine/prefs/TypedPreferenceStore.h"

#include <string>
#include <vector>

namespace engine {

class MemoryPreferenceStore final : public TypedPreferenceStore {
public:
    MemoryPreferenceStore() = default;
    // A fallback: saveWarning() answers warning; starts with entries.
    explicit MemoryPreferenceStore(std::string warning, const std::vector<Entry>& entries = {});

    void flush() override {}
    std::string saveWarning() const override { return warning_; }

private:
    void persist(std::vector<PreferenceWrite>&&) override {}

    std::string warning_;
};

}  // namespace engine
