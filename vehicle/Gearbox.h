#pragma once
// An automatic gearbox: forward ratios, one reverse ratio and a final drive.
// It shifts up when the engine passes upShiftRpm and down when it drops below
// downShiftRpm; after each shift the drive is cut for shiftSeconds (the clutch
// is open) and no further shift happens meanwhile. The gear is 1..N forward,
// -1 reverse. Deterministic: it only counts the steps it is given.

#include <vector>

namespace vehicle {

class Gearbox {
public:
    Gearbox() = default;  // one 1:1 gear until the car's ratios are given
    Gearbox(std::vector<float> forwardRatios, float reverseRatio, float finalDrive);

    // The overall ratio from engine to wheel in the current gear (negative in reverse).
    float ratio() const;
    int gear() const { return gear_; }
    int forwardGearCount() const { return static_cast<int>(forwardRatios_.size()); }
    // False while a shift is in progress: no engine torque reaches the wheels.
    bool engaged() const { return shiftTimeLeft_ <= 0.0f; }

    // Advances the shift timer and picks the gear for this engine speed.
    void update(float engineRpm, float upShiftRpm, float downShiftRpm, float shiftSeconds, float stepSeconds);
    // Selects first gear or reverse at once (only meaningful near a standstill).
    void selectReverse(bool reverse);

private:
    void shiftTo(int gear, float shiftSeconds);

    std::vector<float> forwardRatios_{1.0f};
    float reverseRatio_ = 1.0f;
    float finalDrive_ = 1.0f;
    int gear_ = 1;
    float shiftTimeLeft_ = 0.0f;
};

}  // namespace vehicle
