#pragma once
// The lookup behind the settings assets' Instance() accessors: the asset of
// that name from the current engine's asset library. The library loads it on
// first use and caches it for its own life (the process, in the game), so
// every later call returns the same pointer. A missing or mistyped asset
// gives null and the library's one error line; the library remembers the
// failure, so asking every frame costs nothing more. Callers skip what needs it.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"

#include <string>
#include <string_view>

template <class Asset>
Asset* settingsAssetInstance(std::string_view assetName) {
    engine::Engine* engine = engine::Engine::current();
    if (engine == nullptr) {
        engine::Log::error("Settings asset \"" + std::string(assetName) + "\" asked for while no engine runs");
        return nullptr;
    }
    return engine->assets().load<Asset>(assetName);
}
