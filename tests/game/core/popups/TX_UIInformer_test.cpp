// The one-line informer: it outlives scene loads, a twin removes itself, and
// each message's clear runs 2 s after that message.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/modules/EngineModuleTypes.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiAnimator.h"
#include "game/GameTypes.h"
#include "game/core/TX_UIInformer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// A binary fraction, so 2 s of game time is exactly 64 frames.
constexpr float kInformerFrameSeconds = 1.0f / 32.0f;
// The reciprocal of kInformerFrameSeconds; change the two together. The tests turn seconds into
// frame counts with it, so a wait of 1 s is 32 frames.
constexpr int kInformerFramesPerSecond = 32;

// The informer as a scene authors it: a canvas holding the informer, whose
// child is the label with its pop-in animation.
TX_UIInformer& buildInformer(engine::Engine& engine, bool withAnimator = true) {
    engine::SceneObject& canvas = engine.createObject("InformerCanvas");
    canvas.addComponent<engine::Canvas>();
    auto& informer = canvas.addComponent<TX_UIInformer>();
    engine::SceneObject& labelObject = engine.createObject("InfoLabel", &canvas);
    labelObject.addComponent<engine::RectTransform>();
    informer.infoText = &labelObject.addComponent<engine::RichTextLabel>();
    if (withAnimator) {
        auto& animator = labelObject.addComponent<engine::UiAnimator>();
        animator.animateScale = true;
        // Kept off so that a playing animator is down to a message, not to the label being
        // enabled.
        animator.playOnEnable = false;
        // Grows from nothing to full size in 0.25 s, which is 8 frames here. The replay test
        // counts on both the zero scale of the first key and an end well inside one second.
        animator.keyframes = {{.time = 0.0f, .scale = {0.0f, 0.0f}}, {.time = 0.25f, .scale = {1.0f, 1.0f}}};
        informer.animator = &animator;
    }
    return informer;
}

class InformerTest : public ::testing::Test {
protected:
    // Registration comes in the constructor so that the types are known before a test body builds
    // its first component.
    InformerTest() { engine::registerEngineModuleTypes(engine.types()); }

    // Declared ahead of the engine, so it is constructed before it and destroyed after it.
    engine::LogCapture log;
    engine::Engine engine;

    void frames(int count) { engine.runFrames(count, kInformerFrameSeconds); }
};

// A plain TEST, because the preference store is handed over in the engine's configuration and the
// fixture's engine is default-constructed. The warning given to the store has to turn up in the
// label without the test calling Info.
TEST(InformerSaveWarning, TheFirstInformerTellsThePlayerThatProgressCannotBeSaved) {
    engine::LogCapture log;
    const std::string warning = "Progress cannot be saved: database or disk is full";
    engine::Engine engine(engine::EngineConfig{{}, std::make_unique<engine::MemoryPreferenceStore>(warning)});
    engine::registerEngineModuleTypes(engine.types());
    TX_UIInformer& informer = buildInformer(engine);
    engine.runFrames(1, kInformerFrameSeconds);
    EXPECT_EQ(informer.infoText->text, warning);
}

TEST_F(InformerTest, SurvivesTwoSceneLoadsAndItsTwinRemovesItself) {
    // The builder runs at each load of "Garage", so loading that scene a second time makes a
    // second informer and a second label.
    engine.addScene("Garage", [](engine::Engine& e) { buildInformer(e); });
    engine.addScene("Gameplay", [](engine::Engine& e) { e.createObject("Track"); });
    engine.loadScene(0);
    frames(1);
    // Held as a Ref so that it can still be tested after the loads; a plain pointer could not tell
    // whether the informer had been destroyed.
    const engine::Ref<TX_UIInformer> first = engine.findComponent<TX_UIInformer>();
    ASSERT_TRUE(first);
    EXPECT_EQ(TX_UIInformer::Instance, first);

    engine.loadScene("Gameplay");
    frames(1);
    engine.loadScene("Garage");  // authors a second informer
    frames(1);

    ASSERT_TRUE(first) << "kept across both loads";
    EXPECT_EQ(engine.findComponents<TX_UIInformer>().size(), 1u) << "the twin destroyed itself";
    EXPECT_EQ(engine.findComponents<engine::RichTextLabel>().size(), 1u) << "and its label went with it";
    EXPECT_EQ(TX_UIInformer::Instance, first);
    EXPECT_EQ(first->object().scene(), &engine.keptScene());

    first->Info("Saved");
    EXPECT_EQ(first->infoText->text, "Saved") << "the first one still writes its own label";
}

TEST_F(InformerTest, ALaterScenesControlsReachTheInformerInCharge) {
    // The button below names its action as text, and the fixture registers the engine's module
    // types only, so the game's types are added before any scene is built.
    registerGameTypes(engine.types());
    // Each scene authors its own informer and a button telling it something;
    // the later scene's informer has handed over by the time its button is used.
    const auto sceneWithButton = [](const char* message) {
        return [message](engine::Engine& e) {
            buildInformer(e);
            auto& button = e.createObject("Save").addComponent<engine::Button>();
            // No target object is given, only the entry point's name, so the click itself has to
            // arrive at the informer in charge.
            button.onClick = {{nullptr, "TX_UIInformer.Info", std::string(message)}};
        };
    };
    engine.addScene("Garage", sceneWithButton("Garage saved"));
    engine.addScene("Gameplay", sceneWithButton("Fine paid"));
    engine.loadScene("Garage");
    frames(1);
    const engine::Ref<TX_UIInformer> first = TX_UIInformer::Instance;
    engine.loadScene("Gameplay");
    frames(1);
    ASSERT_EQ(TX_UIInformer::Instance, first);

    // The two scenes' messages differ so that the text tells which button was used: the first
    // scene's would leave "Garage saved".
    engine.findComponent<engine::Button>()->click();

    EXPECT_EQ(first->infoText->text, "Fine paid");
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.texts());
}

TEST_F(InformerTest, EachMessageIsClearedTwoSecondsAfterTheFirstPendingOne) {
    struct Case {
        const char* name;
        std::optional<float> secondMessageAfter;  // seconds after the first
    };
    for (const Case& c : {Case{"one message", std::nullopt}, Case{"second message 1 s later", 1.0f}}) {
        SCOPED_TRACE(c.name);
        engine::Engine scene;  // each case on a fresh informer
        engine::registerEngineModuleTypes(scene.types());
        // Built without an animator, so this also runs Info on an informer that has only a label.
        TX_UIInformer& informer = buildInformer(scene, false);
        scene.runFrames(1, kInformerFrameSeconds);

        informer.Info("<b>Car unlocked</b>");
        std::string expected = "<b>Car unlocked</b>";
        int framesLeft = 2 * kInformerFramesPerSecond;
        if (c.secondMessageAfter) {
            // For a second message after 1 s this is 32 frames, leaving 64 - 32 = 32 until the
            // first message's clear. "Paint applied" is therefore expected to last one second, not
            // two: a later message does not postpone a clear that is already pending.
            const int before = static_cast<int>(*c.secondMessageAfter * kInformerFramesPerSecond);
            scene.runFrames(before, kInformerFrameSeconds);
            framesLeft -= before;
            informer.Info("Paint applied");
            expected = "Paint applied";
        }
        // Stops one frame short, so that this check and the next pin the clear to a single frame:
        // with 32 left, the text must hold after 31 and be gone after 32.
        scene.runFrames(framesLeft - 1, kInformerFrameSeconds);
        EXPECT_EQ(informer.infoText->text, expected) << "one frame before 2 s after the first message";

        scene.runFrames(1, kInformerFrameSeconds);
        EXPECT_EQ(informer.infoText->text, "") << "the first message's clear wipes whatever is shown";
    }
}

TEST_F(InformerTest, EveryMessageReplaysTheLabelAnimationFromTheStart) {
    TX_UIInformer& informer = buildInformer(engine);
    frames(1);
    informer.Info("First");
    // One second is long enough for the animation to end and short enough that the first message's
    // clear, due at 2 s, has not run.
    frames(kInformerFramesPerSecond);
    ASSERT_FALSE(informer.animator->isPlaying()) << "the 0.25 s animation has ended";

    // No frame is run between this call and the checks, so Info itself must restart the animation
    // and apply its first key.
    informer.Info("Second");

    EXPECT_TRUE(informer.animator->isPlaying());
    EXPECT_EQ(informer.animator->time(), 0.0f);
    EXPECT_EQ(informer.animator->object().transform().localScale().x, 0.0f) << "the first key is shown at once";
}

TEST_F(InformerTest, MissingLabelIsSkippedWithALogLine) {
    TX_UIInformer& informer = buildInformer(engine);
    frames(1);
    // Taken away after the first frame, so the informer has started with a label and loses it
    // later.
    informer.infoText = nullptr;

    informer.Info("Lost");
    // Runs past the 2 s mark, so that a clear left pending by the message would meet the missing
    // label too.
    frames(3 * kInformerFramesPerSecond);

    EXPECT_TRUE(log.contains("no label is set; the message \"Lost\" is not shown"));
}

}  // namespace
