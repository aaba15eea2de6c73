/*
 * Composes world placement lazily down the parent chain and turns world-space requests back into
 * local values. The setters store only local values, then placementChanged() marks the subtree
 * stale and tells its watchers; the next read climbs to the parent and recomposes what it needs.
 * World setters first go through the parent's inverse, so a later read gives the requested
 * placement back. Hierarchy edits go through the engine or notify it.
 */
#include "engine/Transform.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Transform::forgetWorldPose() const {
    if (matrixStale_ && rotationStale_ && scaleStale_ && positionStale_) return;
    // inverseStale_ is left out on purpose: worldMatrix() raises it whenever it recomposes, and
    // the inverse is read only after that call.
    matrixStale_ = rotationStale_ = scaleStale_ = positionStale_ = true;
    for (const SceneObject* child : children_) child->transform().forgetWorldPose();
}

const Mat4& Transform::worldMatrix() const {
    if (matrixStale_) {
        // Scale applies first, then rotation, then translation: with scale 2 and position (1, 0,
        // 0), local point (1, 0, 0) becomes 2, then 3 along x.
        const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1.0f), localScale_);
        worldMatrix_ = parent_ ? parent_->transform().worldMatrix() * local : local;
        matrixStale_ = false;
        inverseStale_ = true;
    }
    return worldMatrix_;
}

void Transform::composeWorldRotation() const {
    worldRotation_ = parent_ ? parent_->transform().worldRotation() * localRotation_ : localRotation_;
    rotationStale_ = false;
}

const Vec3& Transform::worldScale() const {
    if (scaleStale_) {
        // A per-axis product that ignores rotation. Under a parent scaled (2, 1, 1), a child
        // rolled 90 degrees still reports (2, 1, 1), though its own y axis is the one stretched.
        worldScale_ = parent_ ? parent_->transform().worldScale() * localScale_ : localScale_;
        scaleStale_ = false;
    }
    return worldScale_;
}

void Transform::composeWorldPosition() const {
    // Needs a parent; position() answers from the local value for a root and does not come here.
    worldPosition_ = parent_->transform().transformPoint(localPosition_);
    positionStale_ = false;
}

Vec3 Transform::lossyScale() const { return parent_ ? worldScale() : localScale_; }

void Transform::setPosition(Vec3 position) {
    localPosition_ = parent_ ? parent_->transform().inverseTransformPoint(position) : position;
    placementChanged();
}

void Transform::setRotation(Quat rotation) {
    const Quat normalized = glm::normalize(rotation);
    // Removes the parent's turn from the left: under a parent at yaw 90, a world yaw of 120 is
    // stored as local yaw 30.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->transform().rotation()) * normalized) : normalized;
    placementChanged();
}

void Transform::setPositionAndRotation(Vec3 position, Quat rotation) {
    // Each setter drops the kept values and tells the watchers, so they hear twice. The order is
    // free, since both convert through the parent alone.
    setPosition(position);
    setRotation(rotation);
}

Mat4 Transform::localToWorldMatrix() const { return worldMatrix(); }

Mat4 Transform::worldToLocalMatrix() const {
    // Must come before the test below: recomposing the matrix is what marks the inverse stale.
    const Mat4& toWorld = worldMatrix();
    if (inverseStale_) {
        inverseWorldMatrix_ = glm::inverse(toWorld);
        inverseStale_ = false;
    }
    return inverseWorldMatrix_;
}

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(worldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f)); }

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 direction = worldTarget - position();
    // Closer than a millionth of a metre (1e-6 squared is 1e-12) there is no usable direction, so
    // the rotation stays.
    if (sqrMagnitude(direction) < 1e-12f) return;
    setRotation(lookRotation(direction, worldUp));
}

void Transform::setParent(SceneObject* newParent, bool keepWorldPlacement) {
    if (newParent == parent_) return;
    // Either case would close the parent chain into a loop, and walks such as root() would not
    // end.
    if (newParent == &owner_ || (newParent && newParent->transform().isChildOf(owner_))) {
        Log::error("An object cannot be parented to itself or to one of its descendants", &owner_);
        return;
    }
    // Read before the relink; afterwards these would be composed through the new parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    owner_.engine().reparent(EngineKey{}, owner_, newParent);

    if (keepWorldPlacement) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vec3 parentScale = parent_ ? parent_->transform().lossyScale() : Vec3(1.0f);
        // World scale 2 under parent scale 4 gives local 0.5; under a parent scale of 0 no
        // quotient exists, so 2 is stored.
        auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)};
    }
    // Covers the scale written directly above, and the case where the local values were kept and
    // no setter ran.
    placementChanged();
}

void Transform::watch(TransformWatcher& watcher) {
    watcher.nextWatcher_ = watchers_;
    watchers_ = &watcher;
    countWatched(1);
}

void Transform::unwatch(TransformWatcher& watcher) {
    // Walks the links rather than the watchers, so removing the first needs no special case. A
    // watcher not in the list changes neither list nor count.
    for (TransformWatcher** link = &watchers_; *link != nullptr; link = &(*link)->nextWatcher_) {
        if (*link != &watcher) continue;
        *link = watcher.nextWatcher_;
        watcher.nextWatcher_ = nullptr;
        countWatched(-1);
        return;
    }
}

void Transform::tellOwnWatchers() const {
    // The next link is read after the call, so a watcher must not unwatch itself inside it:
    // unwatch() clears that link and the rest would go untold.
    for (TransformWatcher* w = watchers_; w != nullptr; w = w->nextWatcher_) w->watchedObjectChanged();
}

void Transform::tellSubtree() const {
    tellOwnWatchers();
    for (const SceneObject* child : children_) {
        const Transform& t = child->transform();
        if (t.watchedInSubtree_ != 0) t.tellSubtree();
    }
}

void Transform::countWatched(int delta) {
    for (Transform* t = this; t != nullptr; t = t->parent_ ? &t->parent_->transform() : nullptr)
        t->watchedInSubtree_ += delta;
}

std::size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->transform().children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), &owner_) - siblings.begin());
}

void Transform::setSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->transform().children_;
    // Taken out first, so the index counts among the others: in A, B, C, moving A to 1 gives B, A,
    // C, and any index past the end puts it last.
    std::erase(siblings, &owner_);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), &owner_);
    owner_.engine().noteStructureChange(EngineKey{});
}

SceneObject* Transform::root() const {
    SceneObject* node = &owner_;
    while (node->transform().parent_) node = node->transform().parent_;
    return node;
}

bool Transform::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p != nullptr; p = p->transform().parent_)
        if (p == &ancestor) return true;
    return false;
}

SceneObject* Transform::find(std::string_view path) const {
    const SceneObject* node = &owner_;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        SceneObject* next = nullptr;
        // The first live match in child order is taken with no going back: if two children are
        // named A and only the second holds B, "A/B" finds nothing.
        for (SceneObject* c : node->transform().children_)
            if (!c->isDestroyed() && c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves the owner and gives null.
    return node == &owner_ ? nullptr : const_cast<SceneObject*>(node);
}

}  // namespace engine
