#pragma once
// Every stored value of one store, in memory: the store answers each read
// from here, and its own writes keep it current. While a transaction is open
// the cache remembers what each touched key held before, so an abandoned
// transaction restores exactly that.
//
// Keys whose stored value no backend type can hold (a hand-edited row) are
// kept as unreadable: they exist, but read as missing.

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceValue.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PreferenceCache {
public:
    // Empty when the key is missing or unreadable.
    const PreferenceValue* find(std::string_view key) const;
    bool contains(std::string_view key) const;
    // Readable entries, sorted by key.
    std::vector<PreferenceStore::Entry> entries() const;

    void put(std::string_view key, PreferenceValue value);
    void markUnreadable(std::string key);
    void erase(std::string_view key);
    void clear();

    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();

private:
    void rememberBeforeChange(std::string_view key);

    std::map<std::string, PreferenceValue, std::less<>> values_;
    std::set<std::string, std::less<>> unreadable_;

    // The open transaction: each touched key's value before its first change
    // (empty: it was missing), and the unreadable keys at its start.
    bool transactionOpen_ = false;
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> before_;
    std::set<std::string, std::less<>> unreadableBefore_;
};

}  // namespace engine
