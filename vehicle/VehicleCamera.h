#pragma once
// The camera rig that follows a car: it places its own object (the one that
// carries the engine's camera) behind, on or above the followed car after
// every frame's updates. Transform maths only; drawing belongs to the camera
// component on the same object. It follows the car's drawn pose
// (engine/DrawnPose.h), not its physics pose, so the car keeps still in the
// picture while physics steps and frames beat against each other.
//
// Followed car: the explicit target when one is set, otherwise the scene
// manager's active player vehicle. While the rig's object has a parent (the
// intro flight hangs it under a moving object) the parent carries it and the
// rig leaves its placement alone; once detached it eases back onto the car.
//
// Views: Chase (behind and above, eased), Bumper (fixed to the car's nose)
// and Top (high above, eased). The view button cycles them; with
// autoChangeCamera on, the next view comes every autoChangeTime seconds of
// game time (so never while the game is paused).
//
// The eased views never sit inside a wall or behind a barrier: a ray from the
// point the camera looks at out to the rig's spot finds the first collider
// (the followed car's own body does not count, nor triggers) and the rig is
// pulled in along it to wallClearance short of that hit. Without a physics
// world nothing is in the way.
//
// A cut to an outside view (cutToOutsideView, which a replay starts with)
// picks the first eased view, Chase then Top, whose pulled-in spot lies
// outside the followed car's own body: its solid box colliders widened by
// bodyClearance, the camera's near clip, so no panel of the car slices the
// picture. A car backed against a wall gets the Top view.

#include "engine/Component.h"
#include "engine/DrawnPose.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

#include <cstdint>
#include <string>

namespace engine {
class PhysicsWorld;
class RigidBody;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {

enum class CameraView { Chase = 0, Bumper = 1, Top = 2 };
inline constexpr int kCameraViewCount = 3;

class VehicleCamera : public engine::Component {
public:
    engine::ObjectRef target;     // empty: follow the active player vehicle
    CameraView view = CameraView::Chase;

    float chaseDistance = 6.0f;   // metres behind the car, measured on the ground plane
    float chaseHeight = 2.2f;     // metres above the car's origin
    float lookHeight = 1.0f;      // the eased views look at this point above the car's origin
    engine::Vec3 bumperOffset{0.0f, 0.8f, 2.1f};  // car-local, metres
    float topHeight = 14.0f;
    float topDistance = 4.0f;     // metres behind the car in the top view
    float wallClearance = 0.3f;   // metres kept between the rig and a collider in the way
    float bodyClearance = 0.3f;   // metres an outside view keeps off the followed car's body
    engine::LayerMask obstacleLayers = engine::LayerMask::everything();

    // Exponential easing rates, 1/s: each second the remaining gap shrinks to
    // exp(-rate) of itself, whatever the frame length.
    float followSharpness = 6.0f;
    float rotationSharpness = 8.0f;

    bool autoChangeCamera = false;
    float autoChangeTime = 10.0f;  // seconds of game time per view; at most one change per frame

    std::string changeViewButton = "ChangeCamera";

    // Follows this object from the next frame on, jumping straight to it
    // rather than easing across the scene. Null: the active player vehicle.
    void setTarget(engine::SceneObject* newTarget);
    // The object followed now: the target, else the active player vehicle.
    engine::SceneObject* followed() const;

    void setView(CameraView newView);
    void nextView();
    // The rig's placement for a view of a car at this pose, before easing.
    engine::Vec3 viewPosition(const engine::Pose& car, CameraView which) const;
    engine::Quat viewRotation(const engine::Pose& car, engine::Vec3 cameraPosition, CameraView which) const;
    // cameraPosition pulled in towards the car's look point so that no
    // collider lies between them; unchanged when the way is clear.
    engine::Vec3 clearOfObstacles(const engine::SceneObject& car, const engine::Pose& pose,
                                  engine::Vec3 cameraPosition) const;
    // Whether a point lies within bodyClearance of the car's solid box
    // colliders, the car drawn at pose.
    bool insideBody(const engine::SceneObject& car, const engine::Pose& pose, engine::Vec3 point) const;
    // Chase or Top, whichever comes first with its pulled-in spot outside the
    // car's body; when neither is, the one whose spot ends farther from the body.
    CameraView outsideView(const engine::SceneObject& car, const engine::Pose& pose) const;
    // The next placement cuts, without easing, to outsideView() of the car
    // followed then.
    void cutToOutsideView();

    void onLateFrame() override;

    static void describe(engine::TypeBuilder<VehicleCamera>& type);

private:
    void advanceAutoChange(float gameSeconds);
    void follow(const engine::SceneObject& car, float seconds, bool jump);

    // The engine's physics world, null until one is installed.
    engine::PhysicsWorld* physicsWorld() const;
    // The car's own rigid body, looked up again only when the engine's
    // structure version moves or another car is asked about.
    const engine::RigidBody* bodyOf(const engine::SceneObject& car) const;

    mutable engine::PhysicsWorld* world_ = nullptr;
    mutable engine::ObjectRef bodyCar_;
    mutable const engine::RigidBody* body_ = nullptr;
    mutable std::uint64_t bodyVersion_ = ~std::uint64_t{0};

    float sinceViewChange_ = 0.0f;  // game seconds
    engine::ObjectRef lastFollowed_;
    bool jumpNext_ = false;  // setTarget asked for a jump
    bool cutOutsideNext_ = false;
    bool wasParented_ = false;
};

}  // namespace vehicle
