/*
 * Turns the delay into a fixed deadline at creation, so changing seconds afterwards does not move
 * it.
 */
#include "engine/audio/SelfDestructTimer.h"

#include "engine/Engine.h"
#include "engine/audio/UnitRange.h"

namespace engine {

void SelfDestructTimer::onCreate() { deadline_ = engine().time().timePrecise() + nonNegative(seconds); }

void SelfDestructTimer::onFrame() {
    if (engine().time().timePrecise() >= deadline_) engine().destroy(object());
}

}  // namespace engine
