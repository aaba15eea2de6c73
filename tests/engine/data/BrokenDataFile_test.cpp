// Broken data files: each problem is one error line naming the file, object
// path, component and field, and the load leaves nothing in the engine. Also
// the fast reader of plain JSON, which must give the library's value or
// leave the text (and its errors) to the library.

#include "engine/data/JsonText.h"
#include "engine/modules/EngineModuleTypes.h"
#include "tests/engine/data/FixtureTypes.h"
#include "tests/engine/prefs/ScratchDirectory.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace engine::test {
namespace {

// A scene whose first root is fine and whose second root has the given child,
// so a failure must also take back what was read before it.
std::string sceneWithChild(const std::string& child) {
    // The child text is pasted in unescaped, so it must be one complete JSON object. It becomes
    // the single child of "Root", which is why the expected lines give its path as "Root/Child"
    // when it is named "Child". "Fine" comes first and carries a Spinner, so a load that kept its
    // first root or ran its hooks would show up in the test's last two checks.
    return R"({"objects": [
        {"name": "Fine", "components": [{"type": "Spinner"}]},
        {"name": "Root", "children": [)" +
           child + R"(]}
    ]})";
}

// The argument is the whole JSON object for "fields", braces included, such as
// {"degreesPerSecond": "fast"}. It is not checked here, so a row can put a wrong key, type or
// number in it.
std::string childWithSpinner(const std::string& fields) {
    return R"({"name": "Child", "components": [{"type": "Spinner", "fields": )" + fields + "}]}";
}

// AllKinds has lists, enums, masks and asset pointers that Spinner lacks, so rows about those
// kinds of value go through this helper.
std::string childWithKinds(const std::string& fields) {
    return R"({"name": "Child", "components": [{"type": "AllKinds", "fields": )" + fields + "}]}";
}

// An entry with children nested count deep.
std::string nestedChildren(int count) {
    // One count opens an object and an array, and the leaf is one more object, so the result nests
    // 2 * count + 1 levels deep. nestedChildren(200) is 401 levels and nestedChildren(10000) is
    // 20001, both far past the limit of 128 even before the scene around them is counted.
    std::string open;
    std::string close;
    for (int i = 0; i < count; ++i) {
        // The openings and closings grow in step, so the text stays balanced and the depth is the
        // one thing wrong with it. A count of zero gives the leaf alone.
        open += R"({"name": "N", "children": [)";
        close += "]}";
    }
    return open + R"({"name": "Leaf"})" + close;
}

// One row of the table: a file to write, and the text its error line must contain. The label also
// becomes the test's name, so it must be unique and made of letters, digits and underscores.
struct BrokenFile {
    const char* label;
    // The folder part decides which loader the test calls, and the file must be called
    // Broken.json, because the test asks the engine for "Broken" whichever folder it is.
    std::string file;  // relative to the asset directory: scenes/, templates/ or settings/
    std::string content;
    std::string expectedLine;  // a fragment of the one error line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BrokenFile. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BrokenFile& brokenFile, std::ostream* out) { *out << brokenFile.label; }

// The expected lines use the delimiter ~ because several of them contain a parenthesis followed by
// a quote, as in "Root/Turret(Clone)", which would end a plain raw string early. Rows may refer to
// two good files that the test writes beside the broken one: the asset TX_Good, a TuningSettings,
// and the template Turret, which has a Spinner on its root and a bare child named Barrel. The
// names, ranges and enum lists in the messages come from the fixture types' registrations, so
// renaming a field or changing a range there changes the lines expected here.
const BrokenFile kBrokenFiles[] = {
    {"BadJson", "scenes/Broken.json", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}",
     R"~(Data file "scenes/Broken.json": parse error at line 2, column)~"},
    {"NumberTooLargeForADouble", "scenes/Broken.json", sceneWithChild(childWithSpinner(R"({"degreesPerSecond": 1e999})")),
     R"~(Data file "scenes/Broken.json": number overflow parsing '1e999')~"},
    {"NumberTooLargeInAnAsset", "settings/Broken.json", R"({"type": "TuningSettings", "fields": {"mode": -1e400}})",
     R"~(Data file "settings/Broken.json": number overflow parsing '-1e400')~"},
    {"ChildrenNestedTenThousandDeep", "scenes/Broken.json", sceneWithChild(nestedChildren(10000)),
     R"~(Data file "scenes/Broken.json": arrays and objects nest deeper than 128 levels)~"},
    // Brackets, escaped quotes and a trailing escaped backslash inside a name
    // hide none of the nesting after it.
    {"ChildrenNestedDeepBelowANameOfBracketsAndQuotes", "scenes/Broken.json",
     sceneWithChild(R"({"name": "]]}} \"]]}}\" \\", "children": [)" + nestedChildren(200) + "]}"),
     R"~(Data file "scenes/Broken.json": arrays and objects nest deeper than 128 levels)~"},
    {"UnknownComponentType", "scenes/Broken.json",
     sceneWithChild(R"({"name": "Child", "components": [{"type": "Spiner"}]})"),
     R"~(Data file "scenes/Broken.json": object "Root/Child", component "Spiner": unknown component type)~"},
    {"UnknownField", "scenes/Broken.json", sceneWithChild(childWithSpinner(R"({"degreesPerSecnd": 5})")),
     R"~(Data file "scenes/Broken.json": object "Root/Child", component "Spinner", field "degreesPerSecnd": Spinner has no such field)~"},
    {"WrongValueType", "scenes/Broken.json", sceneWithChild(childWithSpinner(R"({"degreesPerSecond": "fast"})")),
     R"~(object "Root/Child", component "Spinner", field "degreesPerSecond": expected a number, got "fast")~"},
    // A long value is shortened in its line, never inside a character (é is two bytes).
    {"LongValueCutBetweenCharacters", "scenes/Broken.json",
     sceneWithChild(childWithSpinner(R"({"degreesPerSecond": "éééééééééééééééééééééééé"})")),
     R"~(field "degreesPerSecond": expected a number, got "ééééééééééééééééééé...)~"},
    {"WrongTypeInsideAListRow", "scenes/Broken.json",
     sceneWithChild(childWithKinds(R"({"rows": [{"price": 1}, {"price": 2.5}]})")),
     R"~(object "Root/Child", component "AllKinds", field "rows[1].price": expected an integer, got 2.5)~"},
    {"DanglingReference", "scenes/Broken.json",
     sceneWithChild(childWithSpinner(R"({"target": {"ref": "Root/Nobody"}})")),
     R"~(object "Root/Child", component "Spinner", field "target": no object "Root/Nobody" in this file)~"},
    {"ReferenceToAMissingComponent", "scenes/Broken.json",
     sceneWithChild(childWithKinds(R"({"spinner": {"ref": "Root"}})")),
     R"~(object "Root/Child", component "AllKinds", field "spinner": object "Root" has no Spinner component)~"},
    {"UnknownEnumName", "scenes/Broken.json", sceneWithChild(childWithKinds(R"({"mode": "Drag"})")),
     R"~(object "Root/Child", component "AllKinds", field "mode": "Drag" is not a RaceMode (Timed, FreeRide))~"},
    {"UnknownLayerName", "scenes/Broken.json", sceneWithChild(R"({"name": "Child", "layer": "Lava"})"),
     R"~(object "Root/Child", key "layer": no layer is named "Lava")~"},
    {"UnknownLayerInAMask", "scenes/Broken.json", sceneWithChild(childWithKinds(R"({"ignored": ["Ground", "Lava"]})")),
     R"~(component "AllKinds", field "ignored[1]": no layer is named "Lava")~"},
    {"UnknownObjectKey", "scenes/Broken.json", sceneWithChild(R"({"name": "Child", "positon": [0, 1, 0]})"),
     R"~(Data file "scenes/Broken.json": object "Root/Child": unknown key "positon")~"},
    {"LayerOutOfRange", "scenes/Broken.json", sceneWithChild(R"({"name": "Child", "layer": 32})"),
     R"~(object "Root/Child", key "layer": a layer is 0..31, got 32)~"},
    {"MissingAssetNamedByAField", "scenes/Broken.json",
     sceneWithChild(childWithKinds(R"({"tuning": {"asset": "TX_Gone"}})")),
     R"~(field "tuning": settings asset "TX_Gone": no file "settings/TX_Gone.json")~"},
    {"AssetNameHoldingANul", "scenes/Broken.json",
     sceneWithChild(childWithKinds(R"({"tuning": {"asset": "TX_\u0000Gone"}})")),
     R"~(field "tuning": settings asset "TX_\u0000Gone": refused: an asset name is a plain file name)~"},
    {"AssetOfAnotherType", "scenes/Broken.json",
     sceneWithChild(childWithKinds(R"({"noSettings": {"asset": "TX_Good"}})")),
     R"~(field "noSettings": settings asset "TX_Good" is a TuningSettings, not a TitleSettings)~"},
    {"MissingPlacedTemplate", "scenes/Broken.json", sceneWithChild(R"({"template": "Hovercraft"})"),
     R"~(object "Root/Hovercraft(Clone)", key "template": template "Hovercraft": no file)~"},
    {"OverrideOfAMissingObject", "scenes/Broken.json",
     sceneWithChild(R"({"template": "Turret", "overrides": [{"object": "Muzzle", "type": "Spinner"}]})"),
     R"~(object "Root/Turret(Clone)", key "object": the placed template has no object "Muzzle")~"},
    {"OverrideOfAMissingComponent", "scenes/Broken.json",
     sceneWithChild(R"({"template": "Turret", "overrides": [{"object": "Barrel", "type": "Spinner"}]})"),
     R"~(object "Root/Turret(Clone)/Barrel", component "Spinner": the object has no component of this type to override)~"},
    {"OverrideWithAnUnknownField", "scenes/Broken.json",
     sceneWithChild(R"({"template": "Turret", "overrides": [{"type": "Spinner", "fields": {"speed": 1}}]})"),
     R"~(object "Root/Turret(Clone)", component "Spinner", field "speed": Spinner has no such field)~"},
    {"BrokenTemplate", "templates/Broken.json",
     R"({"object": {"name": "Car", "children": [{"name": "Wheel", "components": [{"type": "Spinner", "fields": {"target": {"ref": "Car/Axle"}}}]}]}})",
     R"~(Data file "templates/Broken.json": object "Car/Wheel", component "Spinner", field "target": no object "Car/Axle" in this file)~"},
    {"TemplateWithoutObject", "templates/Broken.json", R"({"objects": []})",
     R"~(Data file "templates/Broken.json": expected {"object": {...}} at the top level)~"},
    {"TemplateContainingItself", "templates/Broken.json",
     R"({"object": {"name": "Car", "children": [{"template": "Broken"}]}})",
     R"~(Data file "templates/Broken.json": object "Car/Broken(Clone)", key "template": template "Broken": it contains itself)~"},
    {"UnknownAssetType", "settings/Broken.json", R"({"type": "TuningSetings", "fields": {}})",
     R"~(Data file "settings/Broken.json": "TuningSetings" is not a registered settings asset type)~"},
    {"WrongFieldTypeInAnAsset", "settings/Broken.json", R"({"type": "TuningSettings", "fields": {"mode": 7}})",
     R"~(Data file "settings/Broken.json": field "mode": expected a RaceMode (Timed, FreeRide), got 7)~"},
    {"IntOutsideItsRange", "settings/Broken.json", R"({"type": "TuningSettings", "fields": {"gears": 2147483647}})",
     R"~(Data file "settings/Broken.json": field "gears": 2147483647 is outside this field's range, 1 to 10)~"},
    {"FloatOutsideItsRange", "settings/Broken.json", R"({"type": "TuningSettings", "fields": {"grip": -0.5}})",
     R"~(Data file "settings/Broken.json": field "grip": -0.5 is outside this field's range, 0 to 10)~"},
    {"AssetNeedingItself", "settings/Broken.json",
     R"({"type": "TuningSettings", "fields": {"base": {"asset": "Broken"}}})",
     R"~(Data file "settings/Broken.json": field "base": settings asset "Broken": it refers back to itself while it loads)~"},
    {"ObjectReferenceInAnAsset", "settings/Broken.json",
     R"({"type": "TuningSettings", "fields": {"catalogue": [{"car": {"ref": "Car"}}]}})",
     R"~(field "catalogue[0].car": expected {"asset": "<name>"} or null, got an object)~"},
};

class BrokenDataFileTest : public ::testing::TestWithParam<BrokenFile> {};

// Each case gets its own directory and its own engine, so no cached asset or registered type
// carries over from one row to the next.
TEST_P(BrokenDataFileTest, OneLineNamesTheProblemAndNothingIsLeftBehind) {
    const BrokenFile& broken = GetParam();
    ScratchDirectory directory;
    // An assertion rather than an expectation, so that no file is written when the directory could
    // not be made.
    ASSERT_TRUE(directory.created());
    for (const char* folder : {"scenes", "templates", "settings"})
        std::filesystem::create_directories(directory.path() / folder);
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before the engine opens it. The same holds for the two good files below.
    std::ofstream(directory.path() / broken.file) << broken.content;
    std::ofstream(directory.path() / "settings" / "TX_Good.json") << R"({"type": "TuningSettings"})";
    std::ofstream(directory.path() / "templates" / "Turret.json")
        << R"({"object": {"name": "Turret", "components": [{"type": "Spinner"}], "children": [{"name": "Barrel"}]}})";

    // The capture exists before the engine does, so it also holds whatever is logged while the
    // engine is constructed and the types are registered. An error there would break the exact
    // count below.
    LogCapture log;
    Engine engine(EngineConfig{directory.path().string()});
    registerEngineModuleTypes(engine.types());
    registerFixtureTypes(engine.types());
    // The list is one static for the whole process, so names left by an earlier test would make
    // the last check fail.
    createdSpinners().clear();
    // For "scenes/Broken.json" the slash is at index 6, so this gives "scenes".
    const std::string folder = broken.file.substr(0, broken.file.find('/'));
    // Starting from true makes a row with a mistyped folder fail: no loader is called, loaded
    // stays true, and the check below reports it.
    bool loaded = true;
    if (folder == "scenes") loaded = engine.assets().buildScene("Broken");
    if (folder == "templates") loaded = engine.assets().findTemplate("Broken") != nullptr;
    if (folder == "settings") loaded = engine.assets().load<TuningSettings>("Broken") != nullptr;

    EXPECT_FALSE(loaded);
    // ElementsAre with one matcher demands exactly one error line, so a second message that
    // follows from the first fails the case as well. The line itself need only contain the
    // fragment.
    EXPECT_THAT(errorLines(log), ::testing::ElementsAre(::testing::HasSubstr(broken.expectedLine)));
    // In the scene rows "Fine" is valid and stands before the faulty root, so an empty engine
    // means the valid part was not kept either.
    EXPECT_TRUE(engine.objects().empty());
    EXPECT_TRUE(createdSpinners().empty()) << "a hook ran for an object of a failed load";
}

// The generator turns the label into the last part of the test's name, so one row can be run by a
// filter on its label.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenDataFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.label); });

// Templates T1..Tcount, each placing the next one `placements` times; the
// scene places T1. Too long a chain (loading or placed), or too many objects in all, is refused
// quickly with one line.
struct TemplateChain {
    // The label serves as the test name, under the same naming rules as a BrokenFile label.
    const char* label;
    int count;
    int placements;
    std::string expectedLine;
    // This and the next member have defaults, so a row may leave them out. They must stay last for
    // that, since the rows are filled in by position.
    const char* loadedBefore = nullptr;  // a template of the chain loaded (and cached) before the scene
    int scenePlacements = 1;              // of T1, side by side
};

void PrintTo(const TemplateChain& chain, std::ostream* out) { *out << chain.label; }

class TemplateChainTest : public ::testing::TestWithParam<TemplateChain> {};

// Writes T1 to Tcount and the scene to disk, optionally loads one template ahead of it, then
// builds the scene. With count 3 and placements 2 a copy of T1 would be 1 + 2 + 4 = 7 objects, so
// the size grows as a power while the files stay few and small.
TEST_P(TemplateChainTest, IsRefusedWithOneLine) {
    const TemplateChain& chain = GetParam();
    ScratchDirectory directory;
    ASSERT_TRUE(directory.created());
    std::filesystem::create_directories(directory.path() / "scenes");
    std::filesystem::create_directories(directory.path() / "templates");
    // Templates are numbered from 1, so the scene can name T1 whatever the length of the chain.
    for (int i = 1; i <= chain.count; ++i) {
        std::string children;
        // The test on i is in the inner loop so that the last template gets no children. Without
        // it Tcount would place a template that has no file, and the error would be about that
        // instead of a limit.
        for (int p = 0; i < chain.count && p < chain.placements; ++p)
            children += std::string(p == 0 ? "" : ", ") + R"({"template": "T)" + std::to_string(i + 1) +
                        R"(", "name": "P)" + std::to_string(p) + R"("})";
        std::ofstream(directory.path() / "templates" / ("T" + std::to_string(i) + ".json"))
            << R"({"object": {"name": "T", "components": [{"type": "Spinner"}], "children": [)" + children + "]}}";
    }
    // The copies of T1 are named S0, S1 and so on, so sibling roots have different names.
    std::string roots;
    for (int p = 0; p < chain.scenePlacements; ++p)
        roots += std::string(p == 0 ? "" : ", ") + R"({"template": "T1", "name": "S)" + std::to_string(p) + R"("})";
    std::ofstream(directory.path() / "scenes" / "Broken.json") << R"({"objects": [)" + roots + "]}";

    LogCapture log;
    Engine engine(EngineConfig{directory.path().string()});
    registerEngineModuleTypes(engine.types());
    registerFixtureTypes(engine.types());
    // Loading a template first means the scene's load meets it already cached. The assertion also
    // proves that this part of the chain is acceptable on its own, so the refusal that follows
    // comes from combining it with the rest.
    if (chain.loadedBefore != nullptr) {
        ASSERT_NE(engine.assets().findTemplate(chain.loadedBefore), nullptr);
    }
    // Cleared after the early load, so the last check is about hooks run by the scene's load
    // alone.
    createdSpinners().clear();

    EXPECT_FALSE(engine.assets().buildScene("Broken"));
    // One line is expected however many templates or copies are involved. A message from each
    // level of the chain on the way back out would fail here.
    EXPECT_THAT(errorLines(log), ::testing::ElementsAre(::testing::HasSubstr(chain.expectedLine)));
    EXPECT_TRUE(engine.objects().empty());
    EXPECT_TRUE(createdSpinners().empty());
}

// The object limit of 20000 is tested from both sides of one file's size. A nine-template chain
// placed three times per level has (3^9 - 1) / 2 = 9841 objects, so two copies make 19682 and
// would fit, while three make 29523 and do not. In the cached chain, loading T12 first covers T12
// to T24, which is 13 templates and under the 16 levels. The scene then loads T1 to T11 and meets
// T12 in the cache, so the loading depth stays within its limit and the placement depth has to
// catch the full 24.
const TemplateChain kTemplateChains[] = {
    // 2^23 objects if it were planned; the chain is refused for its length first.
    {"TwentyThreeEachPlacingTheNextTwice", 23, 2, "refused: assets load inside each other deeper than 16 levels"},
    {"FortyEachPlacingTheNextOnce", 40, 1, "refused: assets load inside each other deeper than 16 levels"},
    // Short enough to load, but 3^14 objects.
    {"FifteenEachPlacingTheNextThrice", 15, 3, "refused: one load plans at most 20000 objects"},
    // Each half loads on its own, but placed inside each other they nest 24 deep.
    {"TwoCachedHalvesOfAChain", 24, 1, "refused: template placements nest deeper than 16 levels", "T12"},
    // 9,841 objects each, the first copy being the plan kept from the template's own check: three are too many.
    {"ThreeCopiesOfACachedTemplate", 9, 3, "refused: one load plans at most 20000 objects", "T1", 3},
};

INSTANTIATE_TEST_SUITE_P(Cases, TemplateChainTest, ::testing::ValuesIn(kTemplateChains),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine::test

namespace {

// Equal as the library's values and with the same type at every node: the
// library's == counts 1 (unsigned) and 1 (signed) or 1.0 as equal, but a
// loader that reads an unsigned field tells them apart.
::testing::AssertionResult sameJsonValue(const nlohmann::json& a, const nlohmann::json& b, const std::string& at = "") {
    // Checked before anything else, so each branch below may look at the type of a alone and treat
    // b the same way. The parameter at is the path so far, such as "/b/c/1", and is empty at the
    // top.
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << "at '" << at << "': " << a.type_name() << " vs " << b.type_name();
    if (a.is_object()) {
        // The loop below tests one iterator against its end, so the sizes must be equal or the
        // other could run past its own end.
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "at '" << at << "': member counts differ";
        // Both iterators can move in step because nlohmann::json keeps an object's members sorted
        // by key. The order in which the text listed them does not matter.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) return ::testing::AssertionFailure() << "at '" << at << "': keys differ";
            // The first difference found is returned unchanged through all the callers, so the
            // message names the deepest path and not the outer containers.
            if (auto r = sameJsonValue(*ia, *ib, at + "/" + ia.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "at '" << at << "': lengths differ";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = sameJsonValue(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float()) {
        // Bit for bit: -0.0 and 0.0 compare equal as doubles.
        const double x = a.get<double>();
        const double y = b.get<double>();
        // The bytes are compared because == would accept a lost minus sign on zero.
        if (std::memcmp(&x, &y, sizeof x) != 0)
            return ::testing::AssertionFailure() << "at '" << at << "': " << x << " vs " << y;
        return ::testing::AssertionSuccess();
    }
    // What is left is null, booleans, strings and the two integer types. The types are already
    // known to be equal, so the library's == is exact for these.
    if (a != b) return ::testing::AssertionFailure() << "at '" << at << "': " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

struct PlainJsonCase {
    const char* name;
    std::string text;
    // False does not mean the text is invalid: 1e-400 is left to the library, which accepts it.
    // Stating it per case makes the test fail both when the fast path takes too much and when it
    // begins to give up on text it used to read.
    bool readFast;  // whether the fast path takes it, rather than leaving it to the library
};

class PlainJsonReading : public ::testing::TestWithParam<PlainJsonCase> {};

// Whatever the fast path gives is the library's value; whatever it leaves,
// parseJsonText still answers as the library does (the same value, or an error).
TEST_P(PlainJsonReading, GivesTheLibrarysValueOrLeavesTheTextToIt) {
    // The library's own parse is the reference, and two things are held against it: what
    // readPlainJson returned, if anything, and what parseJsonText does with the same text. The
    // second is checked for each case, including those the fast path took.
    const PlainJsonCase& c = GetParam();
    const std::optional<nlohmann::json> fast = engine::readPlainJson(c.text);
    EXPECT_EQ(fast.has_value(), c.readFast);
    bool libraryAccepts = true;
    nlohmann::json expected;
    try {
        expected = nlohmann::json::parse(c.text);
    } catch (const nlohmann::json::exception&) {
        libraryAccepts = false;
    }
    if (fast) {
        // Fails when the fast path accepts text the library refuses. It stops the test there,
        // since expected would still be a default null and comparing with it would only add a
        // misleading message.
        ASSERT_TRUE(libraryAccepts);
        EXPECT_TRUE(sameJsonValue(*fast, expected));
    }
    if (libraryAccepts) {
        EXPECT_TRUE(sameJsonValue(engine::parseJsonText(c.text), expected));
    } else {
        // Callers get JsonTextError rather than the library's own exception type, so code that
        // catches the former need not know about the latter.
        EXPECT_THROW(engine::parseJsonText(c.text), engine::JsonTextError);
    }
}

// The parentheses matter: they choose the constructor that repeats a character, so nestedArrays(2)
// is "[[]]". Braces would make a two-character string out of the number and the bracket.
std::string nestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Many cases come in pairs on either side of a boundary. 18446744073709551615 is 2^64 - 1, the
// largest unsigned 64-bit value, and is read fast, while one more is left to the library, which
// makes it a double; -9223372036854775808 and one less do the same for signed values.
// NulOutsideAString gives its length of 7 because a string built from the bare literal would end
// at the NUL and test "[1," instead.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlainJsonReading,
    ::testing::Values(
        PlainJsonCase{"Scalars", R"([true, false, null, "text", 0, 7, -7, -0, 1.5, -0.0, 1e3, 2E-2, 1.25e+2])", true},
        PlainJsonCase{"NumberTypesAtTheEdges",
                      R"([18446744073709551615, -9223372036854775808, 9223372036854775808, 4.9e-324, 1.7976931348623157e308])",
                      true},
        PlainJsonCase{"NestedObjects", R"({"b": {"c": [1, {"d": []}], "e": {}}, "a": "x"})", true},
        PlainJsonCase{"SpacesOfEveryKind", " \t\r\n{ \"a\" :\n[ 1 ,\t2 ] } \n", true},
        PlainJsonCase{"RepeatedKeyTakesTheLaterValue", R"({"a": 1, "b": 2, "a": [3]})", true},
        PlainJsonCase{"ShortEscapes", R"(["\"\\\/\b\f\n\r\t", "a\nb"])", true},
        PlainJsonCase{"WellFormedUtf8", "[\"\xC3\xA9 \xE2\x97\x80 \xF0\x9F\x9A\x97 \xEF\xBF\xBF \xF4\x8F\xBF\xBF\"]", true},
        PlainJsonCase{"TopLevelNumber", "42", true},
        PlainJsonCase{"NestingAtTheLimit", nestedArrays(128), true},
        // Left to the library: it takes these...
        PlainJsonCase{"UnicodeEscape", R"(["\u00e9\ud83d\ude97"])", false},
        PlainJsonCase{"UnsignedTooLargeIsADouble", "18446744073709551616", false},
        PlainJsonCase{"SignedTooLargeIsADouble", "-9223372036854775809", false},
        PlainJsonCase{"Underflow", "1e-400", false},
        PlainJsonCase{"ByteOrderMark", "\xEF\xBB\xBF[1]", false},
        // ...and refuses these.
        PlainJsonCase{"Overflow", "[1e999]", false},
        PlainJsonCase{"Empty", "", false},
        PlainJsonCase{"TrailingComma", "[1, 2,]", false},
        PlainJsonCase{"TrailingText", "{} x", false},
        PlainJsonCase{"LeadingZero", "[01]", false},
        PlainJsonCase{"BareMinus", "[-]", false},
        PlainJsonCase{"FractionWithoutDigits", "[1.]", false},
        PlainJsonCase{"ExponentWithoutDigits", "[1e+]", false},
        PlainJsonCase{"PlusSign", "[+1]", false},
        PlainJsonCase{"Unterminated", R"({"a": "b)", false},
        PlainJsonCase{"MissingColon", R"({"a" 1})", false},
        PlainJsonCase{"UnquotedKey", "{a: 1}", false},
        PlainJsonCase{"ControlCharacterInString", "[\"a\tb\"]", false},
        PlainJsonCase{"UnknownEscape", R"(["\x"])", false},
        PlainJsonCase{"TruncatedLiteral", "[tru]", false},
        PlainJsonCase{"OverlongUtf8", "[\"\xC0\xAF\"]", false},
        PlainJsonCase{"Utf8Surrogate", "[\"\xED\xA0\x80\"]", false},
        PlainJsonCase{"Utf8PastTheLastCodePoint", "[\"\xF4\x90\x80\x80\"]", false},
        PlainJsonCase{"Utf8CutShort", "[\"\xE2\x97\"]", false},
        PlainJsonCase{"NulOutsideAString", std::string("[1,\0 2]", 7), false}),
    [](const ::testing::TestParamInfo<PlainJsonCase>& info) { return std::string(info.param.name); });

// The library would take it; the depth limit refuses it, on either path.
TEST(PlainJsonReadingLimits, NestingPastTheLimitIsLeftToTheGuardedParse) {
    // One level past NestingAtTheLimit, which has 128 and is accepted. This cannot be a row of the
    // suite above, because there parseJsonText must succeed whenever the library's parse does, and
    // here the library would parse the text while parseJsonText must throw.
    EXPECT_FALSE(engine::readPlainJson(nestedArrays(129)).has_value());
    EXPECT_THROW(engine::parseJsonText(nestedArrays(129)), engine::JsonTextError);
}

// The game's own data files all take the fast path, and each gives the library's value.
TEST(PlainJsonReadingOfTheGamesFiles, EveryDataFileGivesTheLibrarysValue) {
    // Counts the files actually compared. With none found the loops would check nothing and the
    // test would pass, so the count is required to be above zero at the end.
    int files = 0;
    for (const char* folder : {"scenes", "templates", "settings"}) {
        // The iterator looks at the folder itself and not at subfolders. It throws if the folder
        // does not exist, which fails the test.
        for (const auto& entry : std::filesystem::directory_iterator(std::string(SIDEWAYS_SOURCE_DIR) + "/assets/" + folder)) {
            if (entry.path().extension() != ".json") continue;
            // Binary mode keeps the bytes as they are on disk, with no translation of line endings
            // on Windows.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream whole;
            whole << in.rdbuf();
            const std::optional<nlohmann::json> fast = engine::readPlainJson(whole.str());
            // Stops at the first file that is not read fast and prints its path. The optional must
            // hold a value before the next line dereferences it.
            ASSERT_TRUE(fast.has_value()) << entry.path();
            EXPECT_TRUE(sameJsonValue(*fast, nlohmann::json::parse(whole.str()))) << entry.path();
            ++files;
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
