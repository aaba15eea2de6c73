#pragma once
// The engine's torque as a share of its peak over the rev range: it rises from
// idle to the peak and falls towards the red line; just below the red line
// the limiter cuts it to nothing. Shares are 0..1; multiply by the peak torque (Nm).

namespace vehicle {

class TorqueCurve {
public:
    TorqueCurve(float idleRpm, float peakRpm, float redlineRpm);

    // Share of peak torque at this engine speed; 0 at or above the red line.
    float share(float rpm) const;

    float idleRpm() const { return idleRpm_; }
    float redlineRpm() const { return redlineRpm_; }

private:
    float idleRpm_;
    float peakRpm_;
    float redlineRpm_;
};

}  // namespace vehicle
