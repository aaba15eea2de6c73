// The car templates' lamps: the headlamps follow the low-beam flag (the spot
// lights and the glow of the body's head-lamp slot); the tail lamps glow
// bright while the driver brakes and dim otherwise.

#include "car/TrackFixture.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle/CarLamps.h"

#include <functional>

namespace vehicletest {
namespace {

// Spawns car templates on the fixture's track, sets a flag or an input, steps frames and reads the
// result back from the spot lights and from the emission of the body's materials. The slots to
// read come from each car's own CarLamps component, so the tests do not depend on a fixed material
// order. The tail-lamp test runs a table in which each case has an optional preparation, an input
// to hold and the expected brightness. Every case gets a newly spawned car.
class CarLampsTest : public TrackFixture {
protected:
    // The car must carry a MeshRenderer on its own object, since the pointer is used directly.
    static engine::Color slotGlow(const vehicle::VehicleController& car, int slot) {
        const auto* body = car.object().getComponent<engine::MeshRenderer>();
        return body->materials.at(static_cast<std::size_t>(slot)).emission;
    }
    // Compares the whole colour with brakeLampGlow instead of using a threshold, so a dim glow
    // counts as not bright.
    static bool brakeLampsBright(const vehicle::VehicleController& car) {
        const auto* lamps = car.object().getComponent<vehicle::CarLamps>();
        return slotGlow(car, lamps->tailLampSlot) == lamps->brakeLampGlow;
    }
};

constexpr const char* kCarTemplates[] = {"DriftCarChassis", "GripCarChassis", "PoliceCarChassis", "HatchbackChassis"};

TEST_F(CarLampsTest, HeadlampsFollowTheLowBeamFlagOnEveryCarTemplate) {
    for (const char* name : kCarTemplates) {
        vehicle::VehicleController& car = spawn(name);
        const auto* lamps = car.object().getComponent<vehicle::CarLamps>();
        ASSERT_NE(lamps, nullptr) << name;
        ASSERT_NE(car.object().getComponent<engine::MeshRenderer>(), nullptr) << name;
        std::vector<engine::Light*> spots;
        for (engine::Light* light : car.object().getComponentsInChildren<engine::Light>(true))
            if (light->type == engine::LightType::Spot) spots.push_back(light);
        ASSERT_EQ(spots.size(), 2u) << name;

        // Starting with off sets a known state whatever the template's own default is; the second
        // off shows that the lamps also go out again after being lit.
        for (const bool on : {false, true, false}) {
            car.lowBeamHeadlightsOn = on;
            frames(1);
            for (const engine::Light* spot : spots) EXPECT_EQ(spot->enabled(), on) << name;
            EXPECT_EQ(slotGlow(car, lamps->headLampSlot).r > 0.5f, on) << name;
        }
        engine.destroy(car.object());
        frames(1);
    }
}

// Each case brings the car into a state (driving it as a player would), then
// holds one input for a few steps and looks at the tail lamps.
struct BrakeLampCase {
    const char* name;
    // Null when the case needs no preparation; the test then holds the input on the car as
    // spawned.
    std::function<void(TestTrack&, vehicle::VehicleController&)> before;
    vehicle::VehicleInput held;
    bool bright;
};

void rollAt30(TestTrack& track, vehicle::VehicleController& car) { track.driveUntilSpeed(car, 30.0f); }

void reverseAt10(TestTrack& track, vehicle::VehicleController& car) {
    // Stop, release the brake, press it afresh: reverse, where the brake pedal drives.
    track.driveUntil(car, 10.0f, [] { return vehicle::VehicleInput{.brake = 1.0f}; },
                     [&] { return car.speed() < 0.5f; });
    car.input = {};
    track.frames(3);
    // Forward speed is negative when the car moves backwards. It is converted from metres per
    // second, so the drive ends at about -2.8 m/s, which is -10 km/h.
    track.driveUntil(car, 10.0f, [] { return vehicle::VehicleInput{.brake = 1.0f}; },
                     [&] { return car.forwardSpeed() * engine::kKmhPerMetrePerSecond < -10.0f; });
}

void noLongerControlled(TestTrack&, vehicle::VehicleController& car) { car.setCanControl(false); }

// Going backwards swaps the pedals: the brake pedal drives, so the lamps stay dim, and the
// throttle slows the car, so they glow. The last case holds full brake on a car without control
// and still expects dim lamps.
const BrakeLampCase kBrakeLampCases[] = {
    {"standing, no pedal", nullptr, {}, false},
    {"rolling, throttle", rollAt30, {.throttle = 1.0f}, false},
    {"rolling, coasting", rollAt30, {}, false},
    {"rolling, brake pedal", rollAt30, {.brake = 1.0f}, true},
    {"rolling, light brake", rollAt30, {.brake = 0.2f}, true},
    {"rolling, handbrake", rollAt30, {.handbrake = 1.0f}, true},
    {"standing, handbrake", nullptr, {.handbrake = 1.0f}, true},
    {"reversing, brake pedal drives", reverseAt10, {.brake = 1.0f}, false},
    {"reversing, throttle brakes", reverseAt10, {.throttle = 1.0f}, true},
    {"not controllable, holding itself", noLongerControlled, {.brake = 1.0f}, false},
};

TEST_F(CarLampsTest, TailLampsAreBrightWhileTheDriverBrakes) {
    for (const BrakeLampCase& c : kBrakeLampCases) {
        vehicle::VehicleController& car = spawn("DriftCarChassis");
        frames(2);
        // Checked before the preparation, so a bright result further down must come from the case
        // itself.
        EXPECT_FALSE(brakeLampsBright(car)) << c.name << ": before";
        if (c.before) c.before(*this, car);
        car.input = c.held;
        frames(3);
        // The controller's braking state and the glow are checked separately, which shows whether
        // a failure lies in the braking decision or in the lamps that follow it.
        EXPECT_EQ(car.braking(), c.bright) << c.name;
        EXPECT_EQ(brakeLampsBright(car), c.bright) << c.name;
        car.input = {};
        frames(2);
        EXPECT_FALSE(brakeLampsBright(car)) << c.name << ": off the brakes";
        engine.destroy(car.object());
        frames(1);
    }
}

}  // namespace
}  // namespace vehicletest
