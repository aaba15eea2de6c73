#pragma once
// The pointer hooks an interface component can answer. A component derives
// from Component and PointerHandler and overrides the hooks it needs;
// PointerInput calls them (see there for who receives which event).

#include "engine/Math.h"

namespace engine {

struct PointerEvent {
    Vec2 position{0.0f};       // screen pixels from the bottom-left corner
    Vec2 delta{0.0f};          // drags: pointer movement since the previous event
    Vec2 pressPosition{0.0f};  // where the current press began
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace engine
