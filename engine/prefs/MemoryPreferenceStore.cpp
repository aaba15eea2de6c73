#include "engine/prefs/MemoryPreferenceStore.h"

#include <utility>

namespace engine {

bool MemoryPreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPreferenceStore::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemoryPreferenceStore::deleteAll() { values_.clear(); }

std::vector<PreferenceStore::Entry> MemoryPreferenceStore::entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(makeEntry(key, value));
    return out;
}

std::optional<PreferenceValue> MemoryPreferenceStore::load(std::string_view key) const {
    if (auto it = values_.find(key); it != values_.end()) return it->second;
    return std::nullopt;
}

void MemoryPreferenceStore::save(std::string_view key, PreferenceValue value) {
    if (auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void MemoryPreferenceStore::rollbackBackendTransaction() {
    if (snapshot_) values_ = std::move(*snapshot_);
    snapshot_.reset();
}

std::unique_ptr<PreferenceStore> makeMemoryPreferenceStore() { return std::make_unique<MemoryPreferenceStore>(); }

}  // namespace engine
