// Stored colours: any stored text reads as a colour or as the default (with
// a warning), and an accepted text encodes back to itself. Seeds: fuzz/seeds/colour/.

#include "engine/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "vehicle/Base64.h"
#include "vehicle/VehiclePreferences.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto bytes = vehicle::decodeBase64(text); bytes && vehicle::encodeBase64(*bytes) != text) std::abort();

    const engine::LogCapture quiet;
    const std::unique_ptr<engine::PreferenceStore> store = engine::makeMemoryPreferenceStore();
    store->setString("Colour", text);
    const engine::Color fallback{0.25f, 0.5f, 0.75f, 1.0f};
    (void)vehicle::getColor(*store, "Colour", fallback);
    return 0;
}
