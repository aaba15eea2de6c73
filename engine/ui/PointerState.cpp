/*
 * Each setter compares with the current state first, so the queue holds real transitions only:
 * presses and releases alternate in it, and takeChanges() swaps it for an empty vector.
 */
#include "engine/ui/PointerState.h"

#include <utility>

namespace engine {

void PointerState::moveTo(Vec2 position) {
    if (position == position_) return;
    position_ = position;
    changes_.push_back({ChangeKind::Move, position_});
}

void PointerState::press() {
    if (pressed_) return;
    pressed_ = true;
    changes_.push_back({ChangeKind::Press, position_});
}

void PointerState::release() {
    if (!pressed_) return;
    pressed_ = false;
    changes_.push_back({ChangeKind::Release, position_});
}

std::vector<PointerState::Change> PointerState::takeChanges() { return std::exchange(changes_, {}); }

}  // namespace engine
