/*
 * Reads the scene names from the asset directory and adds them to the engine in file order. The
 * whole list is checked before the first addScene, so a bad last entry leaves no half-filled build
 * list behind.
 */
#include "app/BuildList.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace app {

int addScenesFromBuildList(engine::Engine& engine) {
    const std::string path = engine.assets().directory() + "/scenes/build-list.json";
    std::ifstream in(path);
    if (!in) {
        engine::Log::error("Build list \"" + path + "\" cannot be read");
        return 0;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is no array and
    // so fails the next check.
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (!list.is_array()) {
        engine::Log::error("Build list \"" + path + "\" is not a JSON array of scene names");
        return 0;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string() || list[i].get<std::string>().empty()) {
            engine::Log::error("Build list \"" + path + "\": entry " + std::to_string(i) + " is not a scene name");
            return 0;
        }
    }
    for (const auto& entry : list) engine.addScene(entry.get<std::string>());
    // An empty array is valid and also returns 0, so callers cannot tell it from a failure.
    return static_cast<int>(list.size());
}

}  // namespace app
