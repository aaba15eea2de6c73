#include "engine/ui/RectTransform.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/Screen.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

void RectTransform::refreshLinks(const FramePass* pass) const {
    // A pass reads the engine's structure version once for all its elements.
    std::uint64_t version = 0;
    if (pass == nullptr) {
        version = engine().structureVersion();
    } else {
        if (!pass->knowsStructure_) {
            pass->structureVersion_ = engine().structureVersion();
            pass->knowsStructure_ = true;
        }
        version = pass->structureVersion_;
    }
    if (linksVersion_ == version) return;
    canvasRoot_ = object().getComponent<Canvas>() != nullptr;
    SceneObject* parent = transform().parent();
    parentRect_ = canvasRoot_ || parent == nullptr ? nullptr : parent->getComponentInParent<RectTransform>();
    linksVersion_ = version;
    frameStamp_ = 0;  // new links: the kept frame's inputs may mean another thing
}

bool RectTransform::isCanvasRoot() const {
    refreshLinks();
    return canvasRoot_;
}

RectTransform* RectTransform::parentRect() const {
    refreshLinks();
    return parentRect_;
}

RectTransform::Frame RectTransform::screenFrame() const {
    return {{{0.0f, 0.0f}, engine().screen().size()}, {0.0f, 0.0f}, {1.0f, 1.0f}};
}

RectTransform::FramePass::FramePass() {
    static std::atomic<std::uint64_t> lastId{0};
    id_ = ++lastId;
}

RectTransform::Layout RectTransform::layout(const FramePass* pass) const {
    refreshLinks();
    return layoutWithFreshLinks(pass);
}

RectTransform::Layout RectTransform::layoutWithFreshLinks(const FramePass* pass) const {
    return layoutIn(parentRect_ ? parentRect_->frame(pass) : screenFrame());
}

RectTransform::Layout RectTransform::layoutIn(const Frame& parentFrame) const {
    const Vec2 parentSize = parentFrame.rect.size();
    return {parentFrame, parentFrame.rect.min + anchorMin * parentSize, parentFrame.rect.min + anchorMax * parentSize};
}

std::uint64_t RectTransform::nextFrameStamp() {
    static std::atomic<std::uint64_t> lastStamp{0};
    return ++lastStamp;
}

RectTransform::Frame RectTransform::frame(const FramePass* pass) const {
    refreshLinks(pass);
    if (pass != nullptr && framePass_ == pass->id_) return passFrame_;
    const Frame own = canvasRoot_ ? keptCanvasFrame() : keptOwnFrame(pass);
    if (pass != nullptr) {
        framePass_ = pass->id_;
        passFrame_ = own;
    }
    return own;
}

RectTransform::Frame RectTransform::keptCanvasFrame() const {
    const Frame screen = screenFrame();
    // A canvas is the screen, whatever its own fields say.
    keep(FrameInputs{.screenSize = screen.rect.max}, [&] { return screen; });
    return keptFrame_;
}

RectTransform::Frame RectTransform::keptOwnFrame(const FramePass* pass) const {
    const Frame parent = parentRect_ ? parentRect_->frame(pass) : screenFrame();
    const FrameInputs inputs{anchoredPosition,
                             sizeDelta,
                             pivot,
                             anchorMin,
                             anchorMax,
                             Vec2(transform().localScale()),
                             parentRect_ ? Vec2(0.0f) : parent.rect.max,
                             parentRect_ ? parentRect_->frameStamp_ : 0};
    keep(inputs, [&] {
        const Layout l = layoutIn(parent);
        const Vec2 ownSize = l.anchorBoxMax - l.anchorBoxMin + sizeDelta;
        const Vec2 pivotPoint = l.anchorBoxMin + (l.anchorBoxMax - l.anchorBoxMin) * pivot + anchoredPosition;
        const Vec2 localScale(transform().localScale());
        return Frame{{-pivot * ownSize, (Vec2(1.0f) - pivot) * ownSize},
                     l.parent.origin + l.parent.scale * pivotPoint,
                     l.parent.scale * localScale};
    });
    return keptFrame_;
}

template <class Make>
void RectTransform::keep(const FrameInputs& inputs, Make&& make) const {
    // Bit for bit: the same bits in give the same frame out (a NaN included,
    // and a zero of the other sign is new input).
    if (frameStamp_ != 0 && std::memcmp(&inputs, &keptInputs_, sizeof inputs) == 0) return;
    keptFrame_ = make();
    keptInputs_ = inputs;
    frameStamp_ = nextFrameStamp();
}

Vec2 RectTransform::size() const { return frame().rect.size(); }

void RectTransform::setSize(Vec2 wanted) {
    if (isCanvasRoot()) return;  // a canvas is as big as the screen
    const Layout l = layout();
    sizeDelta = wanted - (l.anchorBoxMax - l.anchorBoxMin);
}

UiRect RectTransform::localRect() const { return frame().rect; }

std::array<Vec2, 4> RectTransform::worldCorners() const { return cornersOf(frame()); }

std::array<Vec2, 4> RectTransform::cornersOf(const Frame& f) {
    auto toScreen = [&f](Vec2 own) { return f.origin + f.scale * own; };
    return {toScreen(f.rect.min), toScreen({f.rect.min.x, f.rect.max.y}), toScreen(f.rect.max),
            toScreen({f.rect.max.x, f.rect.min.y})};
}

UiRect RectTransform::screenRect() const { return boundsOf(frame()); }

UiRect RectTransform::screenRect(const FramePass& pass) const {
    const Frame f = frame(&pass);
    if (boundsStamp_ != frameStamp_) {
        keptBounds_ = boundsOf(f);
        boundsStamp_ = frameStamp_;
    }
    return keptBounds_;
}

UiRect RectTransform::boundsOf(const Frame& f) {
    // The other two corners take their x from one of these and their y from
    // the other, so the bounds of the four are the bounds of these two, bit
    // for bit (a NaN coordinate included).
    const auto corners = cornersOf(f);
    return {glm::min(corners[0], corners[2]), glm::max(corners[0], corners[2])};
}

Vec2 RectTransform::screenPosition() const { return frame().origin; }

void RectTransform::setScreenPosition(Vec2 point) {
    if (isCanvasRoot()) return;
    const Frame parent = layout().parent;
    // A zero parent scale maps every point to one spot: nothing to solve for.
    if (parent.scale.x == 0.0f || parent.scale.y == 0.0f) return;
    anchoredPosition += (point - frame().origin) / parent.scale;
}

}  // namespace engine
