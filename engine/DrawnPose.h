#pragma once
// Where an object is drawn. Physics steps at a fixed 50 Hz while frames come
// at the display's rate, so drawing each body at its last step's pose would
// judder (two steps in one frame, none in the next). A simulated body is
// drawn between its poses at the start and at the end of the last step,
// blended by Time::interpolationAlpha() (the accumulator's remainder over the
// fixed step, in [0, 1)): motion is drawn up to one step late, but evenly.
// Everything below such a body (wheels, lights, the shadow) is drawn with it,
// its local placement unchanged, so a drawn frame is one consistent picture.
//
// Who reads what:
//   - Transforms keep the physics pose. Game logic, physics queries, triggers
//     and scenario checks never see the blend.
//   - Drawing (mesh renderers, lights, cameras) and what must agree with it
//     (a camera rig following a car) read drawnPose()/drawnLocalToWorld().
//
// Snap: a body whose object was placed by game code since the last step (a
// reset, a spawn, a crash reset) is drawn exactly where it was placed, and its
// next step blends from there. A kinematic body moved by frame code is drawn
// where it is put; one moved by physics-step hooks (a replay) is blended from
// step to step like a simulated one. With time scale 0 no step runs and the
// remainder stands still, so drawn poses freeze.

#include "engine/Math.h"

namespace engine {

class Transform;

// A world placement without scale.
struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The physics world keeps these for every body it simulates and lends them to
// the body object's transform (Transform::stepPoses()).
struct StepPoses {
    Pose start;  // world pose when the last step began
    Pose end;    // world pose the last step left in the transform
};

// The world pose to draw the object at.
Pose drawnPose(const Transform& transform);
// The object's local-to-world matrix as drawn (scale included).
Mat4 drawnLocalToWorld(const Transform& transform);

}  // namespace engine
