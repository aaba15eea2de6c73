#pragma once
// The race recorder and its replay. Recording samples the car's pose and
// velocities once per physics step into a buffer allocated up front (nothing
// is allocated while recording); replay puts the car through the same poses,
// one per physics step, so it ends exactly where the recorded drive ended.
//
// Timeline: sample i is the car's state after i physics steps of the
// recording. Each step hook records the state the previous step left; the
// stopping call adds the state the last step left. Replay places the car at
// sample 0 at once and moves it to sample i during its i-th step, holding its
// body kinematic meanwhile; afterwards the body is dynamic again and carries
// on with the last sample's velocities.
//
// Start and stop each do nothing when the recorder is already in that state;
// the toggles start what is stopped and stop what runs. Starting a replay
// stops a recording that is still running; starting a recording stops a replay.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

#include <cstddef>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {

class Recorder : public engine::Component {
public:
    struct Step {
        engine::Vec3 position{0.0f};
        engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        engine::Vec3 velocity{0.0f};         // m/s, world
        engine::Vec3 angularVelocity{0.0f};  // rad/s, world
    };

    engine::ObjectRef car;        // empty: the active player vehicle when recording starts
    float maximumSeconds = 900.0f;  // of game time, 0..3600; a longer recording stops with a warning

    // A new recording of `car` (or the active player vehicle), replacing the
    // last one; nothing while a recording runs.
    void startRecording();
    // Ends the recording with the state the last step left.
    void stopRecording();
    void startReplay();
    void stopReplay();
    void toggleRecording();
    void toggleReplay();
    bool isRecording() const { return recording_; }
    bool isReplaying() const { return replaying_; }

    // The recorded samples (one more than the physics steps recorded).
    const std::vector<Step>& steps() const { return steps_; }
    std::size_t capacity() const { return steps_.capacity(); }
    // The object recorded last, or null.
    engine::SceneObject* recordedCar() const { return recordedCar_.get(); }

    void onCreate() override;
    void onPhysicsStep() override;

    static void describe(engine::TypeBuilder<Recorder>& type);

private:
    void sample(const engine::SceneObject& target);
    void place(engine::SceneObject& target, const Step& step);
    // Gives the body back to the simulation, moving as the last sample did.
    void releaseBody();

    std::vector<Step> steps_;
    engine::ObjectRef recordedCar_;
    std::size_t nextReplayStep_ = 0;
    bool recording_ = false;
    bool replaying_ = false;
    bool bodyWasKinematic_ = false;  // the recorded car's body before the replay held it
};

}  // namespace vehicle
