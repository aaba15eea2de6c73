// Data files: any text read as a scene, a template or a settings asset loads
// or is refused with one error line; nothing else may happen. The input is
// written as scenes/Fuzz.json, templates/Fuzz.json and settings/Fuzz.json of
// a scratch asset folder that links the game's own files beside them, so an
// input may place the game's templates and name its settings. Seeds:
// assets/scenes/, assets/templates/, assets/settings/ and fuzz/seeds/data-file/
// (inputs that once got through). Each input is also read by the data files'
// fast JSON reader, which must give exactly the library's value or leave the
// text to the library.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/JsonText.h"
#include "engine/modules/EngineModuleTypes.h"
#include "game/GameTypes.h"
#include "game/core/TX_Settings.h"
#include "vehicle/VehicleTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The scratch folder: scenes/, templates/ and settings/ hold links to the
// game's files, the other folders are links as a whole.
fs::path scratchAssets() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "sideways-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        const fs::path root(pattern);
        for (const fs::directory_entry& entry : fs::directory_iterator(SIDEWAYS_ASSET_DIR)) {
            const fs::path name = entry.path().filename();
            if (name == "scenes" || name == "templates" || name == "settings") {
                fs::create_directory(root / name);
                for (const fs::directory_entry& file : fs::directory_iterator(entry.path()))
                    fs::create_symlink(file.path(), root / name / file.path().filename());
            } else {
                fs::create_directory_symlink(entry.path(), root / name);
            }
        }
        return root;
    }();
    // Registered after folder is made, so it runs before folder is destroyed.
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }) == 0;
    (void)removedAtExit;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // dump() writes each number in its own type, so 1 and 1.0 differ here.
    if (const std::optional<nlohmann::json> fast = engine::readPlainJson(text))
        if (fast->dump() != nlohmann::json::parse(text).dump()) std::abort();

    const fs::path root = scratchAssets();
    for (const char* folder : {"scenes", "templates", "settings"})
        std::ofstream(root / folder / "Fuzz.json", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const engine::LogCapture quiet;
    engine::Engine engine(engine::EngineConfig{root.string()});
    engine::registerEngineModuleTypes(engine.types());
    registerGameTypes(engine.types());
    vehicle::registerVehicleTypes(engine.types());
    (void)engine.assets().load<TX_Settings>("Fuzz");  // any asset type decodes; another is one more line
    (void)engine.assets().findTemplate("Fuzz");
    (void)engine.assets().buildScene("Fuzz");
    return 0;
}
