#pragma once
// Tells cheaply whether an object's world placement may have changed since
// the last look, by comparing the local poses (and parents) along its parent
// chain instead of composing the world pose. Allocates only when the chain
// gets deeper than before.

#include "engine/SceneObject.h"
#include "engine/Transform.h"

#include <cstddef>
#include <vector>

namespace engine::physics_detail {

class PoseWatch {
public:
    // True on the first look and whenever a local pose or a parent along the
    // chain differs from the last look; remembers what it saw.
    bool changed(const Transform& transform) {
        std::size_t depth = 0;
        bool differs = false;
        for (const Transform* t = &transform; t != nullptr; t = parentOf(*t), ++depth) {
            if (depth >= chain_.size() || !chain_[depth].matches(*t)) {
                differs = true;
                break;
            }
        }
        if (!differs && depth == chain_.size()) return false;
        chain_.clear();
        for (const Transform* t = &transform; t != nullptr; t = parentOf(*t))
            chain_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
        return true;
    }

    void forget() { chain_.clear(); }

private:
    struct Link {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;

        bool matches(const Transform& t) const {
            return transform == &t && position == t.localPosition() && rotation == t.localRotation() &&
                   scale == t.localScale();
        }
    };

    static const Transform* parentOf(const Transform& t) {
        return t.parent() != nullptr ? &t.parent()->transform() : nullptr;
    }

    std::vector<Link> chain_;
};

}  // namespace engine::physics_detail
