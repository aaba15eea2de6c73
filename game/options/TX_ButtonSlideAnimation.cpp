/*
 * Moves an interface element from an off-screen point to the position it had at creation. Three
 * flags drive it: actNow lets onFrame move, endedAnimation stops it, and actWhenEnabled decides
 * whether onEnable rearms both. onFrame steps towards originalPosition and calls arrive once it is
 * close enough; arrive ends the slide or leaves it open while a count runs. originalPosition must
 * be read before the first placeOffScreen, since that overwrites the element's position.
 */
#include "game/options/TX_ButtonSlideAnimation.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TX_CountAnimation.h"
#include "game/core/TX_Settings.h"
#include "game/options/TX_CreateAudioSource.h"

#include <glm/geometric.hpp>

namespace {
// Off-screen offsets, in anchored-position units.
constexpr float kSideOffset = 2000.0f;
constexpr float kVerticalOffset = 500.0f;
}  // namespace

TX_ButtonSlideAnimation::TX_ButtonSlideAnimation() { handleMessage("Animate", [this] { Animate(); }); }

// Only the axis of travel changes. From the left, an element laid out at (120, 40) waits at
// (-2000, 40) and covers 2120 units, about 0.42 s at the default speed.
engine::Vec2 TX_ButtonSlideAnimation::offScreenPosition() const {
    switch (slideFrom) {
        case SlideFrom::Left: return {-kSideOffset, originalPosition.y};
        case SlideFrom::Right: return {kSideOffset, originalPosition.y};
        case SlideFrom::Top: return {originalPosition.x, kVerticalOffset};
        case SlideFrom::Buttom: return {originalPosition.x, -kVerticalOffset};
    }
    // Reached only by a value outside the enum; the element then simply stays in its place.
    return originalPosition;
}

void TX_ButtonSlideAnimation::onCreate() {
    getRect = object().getComponent<engine::RectTransform>();
    if (engine::RectTransform* rect = getRect.get())
        originalPosition = rect->anchoredPosition;
    else
        engine::Log::warning("TX_ButtonSlideAnimation: no RectTransform on this object; nothing slides", &object());
}

void TX_ButtonSlideAnimation::onEnable() {
    if (!actWhenEnabled) return;
    placeOffScreen();
    actNow = true;
    // Without clearing this, a slide that ended once would be skipped by onFrame on every later
    // enable.
    endedAnimation = false;
}

void TX_ButtonSlideAnimation::onStart() { placeOffScreen(); }

void TX_ButtonSlideAnimation::placeOffScreen() {
    if (engine::RectTransform* rect = getRect.get()) rect->anchoredPosition = offScreenPosition();
}

// playWhenThisEnds names the slide this one waits for, not one it starts. With none set there is
// no wait.
bool TX_ButtonSlideAnimation::waitingForAnotherSlide() const {
    const TX_ButtonSlideAnimation* other = playWhenThisEnds.get();
    return other != nullptr && !other->endedAnimation;
}

void TX_ButtonSlideAnimation::onFrame() {
    if (!actNow || endedAnimation || waitingForAnotherSlide()) return;
    engine::RectTransform* rect = getRect.get();
    if (rect == nullptr) return;
    ensureSlideSound();

    const engine::Vec2 toTarget = originalPosition - rect->anchoredPosition;
    const float remaining = glm::length(toTarget);
    const float step = speed * engine().time().unscaledDeltaTime();
    // The last step lands exactly on the target instead of overshooting: at 5000 units per second
    // a 0.016 s frame moves 80 units, so 60 remaining units are closed at once. This branch also
    // covers a remaining distance of 0, which must not reach the division.
    rect->anchoredPosition = remaining <= step ? originalPosition : rect->anchoredPosition + toTarget / remaining * step;

    if (glm::length(originalPosition - rect->anchoredPosition) < kArrivedDistance) arrive(*rect);
    // While a count is still running endedAnimation is false, so the component stays enabled and
    // keeps calling arrive.
    if (endedAnimation && !actWhenEnabled) setEnabled(false);
}

// Creates the source once and keeps it for later slides. If the camera or the settings are not
// there yet, the next moving frame tries again.
void TX_ButtonSlideAnimation::ensureSlideSound() {
    if (slidingAudioSource) return;
    const engine::Camera* mainCamera = engine::Camera::main(engine());
    const TX_Settings* settings = TX_Settings::Instance();
    if (mainCamera == nullptr || settings == nullptr) return;  // the slide runs silently
    const engine::AudioClip* clip = settings->labelSlideAudioClip;
    slidingAudioSource = TX_CreateAudioSource::NewAudioSource(&mainCamera->object(), clip ? clip->name() : "LabelSlide",
                                                              0.0f, 0.0f, 1.0f, clip, false, true, true);
}

void TX_ButtonSlideAnimation::arrive(engine::RectTransform& rect) {
    engine::AudioSource* sound = slidingAudioSource.get();
    if (playSound && sound != nullptr && sound->isPlaying()) sound->stop();
    rect.anchoredPosition = originalPosition;
    // A count in the element ends the slide when it has counted up; one that
    // has already ended (it held no number) does not hold the slide.
    TX_CountAnimation* count = object().getComponentInChildren<TX_CountAnimation>();
    // The count is started once and the slide returns without ending. onFrame comes back here each
    // frame until the count has ended or endedAnimation has been set from outside.
    if (count != nullptr && !count->endedAnimation) {
        if (!count->actNow) count->actNow = true;
        return;
    }
    endedAnimation = true;
}

void TX_ButtonSlideAnimation::describe(engine::TypeBuilder<TX_ButtonSlideAnimation>& type) {
    type.field("slideFrom", &TX_ButtonSlideAnimation::slideFrom)
        .field("speed", &TX_ButtonSlideAnimation::speed)
        .field("actWhenEnabled", &TX_ButtonSlideAnimation::actWhenEnabled)
        .field("playSound", &TX_ButtonSlideAnimation::playSound)
        .field("actNow", &TX_ButtonSlideAnimation::actNow)
        .field("endedAnimation", &TX_ButtonSlideAnimation::endedAnimation)
        .field("playWhenThisEnds", &TX_ButtonSlideAnimation::playWhenThisEnds);
}
