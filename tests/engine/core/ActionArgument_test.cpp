// Scene actions that pass a value to their entry point: each kind of argument
// reaches the function from a data file, a wrong kind fails the load with one
// line naming file, object, component and field, and a call made in code with
// the wrong kind is refused at run time.

#include "tests/engine/prefs/ScratchDirectory.h"

#include "engine/Engine.h"
#include "engine/EntryPoints.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Records every call it receives as one line.
class ArgumentRecorder : public engine::Component {
public:
    std::vector<std::string> calls;
    void ping() { calls.push_back("ping"); }
    void chooseScene(int index) { calls.push_back("int " + std::to_string(index)); }
    // std::to_string prints six decimals, so 0.25 arrives here as "float 0.250000" and a whole 1
    // as "float 1.000000".
    void setVolume(float volume) { calls.push_back("float " + std::to_string(volume)); }
    void setHorizontal(bool horizontal) { calls.push_back(horizontal ? "bool true" : "bool false"); }
    void info(const std::string& text) { calls.push_back("string " + text); }
    // A null object is recorded as "none" instead of being dereferenced, which lets a case tell an
    // argument that was left out from one that was passed.
    void openMenu(engine::SceneObject* menu) { calls.push_back("object " + (menu ? menu->name() : "none")); }
    void readLabel(engine::Text* label) { calls.push_back("text " + (label ? label->text : "none")); }
};

// Data files name the component type and its functions by these strings, so this has to run before
// a scene that uses them is built. "ArgumentRecorder.pong" is left unregistered on purpose for the
// unknown entry point case.
void registerRecorder(engine::Engine& engine) {
    engine.types().addComponent<ArgumentRecorder>("ArgumentRecorder");
    auto& entryPoints = engine.entryPoints();
    entryPoints.add("ArgumentRecorder.ping", &ArgumentRecorder::ping);
    entryPoints.add("ArgumentRecorder.chooseScene", &ArgumentRecorder::chooseScene);
    entryPoints.add("ArgumentRecorder.setVolume", &ArgumentRecorder::setVolume);
    entryPoints.add("ArgumentRecorder.setHorizontal", &ArgumentRecorder::setHorizontal);
    entryPoints.add("ArgumentRecorder.info", &ArgumentRecorder::info);
    entryPoints.add("ArgumentRecorder.openMenu", &ArgumentRecorder::openMenu);
    entryPoints.add("ArgumentRecorder.readLabel", &ArgumentRecorder::readLabel);
}

// A scene with a recorder and a button whose one click action is given.
std::string sceneWithAction(const std::string& action) {
    // The action is pasted in unescaped, so it must be one complete JSON object. It becomes the
    // first element of onClick, which is why the refused cases expect the path "onClick[0]". The
    // Panel/Label branch gives object arguments something to point at, with the text "Low" to read
    // back.
    return R"({"objects": [
        {"name": "Recorder", "components": [{"type": "ArgumentRecorder"}]},
        {"name": "Panel", "children": [{"name": "Label", "components": [{"type": "Text", "fields": {"text": "Low"}}]}]},
        {"name": "Button", "components": [{"type": "Button", "fields": {"onClick": [)" +
           action + R"(]}}]}
    ]})";
}

class ActionArgumentTest : public ::testing::Test {
protected:
    // The members below are already constructed when this body runs, so the engine exists and both
    // registrations finish before a test loads anything.
    ActionArgumentTest() {
        engine::registerEngineModuleTypes(engine.types());
        registerRecorder(engine);
    }

    // Writes the scene, loads it and clicks its button; false when the load failed.
    bool loadAndClick(const std::string& action) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before buildScene reads it.
        std::ofstream(directory.path() / "scenes" / "Actions.json") << sceneWithAction(action);
        // Returning here keeps a failed load from reaching the click, where there may be no button
        // to find.
        if (!engine.assets().buildScene("Actions")) return false;
        // One frame passes between load and click, so the click acts on components that have been
        // through their start phase.
        engine.runFrames(1, 0.02f);
        engine.findComponent<engine::Button>()->click();
        return true;
    }
    // Requires a recorder in the engine, so call it only after a load that succeeded.
    std::vector<std::string> calls() const { return engine.findComponent<ArgumentRecorder>()->calls; }

    // Declaration order matters here. The directory must exist before the folder inside it is made
    // and before the engine is given its path. Destruction runs in reverse, so the engine goes
    // first, while the log capture and the directory are still there.
    engine::test::ScratchDirectory directory;
    // Made in a member initialiser because an output file stream does not create missing folders;
    // without it the scene could not be written.
    bool foldersMade = std::filesystem::create_directories(directory.path() / "scenes");
    engine::LogCapture log;
    engine::Engine engine{engine::EngineConfig{directory.path().string()}};
};

// One accepted action. The label becomes part of the test's name, so it must be unique in the
// table and hold only letters, digits or underscores. The last field is the exact line the
// recorder should hold after one click.
struct PassedArgument {
    const char* label;
    std::string action;
    std::string received;
};

// GoogleTest finds this by argument-dependent lookup and prints the short label instead of the
// whole struct.
void PrintTo(const PassedArgument& c, std::ostream* out) { *out << c.label; }

class PassedArgumentTest : public ActionArgumentTest, public ::testing::WithParamInterface<PassedArgument> {};

TEST_P(PassedArgumentTest, TheEntryPointReceivesTheValueWrittenInTheData) {
    // An assertion that stops the test, since calls() would look for a recorder that a failed load
    // never built.
    ASSERT_TRUE(loadAndClick(GetParam().action)) << ::testing::PrintToString(log.texts());
    // ElementsAre compares the whole list, so a second call from the same click would fail as
    // well.
    EXPECT_THAT(calls(), ElementsAre(GetParam().received));
    // No line of any level is allowed here, so a conversion that works but warns also fails.
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.texts());
}

// Taking "Int" as an example, the 2 in the data reaches chooseScene as an int and is recorded as
// "int 2". A float parameter also accepts a whole number. An object parameter may be left out and
// is then null, while a missing int is refused in the table further down. For readLabel the data
// names an object, and the function receives that object's Text component.
const PassedArgument kPassedArguments[] = {
    {"NoArgument", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.ping"})", "ping"},
    {"Int", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.chooseScene", "argument": 2})", "int 2"},
    {"IntegerForAFloat", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.setVolume", "argument": 1})",
     "float 1.000000"},
    {"Float", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.setVolume", "argument": 0.25})",
     "float 0.250000"},
    {"Bool", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.setHorizontal", "argument": true})",
     "bool true"},
    {"String", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.info", "argument": "Saved! ✓"})",
     "string Saved! ✓"},
    {"Object", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.openMenu", "argument": {"ref": "Panel"}})",
     "object Panel"},
    {"ObjectLeftOut", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.openMenu"})", "object none"},
    {"ComponentOfTheObject",
     R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.readLabel", "argument": {"ref": "Panel/Label"}})",
     "text Low"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, PassedArgumentTest, ::testing::ValuesIn(kPassedArguments),
                         [](const auto& info) { return std::string(info.param.label); });

// One action that must fail the load, with a label under the same naming rules as above.
struct RefusedAction {
    const char* label;
    std::string action;
    std::string expectedLine;  // a fragment of the one error line
};

void PrintTo(const RefusedAction& c, std::ostream* out) { *out << c.label; }

class RefusedActionTest : public ActionArgumentTest, public ::testing::WithParamInterface<RefusedAction> {};

TEST_P(RefusedActionTest, TheLoadFailsWithOneLineNamingTheField) {
    EXPECT_FALSE(loadAndClick(GetParam().action));
    std::vector<std::string> errors;
    // Only error lines are counted, so lines of other levels do not disturb the check that there
    // is exactly one.
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    EXPECT_THAT(errors, ElementsAre(HasSubstr(GetParam().expectedLine)));
    EXPECT_TRUE(engine.objects().empty()) << "nothing of a refused file is built";
}

// Shared start of the expected lines. It ends just before the field, so each case appends its own
// quoted path and reason. The file and object names must match what loadAndClick writes and what
// sceneWithAction calls the button.
constexpr const char* kWhere = R"(Data file "scenes/Actions.json": object "Button", component "Button", field )";

// The path names the part at fault: argument, call or target, or the action itself when it holds
// an unknown key. Offending values are expected as JSON writes them, so the string "2" keeps its
// quotes and 2.5 has none. 1e39 is a valid double but lies above the largest float, about 3.4e38,
// so it must be refused.
const RefusedAction kRefusedActions[] = {
    {"StringForAnInt", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.chooseScene", "argument": "2"})",
     std::string(kWhere) + R"("onClick[0].argument": "ArgumentRecorder.chooseScene" takes an int, got "2")"},
    {"FractionForAnInt", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.chooseScene", "argument": 2.5})",
     std::string(kWhere) + R"("onClick[0].argument": "ArgumentRecorder.chooseScene" takes an int, got 2.5)"},
    {"NumberForAString", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.info", "argument": 7})",
     std::string(kWhere) + R"("onClick[0].argument": "ArgumentRecorder.info" takes a string, got 7)"},
    {"PathForAnObject", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.openMenu", "argument": "Panel"})",
     std::string(kWhere) + R"("onClick[0].argument": "ArgumentRecorder.openMenu" takes an object)"},
    {"FloatTooLarge", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.setVolume", "argument": 1e39})",
     std::string(kWhere) + R"("onClick[0].argument": "ArgumentRecorder.setVolume" takes a float, got 1e+39)"},
    {"ValueForNoParameter", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.ping", "argument": 1})",
     std::string(kWhere) + R"("onClick[0].argument": "ArgumentRecorder.ping" takes no argument)"},
    {"MissingValue", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.chooseScene"})",
     std::string(kWhere) + R"("onClick[0].argument": "ArgumentRecorder.chooseScene" takes an int, and none is given)"},
    {"UnknownEntryPoint", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.pong"})",
     std::string(kWhere) + R"("onClick[0].call": no entry point "ArgumentRecorder.pong" is registered)"},
    {"DanglingObject", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.openMenu", "argument": {"ref": "Nobody"}})",
     std::string(kWhere) + R"("onClick[0].argument": no object "Nobody" in this file)"},
    {"MissingTarget", R"({"call": "ArgumentRecorder.ping"})",
     std::string(kWhere) + R"("onClick[0].target": "ArgumentRecorder.ping" runs on a target object, and the action names none)"},
    {"UnknownActionField", R"({"target": {"ref": "Recorder"}, "call": "ArgumentRecorder.ping", "arg": 1})",
     std::string(kWhere) + R"("onClick[0]": "arg" is not a field of an action (target, call, argument))"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedActionTest, ::testing::ValuesIn(kRefusedActions),
                         [](const auto& info) { return std::string(info.param.label); });

// No data file is involved: objects are made directly, so the kind check of the call itself is
// what gets tested.
TEST_F(ActionArgumentTest, ACallInCodeWithAnotherKindIsRefusedAtRunTime) {
    engine::SceneObject& target = engine.createObject("Target");
    auto& recorder = target.addComponent<ArgumentRecorder>();
    engine::SceneObject& unlabelled = engine.createObject("Unlabelled");
    const auto& entryPoints = engine.entryPoints();

    EXPECT_FALSE(entryPoints.invoke("ArgumentRecorder.chooseScene", &target, std::string("2")));
    // An int parameter has no default, so leaving the argument out is refused too.
    EXPECT_FALSE(entryPoints.invoke("ArgumentRecorder.chooseScene", &target));
    EXPECT_FALSE(entryPoints.invoke("ArgumentRecorder.ping", &target, 1));
    // The object exists but carries no Text, and the call is refused instead of passing null to
    // readLabel.
    EXPECT_FALSE(entryPoints.invoke("ArgumentRecorder.readLabel", &target, engine::ObjectRef(&unlabelled)));
    EXPECT_TRUE(recorder.calls.empty());
    // Four refused calls give one line each, and the first belongs to the string passed for an
    // int.
    EXPECT_EQ(log.lines().size(), 4u) << ::testing::PrintToString(log.texts());
    EXPECT_THAT(log.lines().front().text, HasSubstr("takes an int, was given a string"));

    EXPECT_TRUE(entryPoints.invoke("ArgumentRecorder.chooseScene", &target, 3));
    // No target is given here; the only recorder in the engine is the one on "Target", so the call
    // lands in the same list.
    EXPECT_TRUE(entryPoints.invokeOnFirst("ArgumentRecorder.info", engine, std::string("hi")));
    EXPECT_THAT(recorder.calls, ElementsAre("int 3", "string hi"));
}

}  // namespace
