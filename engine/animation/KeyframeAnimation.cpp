/*
 * Advances a playback clock each frame and writes the sampled pose into the object's local
 * position and rotation. play() sorts the keys before anything samples them, because both sample()
 * and length() rely on time order. onFrame() then decides between sampling, wrapping and
 * finishing.
 */
#include "engine/animation/KeyframeAnimation.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"

#include <algorithm>

namespace engine {

namespace {

bool earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float smoothstep(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

void KeyframeAnimation::play() {
    if (keyframes.empty()) {
        Log::warning("KeyframeAnimation on \"" + object().name() + "\" has no keyframes to play");
        playing_ = false;
        return;
    }
    sortKeyframes();
    playbackTime_ = 0.0f;
    playing_ = true;
    apply(0.0f);
}

KeyframeAnimation::Pose KeyframeAnimation::sample(const std::vector<Keyframe>& keys, float time,
                                                  KeyframeInterpolation interpolation) {
    // Finds the first key strictly later than time, so from.time <= time < to.time and the segment
    // has a length even when keys share a time. With keys at 0 and 2, time 0.5 gives t = 0.25, or
    // 0.15625 when smoothed.
    const auto next = std::upper_bound(keys.begin(), keys.end(), Keyframe{time, {}, {}}, earlier);
    if (next == keys.begin()) return {keys.front().position, keys.front().rotation};
    if (next == keys.end()) return {keys.back().position, keys.back().rotation};
    const Keyframe& from = *(next - 1);
    const Keyframe& to = *next;
    float t = inverseLerp(from.time, to.time, time);
    if (interpolation == KeyframeInterpolation::Smooth) t = smoothstep(t);
    return {lerpUnclamped(from.position, to.position, t), lerpUnclamped(from.rotation, to.rotation, t)};
}

void KeyframeAnimation::onEnable() {
    if (playOnEnable) play();
}

void KeyframeAnimation::onDisable() { stop(); }

void KeyframeAnimation::onFrame() {
    if (!playing_) return;
    playbackTime_ += engine().time().deltaTime();
    const float end = length();
    if (playbackTime_ < end) {
        apply(playbackTime_);
    } else if (wrap == KeyframeWrap::Loop && end > keyframes.front().time) {
        const float start = keyframes.front().time;
        // With keys from 1 to 3, a playback time of 3.5 samples 1.5. The wait before the first key
        // is not repeated, and playbackTime_ itself keeps growing.
        apply(start + repeat(playbackTime_ - start, end - start));
    } else {
        apply(end);
        playing_ = false;
    }
}

void KeyframeAnimation::sortKeyframes() {
    if (std::is_sorted(keyframes.begin(), keyframes.end(), earlier)) return;
    Log::warning("KeyframeAnimation on \"" + object().name() + "\": keyframes are not in time order; sorted");
    // Stable, so keys sharing a time keep their listed order, which decides the pose at that
    // moment.
    std::stable_sort(keyframes.begin(), keyframes.end(), earlier);
}

void KeyframeAnimation::apply(float time) {
    const Pose pose = sample(keyframes, time, interpolation);
    transform().setLocalPosition(pose.position);
    transform().setLocalEulerAngles(pose.rotation);
}

void KeyframeAnimation::describe(TypeBuilder<KeyframeAnimation>& type) {
    type.field("keyframes", &KeyframeAnimation::keyframes)
        .field("interpolation", &KeyframeAnimation::interpolation)
        .field("wrap", &KeyframeAnimation::wrap)
        .field("playOnEnable", &KeyframeAnimation::playOnEnable);
}

}  // namespace engine
