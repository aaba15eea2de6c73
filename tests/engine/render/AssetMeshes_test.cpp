// Every mesh that the game's scenes and templates name can be built: a typo
// in a data file would otherwise only show as a missing car body on screen.

#include "engine/Log.h"
#include "engine/render/MeshLibrary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace enginetest {
namespace {

// Walks the whole JSON tree, so renderers are found at any depth. The set keeps a mesh named
// several times in one file from being checked more than once for it.
void collectMeshNames(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        if (node.value("type", "") == "MeshRenderer" && node.contains("fields") && node["fields"].contains("mesh"))
            names.insert(node["fields"]["mesh"].get<std::string>());
        // Also descends into an object that has just matched, so renderers nested inside it are
        // not missed.
        for (const auto& [key, value] : node.items()) collectMeshNames(value, names);
    } else if (node.is_array()) {
        for (const auto& value : node) collectMeshNames(value, names);
    }
}

TEST(AssetMeshesTest, EveryMeshNamedInScenesAndTemplatesIsBuilt) {
    const std::filesystem::path assets = SIDEWAYS_ASSET_DIR;
    // Created before the library, so messages from its constructor count too.
    engine::LogCapture log;
    engine::MeshLibrary meshes(assets.string());
    std::size_t named = 0;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : std::filesystem::directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            // With exceptions off, broken JSON gives a discarded value, and the check below can
            // name the file.
            const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(file.is_discarded()) << entry.path();
            std::set<std::string> names;
            collectMeshNames(file, names);
            for (const std::string& name : names) {
                EXPECT_NE(meshes.find(name), nullptr) << entry.path().filename() << " names mesh \"" << name << "\"";
                ++named;
            }
        }
    }
    // Without this the test would pass when no mesh name was found at all.
    EXPECT_GT(named, 0u);
    // The first line is read only when the check fails, so lines() is not empty then.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

}  // namespace
}  // namespace enginetest
