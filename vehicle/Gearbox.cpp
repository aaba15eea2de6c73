/*
 * Picks the gear from engine speed and times the pause after each shift. update either counts that
 * pause down or considers one shift, never both in a step.
 */
#include "vehicle/Gearbox.h"

#include <utility>

namespace vehicle {

Gearbox::Gearbox(std::vector<float> forwardRatios, float reverseRatio, float finalDrive)
    : forwardRatios_(std::move(forwardRatios)), reverseRatio_(reverseRatio), finalDrive_(finalDrive) {
    // Keeps gear 1 valid for the lookup in ratio().
    if (forwardRatios_.empty()) forwardRatios_.push_back(1.0f);
}

float Gearbox::ratio() const {
    if (gear_ < 0) return -reverseRatio_ * finalDrive_;
    // Gears count from 1: ratios {3, 2} with final drive 4 give 8 in second.
    return forwardRatios_[static_cast<std::size_t>(gear_ - 1)] * finalDrive_;
}

void Gearbox::update(float engineRpm, float upShiftRpm, float downShiftRpm, float shiftSeconds,
                     float stepSeconds) {
    if (shiftTimeLeft_ > 0.0f) {
        shiftTimeLeft_ -= stepSeconds;
        return;
    }
    if (gear_ < 0) return;
    if (engineRpm > upShiftRpm && gear_ < forwardGearCount())
        shiftTo(gear_ + 1, shiftSeconds);
    else if (engineRpm < downShiftRpm && gear_ > 1)
        shiftTo(gear_ - 1, shiftSeconds);
}

void Gearbox::selectReverse(bool reverse) {
    const int wanted = reverse ? -1 : 1;
    // Asking for forward while in third keeps third; only leaving reverse selects first.
    if (gear_ == wanted || (!reverse && gear_ > 0)) return;
    gear_ = wanted;
    shiftTimeLeft_ = 0.0f;
}

void Gearbox::shiftTo(int gear, float shiftSeconds) {
    gear_ = gear;
    shiftTimeLeft_ = shiftSeconds;
}

}  // namespace vehicle
