#pragma once
// Plays an interface animation on its own object: keyframes of the
// RectTransform's anchored position, the transform's x/y scale and the
// CanvasGroup's alpha, each channel switched on separately. Values are
// interpolated linearly between keyframes (sorted by time when the animation
// starts); before the first key the first one holds, after the last the last
// one holds and playing ends (or, with loop, starts over).
//
// replay() starts the animation again from its first moment, whatever it was
// doing (without keyframes it logs and does nothing); with playOnEnable it
// does so every time the component is enabled with keyframes.
// Disabling the component freezes the animation where it is; enabling it
// without playOnEnable resumes it. Time runs on game time (paused by time
// scale 0) unless unscaledTime is set.
//
// In data files:
//     {"type": "UiAnimator", "fields": {"animateScale": true, "unscaledTime": true,
//      "keyframes": [{"time": 0, "scale": [0, 0]}, {"time": 0.25, "scale": [1, 1]}]}}

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/data/TypeRegistry.h"

#include <vector>

namespace engine {

struct UiKeyframe {
    float time = 0.0f;                 // seconds from the start
    Vec2 anchoredPosition{0.0f};       // RectTransform units
    Vec2 scale{1.0f, 1.0f};            // the transform's local x and y scale
    float alpha = 1.0f;                // the CanvasGroup's alpha

    static void describe(TypeBuilder<UiKeyframe>& type) {
        type.field("time", &UiKeyframe::time)
            .field("anchoredPosition", &UiKeyframe::anchoredPosition)
            .field("scale", &UiKeyframe::scale)
            .field("alpha", &UiKeyframe::alpha);
    }
};

class UiAnimator : public Component {
public:
    std::vector<UiKeyframe> keyframes;
    bool animatePosition = false;
    bool animateScale = false;
    bool animateAlpha = false;
    bool playOnEnable = true;
    bool loop = false;
    bool unscaledTime = false;

    // Restarts from time 0 and shows the first moment at once.
    void replay();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    // The animation's length: the last keyframe's time.
    float duration() const;

    void onEnable() override;
    void onFrame() override;

    static void describe(TypeBuilder<UiAnimator>& type) {
        type.field("keyframes", &UiAnimator::keyframes)
            .field("animatePosition", &UiAnimator::animatePosition)
            .field("animateScale", &UiAnimator::animateScale)
            .field("animateAlpha", &UiAnimator::animateAlpha)
            .field("playOnEnable", &UiAnimator::playOnEnable)
            .field("loop", &UiAnimator::loop)
            .field("unscaledTime", &UiAnimator::unscaledTime);
    }

private:
    UiKeyframe sample(float t) const;
    void apply(const UiKeyframe& pose);

    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
