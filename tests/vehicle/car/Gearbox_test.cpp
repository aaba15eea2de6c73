// The automatic gearbox's shift decisions and the torque curve's limits.

#include "vehicle/Gearbox.h"
#include "vehicle/TorqueCurve.h"

#include <gtest/gtest.h>

namespace vehicletest {
namespace {

using vehicle::Gearbox;

constexpr float kUpShift = 6000.0f;
constexpr float kDownShift = 3000.0f;
constexpr float kShiftSeconds = 0.1f;
constexpr float kStep = 0.02f;

// Runs the gearbox at one engine speed for a number of steps.
int gearAfter(Gearbox& box, float rpm, int steps) {
    for (int i = 0; i < steps; ++i) box.update(rpm, kUpShift, kDownShift, kShiftSeconds, kStep);
    return box.gear();
}

TEST(GearboxTest, ShiftsOneGearPerShiftTimeAndHoldsBetweenTheThresholds) {
    Gearbox box({3.0f, 2.0f, 1.5f}, 3.0f, 4.0f);
    struct Case {
        float rpm;
        int steps;
        int expectedGear;
    };
    const Case cases[] = {
        {6500.0f, 1, 2},   // over the up-shift speed: up one gear
        {6500.0f, 2, 2},   // still shifting: no second shift yet
        {6500.0f, 10, 3},  // then up again, and the top gear holds
        {4500.0f, 50, 3},  // between the thresholds nothing changes
        {2000.0f, 1, 2},   // below the down-shift speed: down one gear
        {2000.0f, 50, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(gearAfter(box, c.rpm, c.steps), c.expectedGear) << c.rpm << " rpm";
}

TEST(GearboxTest, ReverseHasANegativeRatioAndNeverShifts) {
    Gearbox box({3.0f, 2.0f}, 3.5f, 4.0f);
    box.selectReverse(true);
    EXPECT_EQ(gearAfter(box, 9000.0f, 20), -1);
    EXPECT_FLOAT_EQ(box.ratio(), -14.0f);
    box.selectReverse(false);
    EXPECT_EQ(box.gear(), 1);
    EXPECT_FLOAT_EQ(box.ratio(), 12.0f);
}

TEST(GearboxTest, ThereIsAlwaysAtLeastOneForwardGear) {
    Gearbox box({}, 3.0f, 4.0f);
    EXPECT_EQ(box.forwardGearCount(), 1);
    EXPECT_EQ(gearAfter(box, 9000.0f, 5), 1);
}

TEST(TorqueCurveTest, PeaksAtThePeakSpeedAndIsCutAtTheRedLine) {
    const vehicle::TorqueCurve curve(1000.0f, 4000.0f, 7000.0f);
    EXPECT_FLOAT_EQ(curve.share(4000.0f), 1.0f);
    EXPECT_LT(curve.share(1000.0f), 1.0f);
    EXPECT_LT(curve.share(6500.0f), 1.0f);
    EXPECT_GT(curve.share(6500.0f), 0.0f);
    EXPECT_EQ(curve.share(7000.0f), 0.0f);
}

}  // namespace
}  // namespace vehicletest
