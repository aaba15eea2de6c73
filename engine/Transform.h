#pragma once
// The placement of a scene object: local position, rotation and scale relative
// to the parent, and the parent/children links (children in order). World
// values are composed from the parent chain when first read after a change
// and kept until a local value or parent along the chain is set again (the
// same arithmetic either way, so a kept value equals a fresh one bit for
// bit). Coordinates: +x right,
// +y up, +z forward; metres; Euler angles in degrees (see Math.h).

#include "engine/Math.h"
#include "engine/TransformWatcher.h"

#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
struct StepPoses;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalPosition(Vec3 position) {
        localPosition_ = position;
        placementChanged();
    }
    void setLocalRotation(Quat rotation) {
        localRotation_ = glm::normalize(rotation);
        placementChanged();
    }
    void setLocalEulerAngles(Vec3 degrees) {
        localRotation_ = fromEuler(degrees);
        placementChanged();
    }
    // Both at once: the kept world values are dropped and the watchers told once.
    void setLocalPositionAndRotation(Vec3 position, Quat rotation) {
        localPosition_ = position;
        localRotation_ = glm::normalize(rotation);
        placementChanged();
    }
    void setLocalScale(Vec3 scale) {
        localScale_ = scale;
        placementChanged();
    }

    // Inline: the most read values, kept (see above) for a parented transform.
    Vec3 position() const { return parent_ ? worldPosition() : localPosition_; }
    Quat rotation() const { return parent_ ? worldRotation() : localRotation_; }
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    Vec3 lossyScale() const;
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);
    void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    void setPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

    void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }
    void rotate(Vec3 localEulerDegrees) { setLocalRotation(localRotation_ * fromEuler(localEulerDegrees)); }
    void lookAt(Vec3 worldTarget, Vec3 worldUp = {0, 1, 0});

    // Hierarchy. With keepWorldPlacement the object stays where it is in the
    // world and its local values are recomputed; without, the local values are
    // kept and the world placement follows the new parent. A parent that is
    // the object itself or one of its descendants is refused (log line).
    SceneObject* parent() const { return parent_; }
    void setParent(SceneObject* newParent, bool keepWorldPlacement = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    SceneObject* root() const;
    bool isChildOf(const SceneObject& ancestor) const;
    // A descendant by a "Child/Grandchild" path of names (inactive ones too).
    SceneObject* find(std::string_view path) const;

    // The last physics step's poses of the body simulated on this object,
    // lent by the physics world while it simulates the body; null otherwise.
    // Drawing blends them (DrawnPose.h); the placement above is unaffected.
    const StepPoses* stepPoses() const { return stepPoses_; }
    void setStepPoses(const StepPoses* poses) { stepPoses_ = poses; }

    // Watchers of this object's placement and layer (TransformWatcher.h). A
    // watcher is in at most one list; unwatch before it goes.
    void watch(TransformWatcher& watcher);
    void unwatch(TransformWatcher& watcher);
    // Tells this object's own watchers (its layer changed).
    void tellOwnWatchers() const;

private:
    friend class Engine;
    friend class SceneObject;

    // Every set of a local value or parent drops the kept world values of the
    // subtree and tells the watchers in it.
    void placementChanged() const {
        forgetWorldPose();
        if (watchedInSubtree_ != 0) tellSubtree();
    }
    void tellSubtree() const;
    // Invariant, for each kept value: where it is stale it is stale in the
    // whole subtree (a value is only composed after the parent's), so a
    // transform with all four stale stops the walk.
    void forgetWorldPose() const;
    // Each composes its value from the parent's if it is stale; they are
    // kept apart so that reading a rotation multiplies no matrices, and
    // reading a position composes no matrix of this transform's own.
    const Mat4& worldMatrix() const;
    const Vec3& worldPosition() const {
        if (positionStale_) composeWorldPosition();
        return worldPosition_;
    }
    const Quat& worldRotation() const {
        if (rotationStale_) composeWorldRotation();
        return worldRotation_;
    }
    void composeWorldPosition() const;
    void composeWorldRotation() const;
    const Vec3& worldScale() const;
    // Adds delta to the watched count of this transform and its ancestors.
    void countWatched(int delta);

    SceneObject& owner_;
    SceneObject* parent_ = nullptr;
    const StepPoses* stepPoses_ = nullptr;
    std::vector<SceneObject*> children_;
    TransformWatcher* watchers_ = nullptr;  // this object's own, linked through nextWatcher_
    int watchedInSubtree_ = 0;              // watchers on this object and its descendants
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};

    // World values kept from the last read (see forgetWorldPose).
    mutable Mat4 worldMatrix_{1.0f};
    mutable Mat4 inverseWorldMatrix_{1.0f};  // of worldMatrix_, made when first asked for
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 worldScale_{1.0f};
    mutable Vec3 worldPosition_{0.0f};  // the parent's matrix applied to the local position
    mutable bool matrixStale_ = true;
    mutable bool positionStale_ = true;
    mutable bool rotationStale_ = true;
    mutable bool scaleStale_ = true;
    mutable bool inverseStale_ = true;
};

}  // namespace engine
