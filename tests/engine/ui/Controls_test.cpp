// Buttons, sliders and toggles: who is notified, and when.

#include "tests/engine/ui/UiFixture.h"

#include "engine/EntryPoints.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <gmock/gmock.h>

namespace enginetest {
namespace {

using ::testing::ElementsAre;

// The target of configured actions: records each call into a shared list.
class CallRecorder : public engine::Component {
public:
    // Borrowed from the fixture, which sets it right after adding the component; ping dereferences
    // it without a check, so it must be set before any action runs.
    std::vector<std::string>* calls = nullptr;
    void ping() { calls->push_back("configured:" + object().name()); }
};

class ControlsTest : public UiFixture {
protected:
    // The list and the target are members with initializers, so both exist by the time this body
    // registers the entry point and hooks the recorder up to them.
    ControlsTest() {
        engine.entryPoints().add("CallRecorder.ping", &CallRecorder::ping);
        target.addComponent<CallRecorder>().calls = &calls;
    }

    // The default name is the one registered in the constructor; passing another gives an action
    // that cannot be resolved.
    engine::UiAction action(const char* call = "CallRecorder.ping") { return {&target, call, {}}; }

    std::vector<std::string> calls;
    engine::SceneObject& target = engine.createObject("Target");
};

TEST_F(ControlsTest, ClickRunsConfiguredActionsThenRuntimeListeners) {
    auto& button = box("OK", canvasObject, {0, 0}, {10, 10}).addComponent<engine::Button>();
    button.onClick = {action()};
    // The returned handle is what removeListener takes later; the second listener is never removed
    // singly, so its handle is dropped.
    const auto first = button.addListener([&] { calls.push_back("runtime:1"); });
    button.addListener([&] { calls.push_back("runtime:2"); });

    button.click();
    EXPECT_THAT(calls, ElementsAre("configured:Target", "runtime:1", "runtime:2"));

    calls.clear();
    button.removeListener(first);
    button.click();
    EXPECT_THAT(calls, ElementsAre("configured:Target", "runtime:2"));

    calls.clear();
    button.removeAllListeners();
    button.click();
    EXPECT_THAT(calls, ElementsAre("configured:Target")) << "removing run-time listeners keeps the configured ones";
    EXPECT_EQ(button.listenerCount(), 0u);
}

// click() called from code goes through even though the look is Disabled. The pointer route is
// different: a toggle's onPointerClick does respect the interactable state.
TEST_F(ControlsTest, ClickRunsEvenWhenNotInteractable) {
    auto& button = box("OK", canvasObject, {0, 0}, {10, 10}).addComponent<engine::Button>();
    button.onClick = {action()};
    button.interactable = false;
    button.click();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(button.look(), engine::SelectableLook::Disabled);
}

TEST_F(ControlsTest, BrokenActionsAreLoggedAndTheRestStillRun) {
    auto& button = box("OK", canvasObject, {0, 0}, {10, 10}).addComponent<engine::Button>();
    engine::SceneObject& gone = engine.createObject("Gone");
    // The three actions are an unregistered name, a target destroyed before the click, and a good
    // one placed last, so it is reached only if the first two do not stop the run. Each of the two
    // broken ones accounts for one log line.
    button.onClick = {action("CallRecorder.noSuchCall"), {&gone, "CallRecorder.ping", {}}, action()};
    engine.destroy(gone);
    frames(1);
    button.click();
    EXPECT_THAT(calls, ElementsAre("configured:Target"));
    EXPECT_EQ(log.lines().size(), 2u) << ::testing::PrintToString(log.texts());
}

TEST_F(ControlsTest, EntryPointsPassTheArgumentObjectAndRefuseAWrongTarget) {
    engine::SceneObject* passed = nullptr;
    // The lambda writes to a local of this test by reference, so the entry point must not be
    // invoked after the test returns.
    engine.entryPoints().add<CallRecorder>("CallRecorder.take",
                                           [&](CallRecorder&, engine::SceneObject* arg) { passed = arg; });
    engine::SceneObject& argument = engine.createObject("Low");
    EXPECT_TRUE(engine.entryPoints().invoke("CallRecorder.take", &target, engine::ObjectRef(&argument)));
    EXPECT_EQ(passed, &argument);
    // The same object that served as the argument is now the target. It carries no CallRecorder,
    // so the call is refused.
    EXPECT_FALSE(engine.entryPoints().invoke("CallRecorder.take", &argument));
    EXPECT_EQ(log.lines().size(), 1u) << "an object without the component is refused with a log line";
}

TEST_F(ControlsTest, SliderKeepsItsValueInRangeAndNotifiesOnlyOnChange) {
    struct Case {
        const char* label;
        bool wholeNumbers;
        float set;
        // The value after clamping to 0..10 and rounding. Each case starts from 5, and it is this
        // result that decides on notifying: 5.4 in whole numbers becomes 5 again, so nobody is
        // told.
        float expected;
        bool notified;
    };
    const Case cases[] = {
        {"above the range", false, 12.0f, 10.0f, true},
        {"below the range", false, -3.0f, 0.0f, true},
        {"the same value", false, 5.0f, 5.0f, false},
        {"inside", false, 2.25f, 2.25f, true},
        {"whole numbers round", true, 2.6f, 3.0f, true},
        {"whole numbers round to the same", true, 5.4f, 5.0f, false},
    };
    for (const Case& c : cases) {
        auto& slider = box(c.label, canvasObject, {0, 0}, {10, 10}).addComponent<engine::Slider>();
        // The range comes before the value because a slider clamps to its current limits.
        // Subscribing comes last, so only the setValue under test can be recorded.
        slider.setRange(0.0f, 10.0f);
        slider.setWholeNumbers(c.wholeNumbers);
        slider.setValueWithoutNotify(5.0f);
        std::vector<float> notified;
        slider.onValueChanged.subscribe([&](float v) { notified.push_back(v); });
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.label;
        EXPECT_EQ(notified.size(), c.notified ? 1u : 0u) << c.label;
        // A failed EXPECT does not end the test, so the list is checked again before its first
        // entry is read.
        if (c.notified && !notified.empty()) {
            EXPECT_FLOAT_EQ(notified[0], c.expected) << c.label;
        }
    }
}

TEST_F(ControlsTest, NarrowingTheRangeMovesTheValueAndNotifies) {
    auto& slider = box("Volume", canvasObject, {0, 0}, {10, 10}).addComponent<engine::Slider>();
    slider.setValue(0.8f);
    slider.onValueChangedActions = {action()};
    std::vector<float> notified;
    slider.onValueChanged.subscribe([&](float v) { notified.push_back(v); });
    // In order the range is 0.2 to 0.5, so the value of 0.8 is pulled down to 0.5. Listeners and
    // configured actions each hear of it once, and the normalized value is (0.5 - 0.2) / 0.3 = 1.
    slider.setRange(0.5f, 0.2f);  // reversed: put in order
    EXPECT_FLOAT_EQ(slider.minValue(), 0.2f);
    EXPECT_FLOAT_EQ(slider.maxValue(), 0.5f);
    EXPECT_THAT(notified, ElementsAre(0.5f));
    EXPECT_THAT(calls, ElementsAre("configured:Target"));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f);
}

TEST_F(ControlsTest, ToggleNotifiesEachChangeOnce) {
    auto& toggle = box("Shadows", canvasObject, {0, 0}, {10, 10}).addComponent<engine::Toggle>();
    toggle.onValueChangedActions = {action()};
    std::vector<bool> states;
    toggle.onValueChanged.subscribe([&](bool on) { states.push_back(on); });

    // From off, the first call notifies and the second changes nothing. The silent reset to off
    // then makes the third a real change again, and the last one switches off: three notifications
    // for five calls.
    toggle.setIsOn(true);
    toggle.setIsOn(true);
    toggle.setIsOnWithoutNotify(false);
    toggle.setIsOn(true);
    toggle.setIsOn(false);
    EXPECT_THAT(states, ElementsAre(true, true, false));
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ControlsTest, AGroupThatIsNotInteractableDisablesTheControlsBelow) {
    engine::SceneObject& panel = box("Panel", canvasObject, {0, 0}, {10, 10});
    auto& group = panel.addComponent<engine::CanvasGroup>();
    auto& toggle = box("Switch", panel, {0, 0}, {10, 10}).addComponent<engine::Toggle>();
    group.interactable = false;
    EXPECT_FALSE(toggle.isInteractable());
    EXPECT_EQ(toggle.look(), engine::SelectableLook::Disabled);
    // The group sits on the parent panel, yet the click on the toggle below is ignored. Once the
    // group is interactable again the next click works with no frame in between, so the group's
    // state counts at the moment of the click.
    toggle.onPointerClick({});
    EXPECT_FALSE(toggle.isOn());
    group.interactable = true;
    toggle.onPointerClick({});
    EXPECT_TRUE(toggle.isOn());
}

}  // namespace
}  // namespace enginetest
