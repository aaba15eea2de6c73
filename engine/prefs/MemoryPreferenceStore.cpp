#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

std::unique_ptr<PreferenceStore> makeMemoryPreferenceStore() { return std::make_unique<MemoryPreferenceStore>(); }

}  // namespace engine
