#include "engine/ui/RectTransform.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/Screen.h"

#include <algorithm>
#include <atomic>

namespace engine {

void RectTransform::refreshLinks() const {
    const std::uint64_t version = engine().structureVersion();
    if (linksVersion_ == version) return;
    canvasRoot_ = object().getComponent<Canvas>() != nullptr;
    SceneObject* parent = transform().parent();
    parentRect_ = canvasRoot_ || parent == nullptr ? nullptr : parent->getComponentInParent<RectTransform>();
    linksVersion_ = version;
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
    const Frame parentFrame = parentRect_ ? parentRect_->frame(pass) : screenFrame();
    const Vec2 parentSize = parentFrame.rect.size();
    return {parentFrame, parentFrame.rect.min + anchorMin * parentSize, parentFrame.rect.min + anchorMax * parentSize};
}

RectTransform::Frame RectTransform::frame(const FramePass* pass) const {
    refreshLinks();
    if (canvasRoot_) return screenFrame();
    if (pass != nullptr && framePass_ == pass->id_) return passFrame_;
    const Layout l = layoutWithFreshLinks(pass);
    const Vec2 ownSize = l.anchorBoxMax - l.anchorBoxMin + sizeDelta;
    const Vec2 pivotPoint = l.anchorBoxMin + (l.anchorBoxMax - l.anchorBoxMin) * pivot + anchoredPosition;
    const Vec2 localScale(transform().localScale());
    const Frame own{{-pivot * ownSize, (Vec2(1.0f) - pivot) * ownSize},
                    l.parent.origin + l.parent.scale * pivotPoint,
                    l.parent.scale * localScale};
    if (pass != nullptr) {
        framePass_ = pass->id_;
        passFrame_ = own;
    }
    return own;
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

UiRect RectTransform::screenRect(const FramePass& pass) const { return boundsOf(frame(&pass)); }

UiRect RectTransform::boundsOf(const Frame& f) {
    // The other two corners take their x from one of these and their y from
    // the other, so the bounds of the four are the bounds of these two, bit
    // for bit (a NaN coordinate included): the first and third of cornersOf.
    const Vec2 first = f.origin + f.scale * f.rect.min;
    const Vec2 third = f.origin + f.scale * f.rect.max;
    return {glm::min(first, third), glm::max(first, third)};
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
