/*
 * Carries the public settings into the smoke and skid mark pools at the start, then ages both by
 * each frame's delta time; a setting changed later reaches its pool only when configure() runs
 * again.
 */
#include "engine/render/TyreTrails.h"

#include "engine/Engine.h"
#include "engine/data/TypeRegistry.h"

#include <algorithm>

namespace engine {

void TyreTrails::configure() {
    // Raised to 1 before the cast, since a negative int would become a huge size_t to reserve.
    smoke_.setCapacity(static_cast<std::size_t>(std::max(smokeCapacity, 1)));
    skidMarks_.setCapacity(static_cast<std::size_t>(std::max(skidMarkCapacity, 1)));
    skidMarks_.lifeSeconds = std::max(skidMarkSeconds, 0.1f);
}

void TyreTrails::advance(float seconds) {
    smoke_.advance(seconds);
    skidMarks_.advance(seconds);
}

void TyreTrails::onStart() { configure(); }

void TyreTrails::onFrame() { advance(engine().time().deltaTime()); }

void TyreTrails::describe(TypeBuilder<TyreTrails>& type) {
    type.field("smokeCapacity", &TyreTrails::smokeCapacity)
        .range(1, 4096)
        .field("skidMarkCapacity", &TyreTrails::skidMarkCapacity)
        .range(1, 16384)
        .field("skidMarkSeconds", &TyreTrails::skidMarkSeconds)
        .range(0.1, 600.0);
}

}  // namespace engine
