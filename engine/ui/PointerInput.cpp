/*
 * Replays the pointer's queued changes as hook calls on interface handlers. A move, press or
 * release first updates the hovered receiver through the hit test, and a press then fixes the
 * receiver of the later drag, up, end drag and click. The hit test searches lists of canvases and
 * images cached until the engine's structure version changes, and reads switches, rectangles and
 * groups live.
 */
#include "engine/ui/PointerInput.h"

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Whether a Canvas lies above the canvas's object: it is then a part of that
// canvas, not a root of its own. Only structure changes can change it.
bool hasCanvasAbove(const Canvas& canvas) {
    // Starting at the parent keeps the canvas from finding itself.
    const SceneObject* parent = canvas.object().transform().parent();
    return parent != nullptr && parent->getComponentInParent<Canvas>() != nullptr;
}

// The image's own switches are tested before the rectangle and the walk up the groups. An image
// without a RectTransform is never hit.
bool catchesPointer(const Image& image, const RectTransform* rect, Vec2 point,
                    const RectTransform::FramePass& pass) {
    if (!image.raycastTarget || !image.isActiveAndEnabled()) return false;
    return rect != nullptr && rect->screenRect(pass).contains(point) && CanvasGroup::blocksRaycastsAt(image.object());
}

bool isLiveHandler(const Component& component) {
    return !component.isDestroyed() && !component.object().isDestroyed() && component.isActiveAndEnabled() &&
           dynamic_cast<const PointerHandler*>(&component) != nullptr;
}

bool hasHandlers(const SceneObject& object) {
    return std::any_of(object.components().begin(), object.components().end(),
                       [](const auto& c) { return isLiveHandler(*c); });
}

}  // namespace

void PointerInput::refreshTargets() const {
    // The lists hold raw pointers, so a hit test has to pass through here before reading them.
    if (targetsVersion_ == engine_.structureVersion()) return;
    canvases_ = engine_.findComponents<Canvas>(true);
    targetsOf_.assign(canvases_.size(), {});
    nested_.assign(canvases_.size(), false);
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        // A nested canvas is never hit tested itself: its images are in its root's list.
        nested_[i] = hasCanvasAbove(*canvases_[i]);
        if (nested_[i]) continue;
        for (Image* image : canvases_[i]->object().getComponentsInChildren<Image>(true))
            targetsOf_[i].push_back({image, image->object().getComponent<RectTransform>()});
    }
    hitOrder_.clear();  // sorted again by the next hit test
    sortOrders_.clear();
    targetsVersion_ = engine_.structureVersion();
}

void PointerInput::refreshHitOrder() const {
    bool current = sortOrders_.size() == canvases_.size();
    for (std::size_t i = 0; current && i < canvases_.size(); ++i) current = sortOrders_[i] == canvases_[i]->sortOrder;
    if (current) return;
    sortOrders_.resize(canvases_.size());
    hitOrder_.resize(canvases_.size());
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        sortOrders_[i] = canvases_[i]->sortOrder;
        hitOrder_[i] = i;
    }
    // Stable, so equal orders keep creation order: sort orders 5, 0, 0 give indices 1, 2, 0, and
    // the search from the back tries canvas 0, then 2, then 1.
    std::stable_sort(hitOrder_.begin(), hitOrder_.end(),
                     [&](std::size_t a, std::size_t b) { return sortOrders_[a] < sortOrders_[b]; });
}

Image* PointerInput::raycast(Vec2 point) const {
    refreshTargets();
    refreshHitOrder();
    // Top-most first, so the search ends at the first hit: the later canvas
    // in hit order, and inside it the later image.
    const RectTransform::FramePass pass;
    for (auto index = hitOrder_.rbegin(); index != hitOrder_.rend(); ++index) {
        const Canvas& canvas = *canvases_[*index];
        if (canvas.isDestroyed() || canvas.object().life() != ObjectLife::Placed || !canvas.isActiveAndEnabled() ||
            nested_[*index])
            continue;
        const std::vector<Target>& targets = targetsOf_[*index];
        for (auto target = targets.rbegin(); target != targets.rend(); ++target)
            if (catchesPointer(*target->image, target->rect, point, pass)) return target->image;
    }
    return nullptr;
}

// A hit image with no handler on itself or its ancestors still hides what is below it, because the
// search does not go on to the next image.
SceneObject* PointerInput::receiverAt(Vec2 point) const {
    const Image* hit = raycast(point);
    for (SceneObject* o = hit ? &hit->object() : nullptr; o != nullptr; o = o->transform().parent())
        if (hasHandlers(*o)) return o;
    return nullptr;
}

void PointerInput::send(const ObjectRef& receiver, Hook hook, const PointerEvent& event) const {
    const SceneObject* object = receiver.get();
    if (object == nullptr) return;
    // The list is taken first and each handler checked again before its call:
    // an earlier one may add components, or destroy or deactivate the object.
    std::vector<Component*> components;
    for (const auto& c : object->components()) components.push_back(c.get());
    for (Component* c : components)
        if (isLiveHandler(*c)) (dynamic_cast<PointerHandler*>(c)->*hook)(event);
}

void PointerInput::dispatch() {
    // Changes are replayed one by one instead of using just the final state, so a press and
    // release within one frame can still make a click.
    for (const PointerState::Change& change : pointer_.takeChanges()) {
        switch (change.kind) {
            case PointerState::ChangeKind::Move: moveTo(change.position); break;
            case PointerState::ChangeKind::Press: press(change.position); break;
            case PointerState::ChangeKind::Release: release(change.position); break;
        }
    }
    // Elements move, appear and vanish under a resting pointer too.
    moveTo(pointer_.position());
}

void PointerInput::moveTo(Vec2 position) {
    const ObjectRef under = receiverAt(position);
    if (!(under == hovered_)) {
        send(hovered_, &PointerHandler::onPointerExit, event(position));
        // Set between the two calls, so hovered() names the old receiver during exit and the new
        // one during enter.
        hovered_ = under;
        send(hovered_, &PointerHandler::onPointerEnter, event(position));
    }
    if (!pressing_ || position == lastEventPosition_) return;
    // Below the threshold lastEventPosition_ stays at the press, so the first drag carries the
    // whole distance. With a threshold of 10, a press at x = 0 and moves to 6 and 12 send nothing,
    // then a delta of 12. Once set, dragging_ holds until the next press or release, even if the
    // pointer comes back.
    if (!dragging_ && distance(Vec3(position, 0.0f), Vec3(pressPosition_, 0.0f)) >= dragThreshold) dragging_ = true;
    if (!dragging_) return;
    send(pressed_, &PointerHandler::onDrag, event(position, position - lastEventPosition_));
    lastEventPosition_ = position;
}

void PointerInput::press(Vec2 position) {
    // Brings hovered_ up to date for this position, since pressed_ is copied from it below.
    moveTo(position);
    pressing_ = true;
    dragging_ = false;
    pressPosition_ = lastEventPosition_ = position;
    pressed_ = hovered_;
    send(pressed_, &PointerHandler::onPointerDown, event(position));
}

void PointerInput::release(Vec2 position) {
    // Delivers the last stretch of a drag while the press still counts. A jump from the press
    // straight to a release 12 pixels away therefore becomes a drag and gives no click.
    moveTo(position);
    const ObjectRef pressed = pressed_;
    const bool dragged = dragging_;
    pressing_ = dragging_ = false;
    pressed_ = nullptr;
    send(pressed, &PointerHandler::onPointerUp, event(position));
    // The click test looks up the receiver again after the up hook, which may have moved or hidden
    // elements.
    if (dragged)
        send(pressed, &PointerHandler::onEndDrag, event(position));
    else if (pressed && pressed == ObjectRef(receiverAt(position)))
        send(pressed, &PointerHandler::onPointerClick, event(position));
}

}  // namespace engine
