// Pointer events over overlapping images: who is hit, and the enter, exit,
// down, up, click and drag sequence the receivers see.

#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"

#include <gmock/gmock.h>

#include <functional>

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using engine::Vec2;

// Writes "<object>.<event>" (drags with their delta) into a shared list.
class PointerRecorder : public engine::Component, public engine::PointerHandler {
public:
    // The list is held by reference, so it has to outlive the recorder.
    explicit PointerRecorder(std::vector<std::string>& events) : events_(events) {}

    void onPointerEnter(const engine::PointerEvent&) override { record("enter"); }
    void onPointerExit(const engine::PointerEvent&) override { record("exit"); }
    void onPointerDown(const engine::PointerEvent&) override { record("down"); }
    void onPointerUp(const engine::PointerEvent&) override { record("up"); }
    void onPointerClick(const engine::PointerEvent&) override { record("click"); }
    void onDrag(const engine::PointerEvent& e) override {
        // The cast drops any fraction of the delta, which is exact for the whole-pixel moves used
        // in these tests.
        record("drag(" + std::to_string(int(e.delta.x)) + "," + std::to_string(int(e.delta.y)) + ")");
    }
    void onEndDrag(const engine::PointerEvent&) override { record("endDrag"); }

private:
    void record(const std::string& what) { events_.push_back(object().name() + "." + what); }
    // All recorders write to one list, so a trace also shows the order of events between different
    // objects.
    std::vector<std::string>& events_;
};

// Back covers (0, 0)-(200, 200); Front, later in the hierarchy, (100, 100)-(300, 300).
class PointerInputTest : public UiFixture {
protected:
    // Members are initialised in declaration order, so Back is created before Front. That order
    // decides which of the two is on top where they overlap, from (100, 100) to (200, 200).
    engine::SceneObject& back = target("Back", canvasObject, {0, 0});
    engine::SceneObject& front = target("Front", canvasObject, {100, 100});
    engine::PointerInput& input = engine.install<engine::PointerInput>(engine);
    engine::PointerState& pointer = input.pointer();

    // The image is what a raycast can hit and the recorder is what receives the events. Both are
    // needed for an object to show up in the trace.
    engine::SceneObject& target(const char* name, engine::SceneObject& parent, Vec2 bottomLeft) {
        engine::SceneObject& object = box(name, parent, bottomLeft, {200, 200});
        object.addComponent<engine::Image>();
        object.addComponent<PointerRecorder>(trace);
        return object;
    }

    // Move, press and release all happen before a single frame runs. The tests still expect the
    // full enter, down, up and click, so the input has to work through the queued steps in order
    // and not just look at the final state.
    void clickAt(Vec2 point) {
        pointer.moveTo(point);
        pointer.press();
        pointer.release();
        frames(1);
    }
};

// The cases run one after another on the same scene, so each arrangement has to be undone at the
// end of its loop pass.
TEST_F(PointerInputTest, TheTopMostCatchingImageReceives) {
    struct Case {
        const char* label;
        // Called just before the raycast with no frame in between, so a change has to count at
        // once.
        std::function<void()> arrange;
        Vec2 point;
        const char* receiver;  // null: nobody
    };
    const Case cases[] = {
        {"the later one in hierarchy order", [] {}, {150, 150}, "Front"},
        {"only the back one there", [] {}, {50, 50}, "Back"},
        {"nothing there", [] {}, {600, 600}, nullptr},
        {"raycastTarget off passes through",
         [this] { front.getComponent<engine::Image>()->raycastTarget = false; }, {150, 150}, "Back"},
        {"a group not blocking raycasts passes through",
         [this] { front.addComponent<engine::CanvasGroup>().blocksRaycasts = false; }, {150, 150},
         "Back"},
        {"a disabled image passes through",
         [this] { front.getComponent<engine::Image>()->setEnabled(false); }, {150, 150}, "Back"},
        {"an inactive object passes through", [this] { front.setActive(false); }, {150, 150},
         "Back"},
        {"a disabled canvas is not hit",
         [this] { canvasObject.getComponent<engine::Canvas>()->setEnabled(false); }, {150, 150},
         nullptr},
        {"a higher sort order wins over a later canvas",
         [this] {
             // The canvas created by makeCanvas would win at an equal order, as the next case
             // shows, so raising this one to 1 is what keeps Front on top.
             canvasObject.getComponent<engine::Canvas>()->sortOrder = 1;
             // Overlay covers (0, 0) to (200, 200) and so contains the tested point. Its canvas is
             // named Later because the clean-up looks for that name.
             target("Overlay", makeCanvas("Later"), {0, 0});
         },
         {150, 150}, "Front"},
        {"an equal sort order: the later canvas wins",
         [this] { target("Overlay", makeCanvas("Later"), {0, 0}); }, {150, 150}, "Overlay"},
        {"an image of a nested canvas, later in its root's hierarchy, wins",
         [this] {
             // Created after Back and Front under the same root, so it comes later in the
             // hierarchy than both.
             engine::SceneObject& nested = box("Later", canvasObject, {0, 0}, {1280, 720});
             nested.addComponent<engine::Canvas>().sortOrder = -1;  // no root: its order does not count
             target("Nested", nested, {120, 120});
         },
         {150, 150}, "Nested"},
        {"a nested canvas of a disabled root is not hit",
         [this] {
             engine::SceneObject& nested = box("Later", canvasObject, {0, 0}, {1280, 720});
             nested.addComponent<engine::Canvas>();
             target("Nested", nested, {120, 120});
             // Only the root is disabled. The nested canvas stays enabled, yet its image must not
             // be hit.
             canvasObject.getComponent<engine::Canvas>()->setEnabled(false);
         },
         {150, 150}, nullptr},
        {"a sort order raised after a hit test, nothing else changed, wins",
         [this] {
             target("Overlay", makeCanvas("Later"), {0, 0});
             // The result is ignored. This first hit test gives the input a chance to remember a
             // canvas order, which the change of sortOrder on the next line must then override.
             input.raycast({150, 150});
             canvasObject.getComponent<engine::Canvas>()->sortOrder = 1;
         },
         {150, 150}, "Front"},
    };
    for (const Case& c : cases) {
        c.arrange();
        const engine::Image* hit = input.raycast(c.point);
        // Handled apart because a null receiver means that nobody may be hit and cannot be
        // compared with a name.
        if (c.receiver == nullptr)
            EXPECT_EQ(hit, nullptr) << c.label;
        else
            EXPECT_EQ(hit ? hit->object().name() : "nobody", c.receiver) << c.label;
        // Undo the arrangement for the next case.
        front.setActive(true);
        front.getComponent<engine::Image>()->raycastTarget = true;
        front.getComponent<engine::Image>()->setEnabled(true);
        // The group added by an earlier case stays on Front for the rest of the loop, so its flag
        // is set back instead. Before that case there is no group, hence the null check.
        if (auto* group = front.getComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
        canvasObject.getComponent<engine::Canvas>()->setEnabled(true);
        canvasObject.getComponent<engine::Canvas>()->sortOrder = 0;
        // Several cases create an object named Later, so the old one must be gone before the next
        // case is arranged.
        if (engine::SceneObject* later = engine.findObject("Later")) engine.destroy(*later);
        frames(1);
    }
}

// Back also contains (150, 150), so its absence from the trace shows that events do not go on to
// what lies underneath.
TEST_F(PointerInputTest, AClickOnTheOverlapReachesOnlyTheFront) {
    clickAt({150, 150});
    EXPECT_THAT(trace, ElementsAre("Front.enter", "Front.down", "Front.up", "Front.click"));
}

TEST_F(PointerInputTest, NoClickWhenReleasedOverAnotherObject) {
    // The pointer travels about 141 pixels from (150, 150) to (50, 50), which would start a drag
    // at the threshold of 10 that the drag test relies on.
    input.dragThreshold = 1000.0f;  // no drag: only the click rule is at stake
    pointer.moveTo(150, 150);
    pointer.press();
    frames(1);
    pointer.moveTo(50, 50);
    pointer.release();
    frames(1);
    // The release goes to Front, where the press began, although the pointer is over Back by then.
    // A click needs press and release on the same receiver, so nobody gets one.
    EXPECT_THAT(trace, ElementsAre("Front.enter", "Front.down", "Front.exit", "Back.enter", "Front.up"));
}

TEST_F(PointerInputTest, EnterAndExitFollowThePointerAcrossObjects) {
    // The second point is still over Front and must not produce another enter. The third lies only
    // on Back and the last on nothing.
    for (Vec2 point : {Vec2(150, 150), Vec2(160, 160), Vec2(50, 50), Vec2(600, 600)}) {
        pointer.moveTo(point);
        frames(1);
    }
    EXPECT_THAT(trace, ElementsAre("Front.enter", "Front.exit", "Back.enter", "Back.exit"));
    EXPECT_EQ(input.hovered(), nullptr);
}

TEST_F(PointerInputTest, DragStartsPastTheThresholdAndReportsMovementSinceTheLastEvent) {
    pointer.moveTo(150, 150);
    pointer.press();
    frames(1);
    pointer.moveTo(155, 150);  // within the 10-pixel threshold: no drag yet
    frames(1);
    // The pointer is now 20 pixels from the press. The first drag reports all 20, including the 5
    // that were held back below the threshold.
    pointer.moveTo(170, 150);
    frames(1);
    // Two moves before one frame give two drags, (0, 30) and then (-150, -150), so moves are not
    // merged.
    pointer.moveTo(170, 180);
    pointer.moveTo(20, 30);  // over Back now: the drag stays with Front
    frames(1);
    // The release sends up before endDrag, both to Front.
    pointer.release();
    frames(1);
    EXPECT_THAT(trace, ElementsAre("Front.enter", "Front.down", "Front.drag(20,0)", "Front.drag(0,30)",
                                   "Front.exit", "Back.enter", "Front.drag(-150,-150)", "Front.up",
                                   "Front.endDrag"));
}

// Icon has no recorder of its own. It is the image under the pointer, but its parent Front gets
// the events, including the click.
TEST_F(PointerInputTest, AnImageWithoutHandlersPassesEventsToTheNearestAncestorWithSome) {
    engine::SceneObject& icon = box("Icon", front, {0, 0}, {20, 20});
    icon.addComponent<engine::Image>();
    clickAt({110, 110});
    EXPECT_THAT(trace, ElementsAre("Front.enter", "Front.down", "Front.up", "Front.click"));
}

TEST_F(PointerInputTest, AButtonIsClickedByThePointerOnlyWhileInteractable) {
    // Covers (500, 500) to (600, 540), clear of Back and Front, with the pointer aimed at its
    // centre.
    engine::SceneObject& ok = box("OK", canvasObject, {500, 500}, {100, 40});
    ok.addComponent<engine::Image>();
    auto& button = ok.addComponent<engine::Button>();
    int clicks = 0;
    // Captures the counter by reference, so the counter has to live as long as the listener can be
    // called.
    button.addListener([&] { ++clicks; });

    pointer.moveTo(550, 520);
    // The look is checked after a frame has run, since that is when the queued pointer steps reach
    // the button.
    frames(1);
    EXPECT_EQ(button.look(), engine::SelectableLook::Highlighted);
    pointer.press();
    frames(1);
    EXPECT_EQ(button.look(), engine::SelectableLook::Pressed);
    pointer.release();
    frames(1);
    EXPECT_EQ(clicks, 1);

    // The same click is repeated with the button switched off, and the count has to stay at 1.
    button.interactable = false;
    clickAt({550, 520});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, AReceiverDestroyedByItsOwnEventGetsNothingMore) {
    engine::SceneObject& ok = box("Close", canvasObject, {500, 500}, {100, 40});
    ok.addComponent<engine::Image>();
    // The listener destroys the object while its own click is still being delivered.
    ok.addComponent<engine::Button>().addListener([&] { engine.destroy(ok); });
    ok.addComponent<PointerRecorder>(trace);
    clickAt({550, 520});
    frames(1);
    // The click is missing from the trace: the recorder sits on the destroyed object and is no
    // longer called, although the press and release before it were recorded.
    EXPECT_THAT(trace, ElementsAre("Close.enter", "Close.down", "Close.up"));
    EXPECT_EQ(engine.findObject("Close"), nullptr);
}

}  // namespace
}  // namespace enginetest
