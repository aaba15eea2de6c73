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
        {"engine/modules/", "modules"},       {"engine/animation/", "animation"},  {"engine/physics/", "physics"},
        {"engine/audio/", "audio"},           {"engine/ui/", "ui"},                {"engine/render/", "render"},
        {"engine/", "core"},                  {"vehicle/", "vehicle"},             {"ads/", "ads"},
        {"game/", "game"},                    {"app/", "app"},
    };
    for (const auto& [folder, layer] : kFolders)
        if (path.starts_with(folder)) return std::string(layer);
    return {};
}

// What each layer may include besides itself. The engine's core knows no
// module; the modules know the core; the device backends sit on all of them,
// and so does the one file that registers every module's types for whoever
// composes an engine; the vehicle package and the ad layer stand on the
// engine without its backends, the game on those two; the executables
// compose everything.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"core", {}},
    {"animation", {"core"}},
    {"physics", {"core"}},
    {"audio", {"core"}},
    {"ui", {"core"}},
    {"render", {"core"}},
    {"modules", {"core", "animation", "physics", "audio", "ui", "render"}},
    {"backend", {"core", "animation", "physics", "audio", "ui", "render"}},
    {"vehicle", {"core", "animation", "physics", "audio", "ui", "render"}},
    {"ads", {"core", "animation", "physics", "audio", "ui", "render"}},
    {"game", {"core", "animation", "physics", "audio", "ui", "render", "vehicle", "ads"}},
    {"app", {"core", "animation", "physics", "audio", "ui", "render", "modules", "backend", "vehicle", "ads", "game"}},
};

TEST(IncludeLayersTest, NoSourceFileIncludesALayerAboveItsOwn) {
    const std::filesystem::path root = SIDEWAYS_SOURCE_DIR;
    const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    int filesRead = 0;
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
                ADD_FAILURE() << file << " (" << from << ") includes " << target << " (" << to << ")";
            }
        }
    }
    EXPECT_GT(filesRead, 200) << "the source tree was not found at " << root;
}

}  // namespace
