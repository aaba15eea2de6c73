/*
 * Rotates the object by speed times frame time and logs when the summed angle reaches a full
 * circle.
 */
#include "app/sample/SampleTurntable.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <cmath>

namespace sample {

void SampleTurntable::onFrame() {
    const float step = degreesPerSecond * engine().time().deltaTime();
    transform().rotate({0.0f, step, 0.0f});
    // The absolute value lets a negative speed count towards a turn too.
    turned_ += std::abs(step);
    if (turned_ >= 360.0f) {
        // Subtracting instead of zeroing keeps the overshoot: 361 degrees leaves 1 for the next
        // turn.
        turned_ -= 360.0f;
        engine::Log::info(object().name() + " turned a full circle at " +
                              std::to_string(engine().time().time()).substr(0, 4) + " s",
                          &object());
    }
}

}  // namespace sample
