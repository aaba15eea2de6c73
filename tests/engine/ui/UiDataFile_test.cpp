// An interface described in a scene data file: a canvas with a button whose
// configured click action calls a registered entry point, and the other
// controls with their fields.

#include "tests/engine/prefs/ScratchDirectory.h"

#include "engine/Engine.h"
#include "engine/EntryPoints.h"
#include "engine/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Writes scene JSON into a scratch directory, points an engine at it, and checks the resulting
// objects and log lines. The first test puts the scene in the engine's scene list, loads it and
// drives it by frames, while the second calls buildScene directly and expects a refusal. Both
// register the module types before loading. The first also registers PauseCounter and its pause
// method, because the scene refers to both by string.
class PauseCounter : public engine::Component {
public:
    int pauses = 0;
    void pause() { ++pauses; }
};

// The button's target is a separate root object, so the reference must resolve across object
// trees. The slider's range is reversed and its value lies outside it: 1 and 0 become 0 to 1, and
// 3 is then cut to 1.
constexpr const char* kHudScene = R"({"objects": [
    {"name": "Manager", "components": [{"type": "PauseCounter"}]},
    {"name": "HUD", "components": [{"type": "Canvas", "fields": {"sortOrder": 2}}, {"type": "RectTransform"}],
     "children": [
        {"name": "Pause", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                                 "anchoredPosition": [-10, -10], "sizeDelta": [80, 40]}},
            {"type": "Image", "fields": {"color": [0.2, 0.2, 0.2, 0.8], "sprite": "pause"}},
            {"type": "Button", "fields": {"onClick": [
                {"target": {"ref": "Manager"}, "call": "PauseCounter.pause"}]}}]},
        {"name": "Combo", "components": [
            {"type": "RectTransform"},
            {"type": "Slider", "fields": {"minValue": 1, "maxValue": 0, "value": 3}}]},
        {"name": "Skip", "components": [{"type": "RectTransform"}, {"type": "Toggle", "fields": {"isOn": true}}]},
        {"name": "Info", "components": [
            {"type": "RectTransform"},
            {"type": "RichTextLabel", "fields": {"text": "<b>Дрифт</b>", "fontSize": 28, "alignment": "MiddleCenter"}},
            {"type": "CanvasGroup", "fields": {"alpha": 0}},
            {"type": "UiAnimator", "fields": {"animateAlpha": true, "unscaledTime": true,
                "keyframes": [{"time": 0, "alpha": 0}, {"time": 0.5, "alpha": 1}]}}]}
     ]}
]})";

class UiDataFileTest : public ::testing::Test {
protected:
    engine::test::ScratchDirectory directory;
    // Constructed before the engine that each test creates in its body, so lines logged while
    // loading are captured too.
    engine::LogCapture log;

    // An output stream does not create folders, so the parent path is made first. The temporary
    // stream closes at the end of its statement, which puts the text on disk before the engine
    // reads it.
    void write(const std::string& relativePath, const std::string& text) {
        const auto path = directory.path() / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
};

TEST_F(UiDataFileTest, ACanvasButtonCallsItsConfiguredEntryPoint) {
    ASSERT_TRUE(directory.created());
    write("scenes/Hud.json", kHudScene);
    engine::Engine engine(engine::EngineConfig{directory.path().string()});
    engine::registerEngineModuleTypes(engine.types());
    engine.types().addComponent<PauseCounter>("PauseCounter");
    // The name must match the "call" string in the scene exactly.
    engine.entryPoints().add("PauseCounter.pause", &PauseCounter::pause);
    engine.addScene("Hud");
    engine.loadScene(0);
    engine.runFrames(1, 0.02f);
    ASSERT_NE(engine.findObject("HUD/Pause"), nullptr) << ::testing::PrintToString(log.texts());
    // Any captured line fails the test, not just errors.
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.texts());

    const auto* counter = engine.findComponent<PauseCounter>();
    auto& pointer = engine.install<engine::PointerInput>(engine).pointer();
    // On a 1280 x 720 screen the button spans x 1190 to 1270 and y 670 to 710, so this point is
    // its centre.
    pointer.moveTo(1230, 690);  // inside the 80 x 40 button 10 pixels from the top-right corner
    pointer.press();
    pointer.release();
    // Press and release both come before this frame, so the whole click has to be recognised
    // within one frame.
    engine.runFrames(1, 0.02f);
    EXPECT_EQ(counter->pauses, 1);
    // Runs the configured action without the pointer, and the count rises with no further frame.
    engine.findComponent<engine::Button>()->click();
    EXPECT_EQ(counter->pauses, 2);

    const auto* slider = engine.findComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->minValue(), 0.0f) << "a reversed range is put in order";
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "the stored value is kept in range";
    EXPECT_TRUE(engine.findComponent<engine::Toggle>()->isOn());
    const auto* label = engine.findComponent<engine::RichTextLabel>();
    EXPECT_EQ(label->plainText(), "Дрифт");
    EXPECT_EQ(label->alignment, engine::TextAlignment::MiddleCenter);
    EXPECT_TRUE(engine.findComponent<engine::UiAnimator>()->isPlaying()) << "plays when enabled";
}

TEST_F(UiDataFileTest, AnUnknownEnumValueIsReportedWithTheField) {
    ASSERT_TRUE(directory.created());
    write("scenes/Bad.json", R"({"objects": [{"name": "Label", "components": [
        {"type": "Text", "fields": {"alignment": "Centre"}}]}]})");
    engine::Engine engine(engine::EngineConfig{directory.path().string()});
    engine::registerEngineModuleTypes(engine.types());
    EXPECT_FALSE(engine.assets().buildScene("Bad"));
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find("alignment"), std::string::npos) << log.lines().back().text;
}

}  // namespace
