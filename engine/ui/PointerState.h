#pragma once
// The pointer (mouse or one touch) as the input backend or the scenario runner
// reports it. Changes are queued in order and dispatched by PointerInput in
// the next input phase, so a press and release between two frames still make
// a click.

#include "engine/Math.h"

#include <vector>

namespace engine {

class PointerState {
public:
    enum class ChangeKind { Move, Press, Release };
    struct Change {
        ChangeKind kind;
        Vec2 position;  // the pointer's position after the change
    };

    // Screen pixels from the bottom-left corner.
    void moveTo(Vec2 position);
    void moveTo(float x, float y) { moveTo(Vec2(x, y)); }
    // Pressing while pressed, or releasing while released, changes nothing.
    void press();
    void release();

    Vec2 position() const { return position_; }
    bool pressed() const { return pressed_; }

    // The changes since the last call, oldest first.
    std::vector<Change> takeChanges();

private:
    Vec2 position_{0.0f};
    bool pressed_ = false;
    std::vector<Change> changes_;
};

}  // namespace engine
