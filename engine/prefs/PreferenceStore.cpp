#include "engine/prefs/PreferenceStore.h"

#include <atomic>

namespace engine {

// One counter for every store, so that a stamp is never handed out twice.
std::uint64_t PreferenceStore::freshRevision() {
    static std::atomic<std::uint64_t> lastRevision{0};
    return lastRevision.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace engine
