#pragma once
// Bullet's discrete dynamics world without the work our bodies never need.
//
// Before its collision pass Bullet predicts every awake body's motion over
// the step once more, only to sweep the bodies that asked for continuous
// collision (a motion threshold) and make contacts ahead of time for them.
// None of ours ask for it, so that prediction, one quaternion integration
// per body per step, is thrown away. Here the pass is skipped while no body
// in the world has a threshold: what it leaves behind is the same, every
// body's hit fraction back at 1 and no contacts made ahead. A body with a
// threshold gets Bullet's own pass for the whole world.
//
// Bullet also predicts the motion of bodies that sleep, each step, into a
// transform only continuous collision and motion states read (we use
// neither); a sleeping body's velocities are zero, so its damping changes
// nothing either. Those bodies are skipped, so props lying still in a scene
// cost nothing here; a body woken during a step is integrated from its own
// transform as before.

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine::physics_detail {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace engine::physics_detail
