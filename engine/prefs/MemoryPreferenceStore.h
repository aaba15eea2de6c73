#pragma once
// Preferences kept only in memory for the life of the object: the store of
// tests, and the fallback when the database file cannot be used, which then
// carries the warning for the player.

#include "engine/prefs/TypedPreferenceStore.h"

#include <string>

namespace engine {

class MemoryPreferenceStore final : public TypedPreferenceStore {
public:
    MemoryPreferenceStore() = default;
    // A fallback: saveWarning() answers warning.
    explicit MemoryPreferenceStore(std::string warning) : warning_(std::move(warning)) {}

    void flush() override {}
    std::string saveWarning() const override { return warning_; }

private:
    void persist(std::vector<PreferenceWrite>&&) override {}

    std::string warning_;
};

}  // namespace engine
