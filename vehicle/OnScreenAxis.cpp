/*
 * Compares each value with the last, so 0.5, 0, 0 writes the axis twice.
 */
#include "vehicle/OnScreenAxis.h"

#include "engine/Input.h"

namespace vehicle {

void OnScreenAxis::write(engine::Input& input, float value) {
    if (name_.empty()) return;
    if (value != 0.0f || last_ != 0.0f) input.setAxis(name_, value);
    last_ = value;
}

}  // namespace vehicle
