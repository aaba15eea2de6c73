#pragma once
// Preferences kept in a sorted map for the life of the object: the store of
// tests, and the fallback when no database file can be opened.

#include "engine/prefs/TypedPreferenceStore.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

class MemoryPreferenceStore final : public TypedPreferenceStore {
public:
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    void flush() override {}
    std::vector<Entry> entries() const override;

private:
    using ValueMap = std::map<std::string, PreferenceValue, std::less<>>;

    std::optional<PreferenceValue> load(std::string_view key) const override;
    void save(std::string_view key, PreferenceValue value) override;

    void beginBackendTransaction() override { snapshot_ = values_; }
    void commitBackendTransaction() override { snapshot_.reset(); }
    void rollbackBackendTransaction() override;

    ValueMap values_;
    std::optional<ValueMap> snapshot_;  // the values before the open transaction
};

}  // namespace engine
