/*
 * Holds readable values and unreadable keys in separate containers; writing or erasing a key also
 * takes it off the unreadable ones. While a transaction is open, put(), erase() and clear() first
 * save the old value, which rollback writes back and commit drops. Transactions do not nest here:
 * a second begin forgets what the first one saved.
 */
#include "engine/prefs/PreferenceCache.h"

#include <utility>

namespace engine {

// The pointer stays valid until the key is removed; a put() on the same key changes the value
// behind it.
const PreferenceValue* PreferenceCache::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() ? &it->second : nullptr;
}

bool PreferenceCache::contains(std::string_view key) const {
    return values_.find(key) != values_.end() || unreadable_.find(key) != unreadable_.end();
}

std::vector<PreferenceStore::Entry> PreferenceCache::entries() const {
    std::vector<PreferenceStore::Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value});
    return out;
}

void PreferenceCache::put(std::string_view key, PreferenceValue value) {
    rememberBeforeChange(key);
    if (const auto it = unreadable_.find(key); it != unreadable_.end()) unreadable_.erase(it);
    if (const auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void PreferenceCache::markUnreadable(std::string key) { unreadable_.insert(std::move(key)); }

void PreferenceCache::erase(std::string_view key) {
    rememberBeforeChange(key);
    if (const auto it = unreadable_.find(key); it != unreadable_.end()) unreadable_.erase(it);
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void PreferenceCache::clear() {
    // Unreadable keys need no saving here, since beginTransaction() copied the whole set.
    if (transactionOpen_)
        for (const auto& [key, value] : values_) rememberBeforeChange(key);
    values_.clear();
    unreadable_.clear();
}

void PreferenceCache::beginTransaction() {
    transactionOpen_ = true;
    before_.clear();
    unreadableBefore_ = unreadable_;
}

void PreferenceCache::commitTransaction() {
    transactionOpen_ = false;
    before_.clear();
    unreadableBefore_.clear();
}

void PreferenceCache::rollbackTransaction() {
    if (!transactionOpen_) return;
    transactionOpen_ = false;
    // A key holding 1, then put to 2 and 3, was saved as 1 and returns to 1; a key first created
    // inside the transaction was saved as empty and is erased.
    for (auto& [key, value] : before_) {
        if (value)
            values_.insert_or_assign(key, std::move(*value));
        else if (const auto it = values_.find(key); it != values_.end())
            values_.erase(it);
    }
    before_.clear();
    unreadable_ = std::move(unreadableBefore_);
    unreadableBefore_.clear();
}

void PreferenceCache::rememberBeforeChange(std::string_view key) {
    // Only the first change is saved, as a later one would record a value set inside the
    // transaction.
    if (!transactionOpen_ || before_.find(key) != before_.end()) return;
    const PreferenceValue* value = find(key);
    before_.emplace(std::string(key), value ? std::optional<PreferenceValue>(*value) : std::nullopt);
}

}  // namespace engine
