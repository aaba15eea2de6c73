#pragma once
// Something that keeps a copy of an object's world placement (the physics
// world's static colliders and triggers) and so must hear when it may be
// stale. A watcher is linked into one Transform's list (Transform::watch);
// it is told, once per change, when a local position, rotation or scale or a
// parent anywhere along the object's parent chain is set, and when the
// object's layer is set. It may be told of a set that changed nothing.
// Telling allocates nothing; a transform with nothing watched in its subtree
// pays one counter test per set.

namespace engine {

class Transform;

class TransformWatcher {
public:
    // Called from inside the setter: only note the change here, act later.
    virtual void watchedObjectChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;  // the watched transform's list
};

}  // namespace engine
