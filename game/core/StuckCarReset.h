#pragma once
// Getting unstuck: once the player's car has stood still for a moment (below
// stillSpeed m/s for stillSeconds of game time), the reset control (the input
// button resetInputName, bound to keyboard R and the controller's Back, or
// the on-screen button that calls ResetCar) puts it back on the road at its
// last good pose, facing the way it was driving, at rest.
//
// A good pose is one where the car drove upright with every wheel on the
// ground, faster than stillSpeed. One is sampled every sampleSeconds and the
// reset goes to the older of the last two samples, so the car comes back a
// little before the place it got stuck rather than at the kerb it hit.
// Without any good pose yet (stuck right at the start) there is nothing to
// go back to and the reset does nothing; the out-of-bounds volume still
// brings a car that left the track to the spawn point.
//
// The car is the race manager's player car; the component does nothing in
// scenes without one.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

#include <array>
#include <optional>
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
namespace vehicle {
class VehicleController;
}  // namespace vehicle

class StuckCarReset : public engine::Component {
public:
    float stillSpeed = 1.0f;       // m/s; slower than this the car stands still
    float stillSeconds = 1.5f;     // standing still this long allows a reset
    float sampleSeconds = 1.0f;    // game seconds between two good-pose samples
    float liftMetres = 0.3f;       // the car is put down this far above the pose, so no wheel starts in the road
    std::string resetInputName = "ResetCar";
    engine::ObjectRef resetButton;  // the on-screen button, shown only while a reset is allowed

    struct Pose {
        engine::Vec3 position;
        float headingDegrees = 0.0f;  // yaw about world up; 0 faces +z
    };

    // The reset control: does nothing unless canReset().
    void ResetCar();
    bool canReset() const;
    // The pose a reset would use now; empty before the first good sample.
    std::optional<Pose> resetPose() const;

    void onPhysicsStep() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<StuckCarReset>& type);

private:
    static vehicle::VehicleController* playerCar();
    bool drivingWell(const vehicle::VehicleController& car) const;
    void sample(const vehicle::VehicleController& car);

    // [0] the older sample, [1] the newer one.
    std::array<std::optional<Pose>, 2> samples_;
    float sinceSample_ = 0.0f;  // game seconds since the newer sample
    float stillFor_ = 0.0f;     // game seconds below stillSpeed
};
