/*
 * Loads the starting entries straight into the cache, bypassing the setters; a key given twice
 * keeps its last value.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

#include <utility>

namespace engine {

MemoryPreferenceStore::MemoryPreferenceStore(std::string warning, const std::vector<Entry>& entries)
    : warning_(std::move(warning)) {
    for (const Entry& entry : entries) cache().put(entry.key, entry.value);
}

std::unique_ptr<PreferenceStore> makeMemoryPreferenceStore() { return std::make_unique<MemoryPreferenceStore>(); }

}  // namespace engine
