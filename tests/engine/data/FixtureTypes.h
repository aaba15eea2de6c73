/*
 * Supplies types that JSON data files can name and the means to load such files and inspect the
 * outcome. Each struct's static describe ties the keys used in a file to its members, and
 * registerFixtureTypes enters the types in an engine's registry, which has to happen before a file
 * that uses them is loaded. DataFileTest does this in its constructor; a test that builds its own
 * engine must call it itself. Spinner's onCreate hook writes to the list behind createdSpinners,
 * which outlives a single test and so has to be cleared before a load is examined. errorLines
 * reduces a log capture to its error texts.
 */
#pragma once
// The component, settings asset, struct and enum types the data-file tests
// register, and an engine fixture that reads tests/engine/data/fixtures/.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::test {

// The values start at 1, so a zero matches neither enumerator and cannot pass for a mode that was
// read.
enum class RaceMode { Timed = 1, FreeRide = 2 };

// A catalogue row: which car, and what it costs.
struct CatalogueRow {
    // Null stands for no car. A file writes this as {"asset": "<name>"} or null.
    const Template* car = nullptr;
    int price = 0;
    int diamondPrice = 0;

    static void describe(TypeBuilder<CatalogueRow>& type) {
        type.field("car", &CatalogueRow::car)
            .field("price", &CatalogueRow::price)
            .field("diamondPrice", &CatalogueRow::diamondPrice);
    }
};

// Has a list of structs and a pointer to its own type, so files can give errors deep inside a row,
// such as "catalogue[0].car", and can make an asset that needs itself through base.
struct TuningSettings : SettingsAsset {
    float grip = 1.0f;
    int gears = 5;
    RaceMode mode = RaceMode::Timed;
    std::vector<CatalogueRow> catalogue;
    TuningSettings* base = nullptr;

    static void describe(TypeBuilder<TuningSettings>& type) {
        // A range call applies to the field named just before it, so the order of the chain
        // matters: grip gets 0 to 10 and gears 1 to 10. The defaults, 1.0 and 5, lie inside those
        // ranges.
        type.field("grip", &TuningSettings::grip)
            .range(0.0, 10.0)
            .field("gears", &TuningSettings::gears)
            .range(1, 10)
            .field("mode", &TuningSettings::mode)
            .field("catalogue", &TuningSettings::catalogue)
            .field("base", &TuningSettings::base);
    }
};

// A second asset type, so that a field expecting one type can be given an asset of the other.
struct TitleSettings : SettingsAsset {
    std::string title;

    static void describe(TypeBuilder<TitleSettings>& type) { type.field("title", &TitleSettings::title); }
};

// The object names whose Spinner ran onCreate, in order.
inline std::vector<std::string>& createdSpinners() {
    // A static local of an inline function is a single object across all source files that include
    // this header, so hooks and tests see the same list.
    static std::vector<std::string> names;
    return names;
}

// Records what its hooks saw, so tests can tell fields were set before them.
struct Spinner : Component {
    float degreesPerSecond = 0.0f;
    ObjectRef target;

    // The starting value of -1 separates a hook that never ran from one that ran and saw the
    // field's default of 0.
    float degreesAtCreate = -1.0f;
    SceneObject* targetAtCreate = nullptr;
    int enables = 0;

    static void describe(TypeBuilder<Spinner>& type) {
        type.field("degreesPerSecond", &Spinner::degreesPerSecond).field("target", &Spinner::target);
    }
    void onCreate() override {
        createdSpinners().push_back(object().name());
        degreesAtCreate = degreesPerSecond;
        // Read inside the hook, so it is non-null only if the reference had already been resolved
        // by the time onCreate ran.
        targetAtCreate = target.get();
    }
    void onEnable() override { ++enables; }
};

// Holds a field in a base class, which AllKinds registers as its own through a pointer to the
// base's member.
struct KindsBase : Component {
    int inherited = 0;
};

// One field of every kind the loader reads.
struct AllKinds : KindsBase {
    bool flag = false;
    int count = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string label;
    Vec2 size{0.0f};
    Vec3 offset{0.0f};
    Vec4 weights{0.0f};
    Quat turn = identityRotation();
    Color tint;
    Color opaqueTint;
    RaceMode mode = RaceMode::Timed;
    RaceMode modeByNumber = RaceMode::Timed;
    ObjectRef other;
    ObjectRef nothing = nullptr;
    Ref<Spinner> spinner;
    TuningSettings* tuning = nullptr;
    TitleSettings* noSettings = nullptr;
    const Template* spawn = nullptr;
    std::vector<int> counts;
    // std::vector<bool> packs its elements and hands out proxies, so code that fills other lists
    // through a reference to the element needs another way here.
    std::vector<bool> switches;
    std::vector<std::string> words;
    std::vector<ObjectRef> stops;
    std::vector<Ref<Spinner>> spinners;
    std::vector<CatalogueRow> rows;
    LayerMask ignored;
    LayerMask maskBits;

    static void describe(TypeBuilder<AllKinds>& type) {
        // A member can be set from a file under the key given here. One that is left out is
        // refused as an unknown field, so a new member needs its line in this chain.
        type.field("inherited", &KindsBase::inherited)
            .field("flag", &AllKinds::flag)
            .field("count", &AllKinds::count)
            .field("ratio", &AllKinds::ratio)
            .field("precise", &AllKinds::precise)
            .field("label", &AllKinds::label)
            .field("size", &AllKinds::size)
            .field("offset", &AllKinds::offset)
            .field("weights", &AllKinds::weights)
            .field("turn", &AllKinds::turn)
            .field("tint", &AllKinds::tint)
            .field("opaqueTint", &AllKinds::opaqueTint)
            .field("mode", &AllKinds::mode)
            .field("modeByNumber", &AllKinds::modeByNumber)
            .field("other", &AllKinds::other)
            .field("nothing", &AllKinds::nothing)
            .field("spinner", &AllKinds::spinner)
            .field("tuning", &AllKinds::tuning)
            .field("noSettings", &AllKinds::noSettings)
            .field("spawn", &AllKinds::spawn)
            .field("counts", &AllKinds::counts)
            .field("switches", &AllKinds::switches)
            .field("ignored", &AllKinds::ignored)
            .field("maskBits", &AllKinds::maskBits)
            .field("words", &AllKinds::words)
            .field("stops", &AllKinds::stops)
            .field("spinners", &AllKinds::spinners)
            .field("rows", &AllKinds::rows);
    }
};

inline void registerFixtureTypes(TypeRegistry& types) {
    // These names are what a file writes as a "type" or an enum value, and what error lines print,
    // so the tests' expected texts depend on them.
    types.addEnum<RaceMode>("RaceMode", {{"Timed", RaceMode::Timed}, {"FreeRide", RaceMode::FreeRide}});
    types.addStruct<CatalogueRow>("CatalogueRow");
    types.addAsset<TuningSettings>("TuningSettings");
    types.addAsset<TitleSettings>("TitleSettings");
    types.addComponent<Spinner>("Spinner");
    types.addComponent<AllKinds>("AllKinds");
}

// __FILE__ is the path of this header even when a test in another folder includes it, so the
// fixtures are found beside it in the source tree.
inline std::string fixturesDirectory() { return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string(); }

// Keeps the order in which the errors were logged and drops the other levels, so a warning does
// not disturb a test that expects one error.
inline std::vector<std::string> errorLines(const LogCapture& log) {
    std::vector<std::string> errors;
    for (const LogLine& line : log.lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    return errors;
}

// An engine over an asset directory (the fixtures by default) with the fixture types registered.
class DataFileTest : public ::testing::Test {
protected:
    explicit DataFileTest(std::string assetDirectory = fixturesDirectory())
        : engine(EngineConfig{std::move(assetDirectory)}) {
        registerEngineModuleTypes(engine.types());
        registerFixtureTypes(engine.types());
        createdSpinners().clear();
    }

    SceneObject& object(std::string_view path) {
        SceneObject* found = engine.findObject(path, true);
        // Throwing ends the test with the path in the message, and lets callers use the result as
        // a reference without checking for null.
        if (found == nullptr) throw std::runtime_error("no object " + std::string(path));
        return *found;
    }

    // Declared before the engine, so it is constructed first and destroyed last, and captures the
    // engine's lines over its whole life.
    LogCapture log;
    Engine engine;
};

}  // namespace engine::test
