/*
 * Advances a playback clock once per frame and writes the interpolated pose to whichever channels
 * are switched on. A replay sorts the keys, rewinds the clock and shows the first pose; each later
 * frame adds the delta time, then wraps or ends at the last key's time, and samples again.
 * Sampling and the duration both rely on the keys being in time order, which is established only
 * by a replay.
 */
#include "engine/ui/UiAnimator.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

float UiAnimator::duration() const { return keyframes.empty() ? 0.0f : keyframes.back().time; }

void UiAnimator::replay() {
    // Stable, so keys sharing a time keep their listed order, and that order decides the pose on
    // each side of a jump.
    std::stable_sort(keyframes.begin(), keyframes.end(),
                     [](const UiKeyframe& a, const UiKeyframe& b) { return a.time < b.time; });
    time_ = 0.0f;
    playing_ = !keyframes.empty();
    if (!playing_) {
        Log::warning("UiAnimator on \"" + object().name() + "\" has no keyframes; nothing to play");
        return;
    }
    apply(sample(0.0f));
}

void UiAnimator::onEnable() {
    // Quietly: an animator added in code is enabled before its keyframes are set.
    if (playOnEnable && !keyframes.empty()) replay();
}

void UiAnimator::onFrame() {
    if (!playing_) return;
    const Time& clock = engine().time();
    time_ += unscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime();
    const float length = duration();
    if (time_ >= length) {
        // A single key at time 0 gives length 0, which cannot be wrapped, so playing ends even
        // with loop set.
        if (loop && length > 0.0f) {
            time_ = repeat(time_, length);
        } else {
            time_ = length;
            playing_ = false;
        }
    }
    apply(sample(time_));
}

// Needs at least one keyframe. The search takes the first key strictly later than t, so b.time -
// a.time is never zero: with keys at 0, 1, 1 and 2, t = 1 blends from the second key at 1 towards
// the one at 2.
UiKeyframe UiAnimator::sample(float t) const {
    const auto after = std::find_if(keyframes.begin(), keyframes.end(), [t](const UiKeyframe& k) { return k.time > t; });
    if (after == keyframes.begin()) return keyframes.front();
    if (after == keyframes.end()) return keyframes.back();
    const UiKeyframe& a = *(after - 1);
    const UiKeyframe& b = *after;
    const float s = (t - a.time) / (b.time - a.time);
    return {t, a.anchoredPosition + (b.anchoredPosition - a.anchoredPosition) * s, a.scale + (b.scale - a.scale) * s,
            lerpUnclamped(a.alpha, b.alpha, s)};
}

void UiAnimator::apply(const UiKeyframe& pose) {
    if (animatePosition)
        if (auto* rect = object().getComponent<RectTransform>()) rect->anchoredPosition = pose.anchoredPosition;
    if (animateScale) {
        const Vec3 scale = transform().localScale();
        transform().setLocalScale({pose.scale.x, pose.scale.y, scale.z});
    }
    if (animateAlpha)
        if (auto* group = object().getComponent<CanvasGroup>()) group->alpha = pose.alpha;
}

}  // namespace engine
