#pragma once
// One key of a KeyframeAnimation: where its object sits, relative to its
// parent, at a moment of the animation. In data files a keyframe is
//
//     {"time": 1.5, "position": [0, 4, -10], "rotation": [10, 180, 0]}
//
// with rotation as Euler angles in degrees (x pitch, y yaw, z roll; Math.h).

#include "engine/Math.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

struct Keyframe {
    float time = 0.0f;           // seconds from the start of the animation
    Vec3 position{0.0f};         // local position, metres
    Vec3 rotation{0.0f};         // local Euler angles, degrees

    static void describe(TypeBuilder<Keyframe>& type) {
        type.field("time", &Keyframe::time)
            .field("position", &Keyframe::position)
            .field("rotation", &Keyframe::rotation);
    }
};

}  // namespace engine
