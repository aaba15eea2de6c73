#pragma once
// The part of PreferenceStore written once for every backend: typed reads
// and writes answered from and applied to a PreferenceCache, the string size
// limit, and nested transaction scopes folded into one group of writes. A
// backend only persists the writes it is handed: one write at a time outside
// a transaction, a committed transaction's writes as one group.

#include "engine/prefs/PreferenceCache.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceWrite.h"

#include <string_view>
#include <vector>

namespace engine {

class TypedPreferenceStore : public PreferenceStore {
public:
    std::optional<PreferenceValue> find(std::string_view key) const final;
    int getInt(std::string_view key, int defaultValue) const final;
    float getFloat(std::string_view key, float defaultValue) const final;
    std::string getString(std::string_view key, std::string_view defaultValue) const final;

    void setInt(std::string_view key, int value) final;
    void setFloat(std::string_view key, float value) final;
    void setString(std::string_view key, std::string_view value) final;
    void addInt(std::string_view key, int delta, int missingValue) final;

    bool hasKey(std::string_view key) const final;
    void deleteKey(std::string_view key) final;
    void deleteAll() final;
    std::vector<Entry> entries() const final;

protected:
    // What the backend held when it was opened, filled in before first use.
    PreferenceCache& cache() { return cache_; }

    // The writes must land together or not at all; they are already in the cache.
    virtual void persist(std::vector<PreferenceWrite>&& writes) = 0;

private:
    void beginTransaction() final;
    void commitTransaction() final;
    void rollbackTransaction() final;

    // Applies a write to the cache, then persists it or adds it to the open group.
    void apply(PreferenceWrite write);
    bool inTransaction() const { return depth_ > 0; }

    PreferenceCache cache_;
    std::vector<PreferenceWrite> group_;  // the open transaction's writes
    int depth_ = 0;
    bool failed_ = false;  // an inner scope was abandoned or a write was refused
};

}  // namespace engine
