#pragma once
// Moves its own object through keyframes of local position and rotation,
// on game time (so it holds still while the game is paused).
//
// Between two keys the pose is interpolated: Linear at constant speed, Smooth
// easing out of each key and into the next (smoothstep on the segment).
// Rotations interpolate their Euler angles as numbers, so a key at yaw 350
// followed by one at yaw 370 turns 20 degrees, while one at yaw 10 turns back
// 340: write the turn you mean. Before the first key the object sits at the
// first key; past the last key, Clamp holds the last pose and the animation
// stops playing, Loop starts over from the first key's time.
//
// play() starts from the beginning and puts the object on the first pose at
// once. With playOnEnable the animation plays each time the component becomes
// active and enabled; disabling it (or deactivating its object) stops it
// where it is. Keys must be in ascending time order; a list that is not is
// sorted when played, with a warning.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/animation/Keyframe.h"

#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

enum class KeyframeInterpolation { Linear = 0, Smooth = 1 };
enum class KeyframeWrap { Clamp = 0, Loop = 1 };

class KeyframeAnimation : public Component {
public:
    struct Pose {
        Vec3 position{0.0f};
        Vec3 rotation{0.0f};  // Euler degrees
    };

    std::vector<Keyframe> keyframes;
    KeyframeInterpolation interpolation = KeyframeInterpolation::Smooth;
    KeyframeWrap wrap = KeyframeWrap::Clamp;
    bool playOnEnable = true;

    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Seconds since play(), as the animation has advanced them.
    float playbackTime() const { return playbackTime_; }
    // The time of the last key; 0 without keys.
    float length() const { return keyframes.empty() ? 0.0f : keyframes.back().time; }

    // The pose at a moment of the animation (before wrapping); keyframes must
    // be sorted and not empty.
    static Pose sample(const std::vector<Keyframe>& keys, float time, KeyframeInterpolation interpolation);

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    static void describe(TypeBuilder<KeyframeAnimation>& type);

private:
    void sortKeyframes();
    void apply(float time);

    float playbackTime_ = 0.0f;
    bool playing_ = false;
};

}  // namespace engine
