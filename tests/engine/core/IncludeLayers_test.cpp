// The layers' arrows point one way: every #include "..." of the engine, the
// vehicle package, the ad layer, the game and the executables is checked
// against the table of what each layer may include. A new wrong-way include
// fails here, naming the file and the include.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A file's layer, by the longest matching folder.
std::string layerOf(std::string_view path) {
    static const std::vector<std::pair<std::string_view, std::string_view>> kFolders = {
        {"engine/render/opengl/", "backend"}, {"engine/platform/sdl/", "backend"}, {"engine/audio/openal/", "backend"},
        {"engine/physics/", "physics"},       {"engine/audio/", "audio"},          {"engine/ui/", "ui"},
        {"engine/render/", "render"},         {"engine/", "core"},                 {"vehicle/", "vehicle"},
        {"ads/", "ads"},                      {"game/", "game"},                   {"app/", "app"},
    };
    for (const auto& [folder, layer] : kFolders)
        if (path.starts_with(folder)) return std::string(layer);
    return {};
}

// What each layer may include besides itself. The engine's core knows no
// module; the modules know the core; the device backends sit on all of them;
// the vehicle package and the ad layer stand on the engine without its
// backends, the game on those two; the executables compose everything.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"core", {}},
    {"physics", {"core"}},
    {"audio", {"core"}},
    {"ui", {"core"}},
    {"render", {"core"}},
    {"backend", {"core", "physics", "audio", "ui", "render"}},
    {"vehicle", {"core", "physics", "audio", "ui", "render"}},
    {"ads", {"core", "physics", "audio", "ui", "render"}},
    {"game", {"core", "physics", "audio", "ui", "render", "vehicle", "ads"}},
    {"app", {"core", "physics", "audio", "ui", "render", "backend", "vehicle", "ads", "game"}},
};

// Wrong-way includes the engine still has, each to be removed by moving the
// piece where it belongs (object layers and entry points into the core, type
// registration of the modules into the composition root). No new ones.
const std::set<std::pair<std::string, std::string>> kKnownExceptions = {
    {"engine/Engine.h", "engine/physics/Layers.h"},
    {"engine/data/FieldCodec.h", "engine/physics/Layers.h"},
    {"engine/Engine.cpp", "engine/ui/EntryPoints.h"},
    {"engine/data/TypeRegistry.cpp", "engine/ui/EntryPoints.h"},
    {"engine/data/TypeRegistry.cpp", "engine/audio/AudioTypes.h"},
    {"engine/data/TypeRegistry.cpp", "engine/physics/PhysicsTypes.h"},
    {"engine/data/TypeRegistry.cpp", "engine/render/RenderTypes.h"},
    {"engine/data/TypeRegistry.cpp", "engine/ui/UiTypes.h"},
};

TEST(IncludeLayersTest, NoSourceFileIncludesALayerAboveItsOwn) {
    const std::filesystem::path root = SIDEWAYS_SOURCE_DIR;
    const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    int filesRead = 0;
    std::set<std::pair<std::string, std::string>> exceptionsSeen;
    for (const char* folder : {"engine", "vehicle", "ads", "game", "app"}) {
        if (!std::filesystem::exists(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp") continue;
            const std::string file = std::filesystem::relative(entry.path(), root).generic_string();
            const std::string from = layerOf(file);
            ++filesRead;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                const std::string target = match[1];
                const std::string to = layerOf(target);
                if (to.empty() || to == from) continue;
                if (kMayInclude.at(from).contains(to)) continue;
                if (kKnownExceptions.contains({file, target})) {
                    exceptionsSeen.insert({file, target});
                    continue;
                }
                ADD_FAILURE() << file << " (" << from << ") includes " << target << " (" << to << ")";
            }
        }
    }
    EXPECT_GT(filesRead, 200) << "the source tree was not found at " << root;
    for (const auto& exception : kKnownExceptions)
        EXPECT_TRUE(exceptionsSeen.contains(exception))
            << exception.first << " no longer includes " << exception.second << ": remove it from the exceptions";
}

}  // namespace
