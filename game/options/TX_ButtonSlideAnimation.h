#pragma once
// Slides an interface element in from off-screen to its laid-out position,
// with the interface slide sound. It moves on real time, so it also plays
// while the game is paused. A slide can wait for another one to end
// (playWhenThisEnds), and when a counting number (TX_CountAnimation) sits
// among the element's children the slide hands over to it on arrival and ends
// only when the count does (the count sets endedAnimation).
//
// Life: placed off-screen at start; Animate() (or the "Animate" message)
// starts it; on arrival it ends and, unless actWhenEnabled, switches itself
// off. With actWhenEnabled every enable places it off-screen and replays it.
//
// Units: anchored-position units of the element's parent rectangle; speed in
// those units per second of real time.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class AudioSource;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_ButtonSlideAnimation : public engine::Component {
public:
    enum class SlideFrom { Left = 0, Right = 1, Top = 2, Buttom = 3 };

    // Closer than this to the laid-out position counts as arrived.
    static constexpr float kArrivedDistance = 0.05f;

    SlideFrom slideFrom = SlideFrom::Left;
    float speed = 5000.0f;
    bool actWhenEnabled = false;
    bool playSound = true;  // stop the slide sound on arrival
    engine::Ref<engine::RectTransform> getRect;  // own, at creation
    engine::Vec2 originalPosition{0.0f};          // own anchored position at creation
    bool actNow = false;
    bool endedAnimation = false;
    engine::Ref<TX_ButtonSlideAnimation> playWhenThisEnds;  // scene data, optional
    engine::Ref<engine::AudioSource> slidingAudioSource;   // created on demand

    TX_ButtonSlideAnimation();

    void Animate() { actNow = true; }

    // Where the element waits before it slides in.
    engine::Vec2 offScreenPosition() const;

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<TX_ButtonSlideAnimation>& type);

private:
    bool waitingForAnotherSlide() const;
    void placeOffScreen();
    void ensureSlideSound();
    void arrive(engine::RectTransform& rect);
};
