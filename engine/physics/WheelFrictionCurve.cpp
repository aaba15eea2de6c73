/*
 * Binds the curve's five numbers to field names through the type builder; nothing is range-checked
 * here, though evaluate() itself copes with a zero extremumSlip.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void WheelFrictionCurve::describe(TypeBuilder<WheelFrictionCurve>& type) {
    type.field("extremumSlip", &WheelFrictionCurve::extremumSlip)
        .field("extremumValue", &WheelFrictionCurve::extremumValue)
        .field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
        .field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
        .field("stiffness", &WheelFrictionCurve::stiffness);
}

}  // namespace engine
