// Two drives on the test track, played from fixed input, against the poses the
// same drives took when the golden file was written: the drift autopilot's
// slides over the ground mesh's seams, and a scripted run over the ramp and
// into a circle past the crate. A change to the physics that should leave
// the results as they were (a cheaper ray walk, cached trigonometry) keeps
// every sampled pose within 1 mm and 0.05 degrees of the file.
//
// Writing the file again (only after a change meant to alter the driving):
//   SIDEWAYS_WRITE_RECORDED_DRIVE=1 build/tests/vehicle_tests --gtest_filter='RecordedDrive*'

#include "car/TrackFixture.h"

#include "vehicle/DriftAutopilot.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vehicletest {
namespace {

constexpr int kSteps = 30 * 50;     // 30 s of physics steps
constexpr int kSampleEvery = 5;     // steps between samples
constexpr float kPositionTolerance = 0.001f;                 // m
constexpr float kAngleTolerance = 0.05f * engine::kDegToRad;  // rad
const std::string kGoldenPath = std::string(SIDEWAYS_SOURCE_DIR) + "/tests/vehicle/car/RecordedDrive.poses";

struct Sample {
    int car = 0;
    int step = 0;
    engine::Vec3 position{0.0f};
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The scripted run: full throttle over the ramp, then a held circle, then
// braking to a stop.
vehicle::VehicleInput scriptedInput(int step) {
    if (step < 150) return {.throttle = 1.0f};
    if (step < 1200) return {.throttle = 0.6f, .steer = 0.5f};
    return {.brake = 1.0f, .steer = 0.5f};
}

std::vector<Sample> drive() {
    TestTrack track;
    vehicle::VehicleController& drifter = track.spawn("DriftCarChassis");
    drifter.object().addComponent<vehicle::DriftAutopilot>();
    vehicle::VehicleController& scripted = track.spawn("DriftCarChassis", {-150.0f, 0.0f, -30.0f}, 90.0f);
    const vehicle::VehicleController* cars[] = {&drifter, &scripted};

    std::vector<Sample> samples;
    for (int step = 0; step <= kSteps; ++step) {
        if (step % kSampleEvery == 0)
            for (int car = 0; car < 2; ++car)
                samples.push_back({car, step, cars[car]->transform().position(), cars[car]->transform().rotation()});
        scripted.input = scriptedInput(step);
        track.step();
    }
    return samples;
}

std::vector<Sample> readGolden(std::istream& in) {
    std::vector<Sample> samples;
    Sample s;
    while (in >> s.car >> s.step >> s.position.x >> s.position.y >> s.position.z >> s.rotation.w >> s.rotation.x >>
           s.rotation.y >> s.rotation.z)
        samples.push_back(s);
    return samples;
}

void writeGolden(const std::vector<Sample>& samples) {
    std::ofstream out(kGoldenPath);
    out.precision(9);
    for (const Sample& s : samples)
        out << s.car << ' ' << s.step << ' ' << s.position.x << ' ' << s.position.y << ' ' << s.position.z << ' '
            << s.rotation.w << ' ' << s.rotation.x << ' ' << s.rotation.y << ' ' << s.rotation.z << '\n';
}

// The rotation angle from b to a, in radians; atan2 stays exact for tiny
// angles, where acos of a dot product near 1 loses them to rounding.
float angleBetween(engine::Quat a, engine::Quat b) {
    const engine::Quat d = a * glm::conjugate(b);
    return 2.0f * std::atan2(glm::length(engine::Vec3(d.x, d.y, d.z)), std::abs(d.w));
}

TEST(RecordedDriveTest, PosesMatchTheGoldenDrive) {
    const std::vector<Sample> now = drive();
    if (std::getenv("SIDEWAYS_WRITE_RECORDED_DRIVE") != nullptr) {
        writeGolden(now);
        GTEST_SKIP() << "wrote " << kGoldenPath;
    }
    std::ifstream in(kGoldenPath);
    ASSERT_TRUE(in) << "cannot read " << kGoldenPath;
    const std::vector<Sample> golden = readGolden(in);
    ASSERT_EQ(golden.size(), now.size()) << kGoldenPath << " does not hold this drive";

    for (std::size_t i = 0; i < now.size(); ++i) {
        const Sample& want = golden[i];
        const Sample& got = now[i];
        ASSERT_EQ(got.car, want.car);
        ASSERT_EQ(got.step, want.step);
        // The first difference is the one worth reading: later ones follow from it.
        ASSERT_LE(engine::distance(got.position, want.position), kPositionTolerance)
            << "car " << got.car << " at step " << got.step;
        ASSERT_LE(angleBetween(got.rotation, want.rotation), kAngleTolerance)
            << "car " << got.car << " at step " << got.step;
    }
    // The drives went somewhere: a file of cars standing still would prove nothing.
    EXPECT_GT(engine::distance(golden.front().position, golden[golden.size() - 2].position), 10.0f);
    EXPECT_GT(engine::distance(golden[1].position, golden.back().position), 10.0f);
}

}  // namespace
}  // namespace vehicletest
