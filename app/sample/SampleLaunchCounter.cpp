/*
 * Raises a stored integer by one when the component starts and logs the new value.
 */
#include "app/sample/SampleLaunchCounter.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace sample {

void SampleLaunchCounter::onStart() {
    auto& store = engine().preferences();
    // A missing key reads as 0, so the first launch is number 1.
    const int launches = store.getInt(key, 0) + 1;
    store.setInt(key, launches);
    engine::Log::info("Launch number " + std::to_string(launches) + " (stored under \"" + key + "\")", &object());
}

}  // namespace sample
