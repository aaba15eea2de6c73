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

bool isRootCanvas(const Canvas& canvas) {
    const SceneObject* parent = canvas.object().transform().parent();
    return canvas.isActiveAndEnabled() && (parent == nullptr || parent->getComponentInParent<Canvas>() == nullptr);
}

bool catchesPointer(const Image& image, Vec2 point) {
    if (!image.raycastTarget || !image.isActiveAndEnabled()) return false;
    const auto* rect = image.object().getComponent<RectTransform>();
    return rect != nullptr && rect->containsScreenPoint(point) && CanvasGroup::blocksRaycastsAt(image.object());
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

Image* PointerInput::raycast(Vec2 point) const {
    std::vector<Canvas*> canvases = engine_.findComponents<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !isRootCanvas(*c); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    Image* top = nullptr;
    for (const Canvas* canvas : canvases)
        for (Image* image : canvas->object().getComponentsInChildren<Image>())
            if (catchesPointer(*image, point)) top = image;
    return top;
}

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
        hovered_ = under;
        send(hovered_, &PointerHandler::onPointerEnter, event(position));
    }
    if (!pressing_ || position == lastEventPosition_) return;
    if (!dragging_ && distance(Vec3(position, 0.0f), Vec3(pressPosition_, 0.0f)) >= dragThreshold) dragging_ = true;
    if (!dragging_) return;
    send(pressed_, &PointerHandler::onDrag, event(position, position - lastEventPosition_));
    lastEventPosition_ = position;
}

void PointerInput::press(Vec2 position) {
    moveTo(position);
    pressing_ = true;
    dragging_ = false;
    pressPosition_ = lastEventPosition_ = position;
    pressed_ = hovered_;
    send(pressed_, &PointerHandler::onPointerDown, event(position));
}

void PointerInput::release(Vec2 position) {
    moveTo(position);
    const ObjectRef pressed = pressed_;
    const bool dragged = dragging_;
    pressing_ = dragging_ = false;
    pressed_ = nullptr;
    send(pressed, &PointerHandler::onPointerUp, event(position));
    if (dragged)
        send(pressed, &PointerHandler::onEndDrag, event(position));
    else if (pressed && pressed == ObjectRef(receiverAt(position)))
        send(pressed, &PointerHandler::onPointerClick, event(position));
}

}  // namespace engine
