#pragma once
// Turns the pointer's changes (PointerState) into pointer events on interface
// elements, in the input phase of each frame (FrameOrder.h), before the frame
// updates.
//
// Hit test: the element under a screen point is the top-most Image that is
// active and enabled, has raycastTarget on, contains the point in its screen
// rectangle, and has no CanvasGroup above it with blocksRaycasts off. Images
// count only inside an enabled, active root Canvas (a Canvas with no Canvas
// above it). Top-most: of the canvases the one with the highest sortOrder
// (equal: the later created); inside a canvas the later one in hierarchy
// order (depth first, children in order), which is drawn last.
//
// The receivers of an event are the active and enabled PointerHandler
// components of the hit object or, if it has none, of its nearest ancestor
// that has some.
//   enter / exit   when the receiver under the pointer changes
//   down           on press, to the receiver under the pointer
//   drag           once the pointer has moved dragThreshold pixels from the
//                  press position while pressed, on every move, to the
//                  receiver of the down, with the movement since the previous
//                  event (the press, or the previous drag)
//   up             on release, to the receiver of the down
//   end drag       on release after a drag, to the receiver of the down
//   click          on release without a drag, when the receiver under the
//                  pointer is the receiver of the down
// A receiver destroyed meanwhile simply gets nothing more.
//
// One per engine, installed by whoever feeds the pointer: the window host
// after its device input (so a frame's events are dispatched in that frame),
// or a scripted run. Everything else finds it. A headless engine without one
// has no pointer: nothing gets pointer events, and a component that reads the
// pointer logs once that there is none and acts as for a pointer that never
// moved.

#include "engine/EngineSystem.h"
#include "engine/SceneObject.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/PointerState.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class Image;
class RectTransform;

class PointerInput : public EngineSystem {
public:
    explicit PointerInput(Engine& engine) : engine_(engine) {}

    PointerState& pointer() { return pointer_; }
    float dragThreshold = 10.0f;  // pixels

    // The top-most image hit at a screen point, or null.
    Image* raycast(Vec2 point) const;
    // The receiver object under the pointer after the last dispatch, or null.
    SceneObject* hovered() const { return hovered_.get(); }

    // Dispatches the queued pointer changes; the engine calls it in the input phase.
    void dispatch();
    void sampleInput(Input&) override { dispatch(); }

private:
    using Hook = void (PointerHandler::*)(const PointerEvent&);

    SceneObject* receiverAt(Vec2 point) const;
    void send(const ObjectRef& receiver, Hook hook, const PointerEvent& event) const;
    void moveTo(Vec2 position);
    void press(Vec2 position);
    void release(Vec2 position);
    PointerEvent event(Vec2 position, Vec2 delta = Vec2(0.0f)) const { return {position, delta, pressPosition_}; }

    // Every Canvas (inactive ones too) in creation order, and each one's
    // images (RectTransform too) in hierarchy order, inactive ones too: the
    // hit test filters by the live states, so the lists hold while the
    // engine's structure version does.
    struct Target {
        Image* image;
        const RectTransform* rect;
    };
    void refreshTargets() const;
    // hitOrder_ sorted again when a canvas's sortOrder moved since the last sort.
    void refreshHitOrder() const;

    Engine& engine_;
    mutable std::uint64_t targetsVersion_ = ~std::uint64_t{0};
    mutable std::vector<Canvas*> canvases_;
    mutable std::vector<std::vector<Target>> targetsOf_;  // by canvas, as canvases_
    mutable std::vector<bool> nested_;                    // by canvas: a Canvas above it, so no root
    // canvases_ indices by sortOrder (stable: equal ones in creation order),
    // and the sortOrder of each canvas when they were sorted.
    mutable std::vector<std::size_t> hitOrder_;
    mutable std::vector<int> sortOrders_;
    PointerState pointer_;
    ObjectRef hovered_;
    ObjectRef pressed_;
    bool pressing_ = false;
    bool dragging_ = false;
    Vec2 pressPosition_{0.0f};
    Vec2 lastEventPosition_{0.0f};
};

}  // namespace engine
