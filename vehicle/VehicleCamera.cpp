#include "vehicle/VehicleCamera.h"

#include "engine/DrawnPose.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/VehicleSceneManager.h"

#include <algorithm>
#include <cmath>

namespace vehicle {
namespace {

// The car's heading flattened onto the ground, so a car on a slope or rolling
// over does not swing the chase view around; straight ahead when the car
// points straight up or down.
engine::Vec3 groundHeading(const engine::Pose& car) {
    const engine::Vec3 flat = engine::normalized(engine::projectOnPlane(engine::forward(car.rotation), engine::up()));
    return flat == engine::Vec3(0.0f) ? engine::forward() : flat;
}

// Hits on the followed car's own body are stepped past; a ray rarely crosses
// more than a couple of its colliders, so a few casts find what lies beyond.
constexpr int kMaxCastsPastTheCar = 4;
// Metres a re-cast starts beyond the car's own surface it hit.
constexpr float kRecastStep = 0.01f;

// The share of the gap an exponential ease closes in this many seconds.
float easeFraction(float sharpness, float seconds) { return 1.0f - std::exp(-sharpness * seconds); }

}  // namespace

void VehicleCamera::setTarget(engine::SceneObject* newTarget) {
    target = newTarget;
    jumpNext_ = true;
}

engine::SceneObject* VehicleCamera::followed() const {
    if (engine::SceneObject* explicitTarget = target.get()) return explicitTarget;
    return VehicleSceneManager::instance(engine()).activePlayerObject();
}

void VehicleCamera::setView(CameraView newView) {
    view = newView;
    sinceViewChange_ = 0.0f;
}

void VehicleCamera::nextView() { setView(static_cast<CameraView>((static_cast<int>(view) + 1) % kCameraViewCount)); }

engine::Vec3 VehicleCamera::viewPosition(const engine::Pose& car, CameraView which) const {
    const engine::Vec3 origin = car.position;
    switch (which) {
        case CameraView::Bumper: return origin + car.rotation * bumperOffset;
        case CameraView::Top: return origin - groundHeading(car) * topDistance + engine::up() * topHeight;
        case CameraView::Chase: break;
    }
    return origin - groundHeading(car) * chaseDistance + engine::up() * chaseHeight;
}

engine::Quat VehicleCamera::viewRotation(const engine::Pose& car, engine::Vec3 cameraPosition,
                                         CameraView which) const {
    if (which == CameraView::Bumper) return car.rotation;
    const engine::Vec3 lookAt = car.position + engine::up() * lookHeight;
    const engine::Vec3 direction = lookAt - cameraPosition;
    // Straight down onto the car: keep the car's heading as the picture's up.
    if (engine::sqrMagnitude(engine::projectOnPlane(direction, engine::up())) < 1e-6f)
        return engine::lookRotation(direction, groundHeading(car));
    return engine::lookRotation(direction);
}

void VehicleCamera::onLateFrame() {
    if (transform().parent() != nullptr) {
        wasParented_ = true;
        return;
    }
    const engine::SceneObject* car = followed();
    if (car == nullptr) return;

    if (engine().input().buttonDown(changeViewButton)) nextView();
    const float seconds = engine().time().deltaTime();
    if (autoChangeCamera) advanceAutoChange(seconds);

    // A new car is jumped to, except straight after the intro flight, which
    // is meant to glide onto the car it ends at.
    const bool newCar = lastFollowed_.get() != car;
    const bool jump = jumpNext_ || (newCar && !wasParented_);
    jumpNext_ = false;
    wasParented_ = false;
    lastFollowed_ = car;
    follow(*car, seconds, jump);
}

void VehicleCamera::advanceAutoChange(float gameSeconds) {
    sinceViewChange_ += gameSeconds;
    if (gameSeconds > 0.0f && sinceViewChange_ >= autoChangeTime) nextView();
}

engine::Vec3 VehicleCamera::clearOfObstacles(const engine::SceneObject& car, const engine::Pose& pose,
                                             engine::Vec3 cameraPosition) const {
    engine::PhysicsWorld* world = physicsWorld();
    if (world == nullptr) return cameraPosition;
    const engine::Vec3 lookAt = pose.position + engine::up() * lookHeight;
    const engine::Vec3 offset = cameraPosition - lookAt;
    const float reach = engine::magnitude(offset);
    if (reach < 1e-4f) return cameraPosition;
    const engine::Vec3 direction = offset / reach;
    const engine::RigidBody* ownBody = bodyOf(car);

    // The ray reaches wallClearance past the rig, so a rig already closer
    // than that to a wall (eased in from a pulled-in spot) is kept off it too.
    const float castLength = reach + wallClearance;
    float travelled = 0.0f;
    for (int cast = 0; cast < kMaxCastsPastTheCar && travelled < castLength; ++cast) {
        engine::RaycastHit hit;
        if (!world->raycast(lookAt + direction * travelled, direction, castLength - travelled, hit, obstacleLayers))
            return cameraPosition;
        if (ownBody == nullptr || hit.rigidBody != ownBody) {
            const float free = std::clamp(travelled + hit.distance - wallClearance, 0.0f, reach);
            return lookAt + direction * free;
        }
        travelled += hit.distance + kRecastStep;
    }
    return cameraPosition;
}

engine::PhysicsWorld* VehicleCamera::physicsWorld() const {
    // An engine keeps its systems for its whole life: once found, the world stays.
    if (world_ == nullptr) world_ = engine().find<engine::PhysicsWorld>();
    return world_;
}

const engine::RigidBody* VehicleCamera::bodyOf(const engine::SceneObject& car) const {
    const std::uint64_t version = engine().structureVersion();
    if (bodyVersion_ != version || bodyCar_.get() != &car) {
        body_ = car.getComponent<engine::RigidBody>();
        bodyCar_ = &car;
        bodyVersion_ = version;
    }
    return body_;
}

bool VehicleCamera::insideBody(const engine::SceneObject& car, const engine::Pose& pose, engine::Vec3 point) const {
    // Into the car's physics frame, where its colliders' transforms are.
    const engine::Transform& body = car.transform();
    const engine::Vec3 inCar = glm::inverse(pose.rotation) * (point - pose.position);
    const engine::Vec3 atPhysicsPose = body.position() + body.rotation() * inCar;
    for (const engine::BoxCollider* box : car.getComponentsInChildren<engine::BoxCollider>()) {
        if (box->isTrigger) continue;
        const engine::Vec3 local = box->transform().inverseTransformPoint(atPhysicsPose) - box->center;
        // The clearance is metres; the box's own units are scaled.
        const engine::Vec3 scale = glm::max(glm::abs(box->transform().lossyScale()), engine::Vec3(1e-6f));
        const engine::Vec3 reach = glm::abs(box->size) * 0.5f + bodyClearance / scale;
        if (glm::all(glm::lessThanEqual(glm::abs(local), reach))) return true;
    }
    return false;
}

CameraView VehicleCamera::outsideView(const engine::SceneObject& car, const engine::Pose& pose) const {
    const engine::Vec3 lookAt = pose.position + engine::up() * lookHeight;
    CameraView farthest = CameraView::Chase;
    float farthestReach = -1.0f;
    for (const CameraView candidate : {CameraView::Chase, CameraView::Top}) {
        const engine::Vec3 spot = clearOfObstacles(car, pose, viewPosition(pose, candidate));
        if (!insideBody(car, pose, spot)) return candidate;
        if (const float reach = engine::distance(spot, lookAt); reach > farthestReach) {
            farthest = candidate;
            farthestReach = reach;
        }
    }
    return farthest;
}

void VehicleCamera::cutToOutsideView() { cutOutsideNext_ = true; }

void VehicleCamera::follow(const engine::SceneObject& car, float seconds, bool jump) {
    if (cutOutsideNext_) {
        // Cut to where the car is, not where it is drawn: a car just put
        // back to the start of a recording can be drawn, for the frame of
        // the move, part way along the jump.
        cutOutsideNext_ = false;
        const engine::Pose placed{car.transform().position(), car.transform().rotation()};
        setView(outsideView(car, placed));
        const engine::Vec3 position = clearOfObstacles(car, placed, viewPosition(placed, view));
        transform().setPositionAndRotation(position, viewRotation(placed, position, view));
        return;
    }
    const engine::Pose pose = engine::drawnPose(car.transform());
    const engine::Vec3 wantedPosition = viewPosition(pose, view);
    if (view == CameraView::Bumper) {
        transform().setPositionAndRotation(wantedPosition, viewRotation(pose, wantedPosition, view));
        return;
    }
    if (jump) {
        const engine::Vec3 position = clearOfObstacles(car, pose, wantedPosition);
        transform().setPositionAndRotation(position, viewRotation(pose, position, view));
        return;
    }
    const engine::Vec3 position = clearOfObstacles(
        car, pose, engine::lerp(transform().position(), wantedPosition, easeFraction(followSharpness, seconds)));
    const engine::Quat rotation = engine::slerp(transform().rotation(), viewRotation(pose, position, view),
                                                easeFraction(rotationSharpness, seconds));
    transform().setPositionAndRotation(position, rotation);
}

void VehicleCamera::describe(engine::TypeBuilder<VehicleCamera>& type) {
    type.field("target", &VehicleCamera::target)
        .field("view", &VehicleCamera::view)
        .field("chaseDistance", &VehicleCamera::chaseDistance)
        .field("chaseHeight", &VehicleCamera::chaseHeight)
        .field("lookHeight", &VehicleCamera::lookHeight)
        .field("bumperOffset", &VehicleCamera::bumperOffset)
        .field("topHeight", &VehicleCamera::topHeight)
        .field("topDistance", &VehicleCamera::topDistance)
        .field("wallClearance", &VehicleCamera::wallClearance)
        .field("bodyClearance", &VehicleCamera::bodyClearance)
        .field("obstacleLayers", &VehicleCamera::obstacleLayers)
        .field("followSharpness", &VehicleCamera::followSharpness)
        .field("rotationSharpness", &VehicleCamera::rotationSharpness)
        .field("autoChangeCamera", &VehicleCamera::autoChangeCamera)
        .field("autoChangeTime", &VehicleCamera::autoChangeTime)
        .field("changeViewButton", &VehicleCamera::changeViewButton);
}

}  // namespace vehicle
