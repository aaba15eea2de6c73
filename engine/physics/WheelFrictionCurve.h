#pragma once
// How much grip a tyre gives for a given slip, as a multiple of the wheel's
// normal load. The curve rises linearly from (0, 0) to the extremum, falls
// linearly to the asymptote and stays flat beyond it; stiffness scales the
// whole curve (a surface or tuning factor).

#include <algorithm>
#include <cmath>

namespace engine {

template <class T>
class TypeBuilder;

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    static void describe(TypeBuilder<WheelFrictionCurve>& type);

    // The grip coefficient for a slip of either sign (the curve is symmetric).
    float evaluate(float slip) const {
        const float s = std::abs(slip);
        float value;
        if (s <= extremumSlip) {
            value = extremumSlip > 0.0f ? s / extremumSlip * extremumValue : extremumValue;
        } else if (s < asymptoteSlip) {
            const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
            value = extremumValue + (asymptoteValue - extremumValue) * t;
        } else {
            value = asymptoteValue;
        }
        return std::max(0.0f, value * stiffness);
    }
    // The highest value the curve reaches.
    float peak() const { return std::max(0.0f, std::max(extremumValue, asymptoteValue) * stiffness); }
};

}  // namespace engine
