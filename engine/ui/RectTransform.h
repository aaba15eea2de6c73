#pragma once
// The rectangle of an interface element inside its parent's rectangle.
//
// The parent rectangle is the nearest RectTransform among the object's
// ancestors; an element with none above it, or whose object holds the Canvas,
// is laid out in (and, for the canvas, is) the whole screen (Screen.h), in
// pixels from the bottom-left corner. In the parent's units:
//
//     anchor box     = from parent.min + anchorMin * parentSize
//                        to parent.min + anchorMax * parentSize
//     size()         = anchor box size + sizeDelta
//     pivot point    = lerp(anchor box min, anchor box max, pivot) + anchoredPosition
//
// The element's own units have their origin at its pivot and are scaled by
// the x and y of its object's local scale (Transform), so its own rectangle is
// [-pivot * size, (1 - pivot) * size] and its screen point for own point p is
// parentScreen(pivot point) + parentScreenScale * localScale * p. Rotation and
// the transform's position are not used: anchoredPosition places the element.
// (Images alone are drawn turned by their world rotation about the screen's
// z axis, about their own centre; see UiCanvasPainter.)
// With anchorMin == anchorMax the size is sizeDelta itself; with anchors at
// (0, 0) and (1, 1) and sizeDelta 0 the element fills its parent.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiRect.h"

#include <array>
#include <cstdint>

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};

    // The element's size in its own (unscaled) units.
    Vec2 size() const;
    // Sets sizeDelta so that size() becomes the given size.
    void setSize(Vec2 size);
    // Own units, origin at the pivot.
    UiRect localRect() const;

    // The four corners in screen pixels: bottom-left, top-left, top-right,
    // bottom-right (of the unflipped rectangle).
    std::array<Vec2, 4> worldCorners() const;
    // The smallest screen rectangle holding the corners.
    UiRect screenRect() const;

    // Screen rectangles of many elements at once (the pointer's hit test over
    // every image, each frame): while a pass lives, each rectangle's screen
    // frame is worked out once and reused for the elements laid out in it,
    // instead of once per element below it. Right only while no element, its
    // object's scale, the hierarchy or the screen changes, so a pass lives for
    // one query, over the elements of one engine.
    class FramePass {
    public:
        FramePass();

    private:
        friend class RectTransform;
        std::uint64_t id_;
        // The engine's structure version, read by the pass's first element.
        mutable bool knowsStructure_ = false;
        mutable std::uint64_t structureVersion_ = 0;
    };
    // Equal to screenRect(), bit for bit.
    UiRect screenRect(const FramePass& pass) const;
    bool containsScreenPoint(Vec2 point) const { return screenRect().contains(point); }
    // Where the pivot is on the screen, and moving it there (through anchoredPosition).
    Vec2 screenPosition() const;
    void setScreenPosition(Vec2 point);

    // The rectangle this one is laid out in; null when that is the screen.
    RectTransform* parentRect() const;

    static void describe(TypeBuilder<RectTransform>& type) {
        type.field("anchoredPosition", &RectTransform::anchoredPosition)
            .field("sizeDelta", &RectTransform::sizeDelta)
            .field("pivot", &RectTransform::pivot)
            .field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax);
    }

private:
    // How own units map to the screen: screen = origin + scale * own.
    struct Frame {
        UiRect rect;   // own units
        Vec2 origin;   // screen pixels of the own origin (the pivot)
        Vec2 scale;    // screen pixels per own unit
    };
    struct Layout {
        Frame parent;
        Vec2 anchorBoxMin;
        Vec2 anchorBoxMax;
    };

    // Everything a frame is worked out from, laid out without padding so
    // that two are compared bit for bit.
    struct FrameInputs {
        Vec2 anchoredPosition{0.0f};
        Vec2 sizeDelta{0.0f};
        Vec2 pivot{0.0f};
        Vec2 anchorMin{0.0f};
        Vec2 anchorMax{0.0f};
        Vec2 localScale{0.0f};
        Vec2 screenSize{0.0f};           // laid out in the screen (a canvas, or nothing above)
        std::uint64_t parentStamp = 0;   // the parent rectangle's frame, by its stamp
    };
    static_assert(sizeof(FrameInputs) == 7 * sizeof(Vec2) + sizeof(std::uint64_t));

    // With a pass, frames already worked out in it are reused and new ones
    // kept. Between passes the last frame is kept with its inputs, and worked
    // out again only when one of them differs: the same frame, bit for bit.
    Frame frame(const FramePass* pass = nullptr) const;
    Frame keptCanvasFrame() const;
    Frame keptOwnFrame(const FramePass* pass) const;
    // keptFrame_ becomes make() unless inputs equal the kept ones.
    template <class Make>
    void keep(const FrameInputs& inputs, Make&& make) const;
    // A stamp no frame of the process had before (never 0).
    static std::uint64_t nextFrameStamp();
    Layout layout(const FramePass* pass = nullptr) const;
    // layout() once refreshLinks() has run.
    Layout layoutWithFreshLinks(const FramePass* pass) const;
    Layout layoutIn(const Frame& parentFrame) const;
    static std::array<Vec2, 4> cornersOf(const Frame& frame);
    static UiRect boundsOf(const Frame& frame);
    Frame screenFrame() const;
    bool isCanvasRoot() const;

    // Whether this object is a canvas, and the nearest RectTransform above
    // it: looked up again only when the engine's structure version moves.
    void refreshLinks(const FramePass* pass = nullptr) const;
    mutable std::uint64_t linksVersion_ = ~std::uint64_t{0};
    mutable bool canvasRoot_ = false;
    mutable RectTransform* parentRect_ = nullptr;
    // The frame worked out in the pass with this id (0: none yet).
    mutable std::uint64_t framePass_ = 0;
    mutable Frame passFrame_{};
    // The frame last worked out, what it came from, and its stamp (0: none
    // kept); a child keeps the stamp of the parent frame it was laid out in.
    mutable Frame keptFrame_{};
    mutable FrameInputs keptInputs_{};
    mutable std::uint64_t frameStamp_ = 0;
    // The screen bounds of the kept frame with that frame's stamp.
    mutable UiRect keptBounds_{};
    mutable std::uint64_t boundsStamp_ = 0;
};

}  // namespace engine
