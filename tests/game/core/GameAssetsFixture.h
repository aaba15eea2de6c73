#pragma once
// An engine over one of the asset folders in fixtures/ (or the game's own
// assets/), with the game's types registered, the log captured and an
// in-memory preference store.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gametest {

inline std::string fixtureAssets(std::string_view folder) {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / folder).string();
}

inline std::vector<std::string> errorLines(const engine::LogCapture& log) {
    std::vector<std::string> errors;
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    return errors;
}

class GameAssetsTest : public ::testing::Test {
protected:
    // An empty folder name means the game's own assets/.
    explicit GameAssetsTest(std::string_view assetFolder = "profile")
        : engine(engine::EngineConfig{assetFolder.empty() ? std::string() : fixtureAssets(assetFolder)}) {
        engine::registerEngineModuleTypes(engine.types());
        registerGameTypes(engine.types());
    }

    engine::PreferenceStore& store() { return engine.preferences(); }

    engine::LogCapture log;
    engine::Engine engine;
};

}  // namespace gametest
