/*
 * Credits a reward through TX_API, then presents it with sounds, two animated texts and a
 * refreshed balance. AddMoneyWithAmount drives all of it; the texts go through show(), which
 * places and activates the object and starts its coroutine. Each coroutine fades its text in
 * through FadeIn, then moves it and fades it out frame by frame, and ends in finish(). Objects,
 * groups and the sound source are looked up again at each use, so one that is gone costs its own
 * step and not the payment.
 */
#include "game/openworld/ScorchMoneyAdd.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SelfDestructTimer.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TX_API.h"

#include <algorithm>

namespace {

constexpr engine::Color kGold{1.0f, 0.8f, 0.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// An interface element's world position is its pivot on the screen (pixels);
// any other object's is its transform's.
engine::Vec3 worldPosition(const engine::SceneObject& object) {
    if (const auto* rect = object.getComponent<engine::RectTransform>()) {
        const engine::Vec2 screen = rect->screenPosition();
        return {screen.x, screen.y, 0.0f};
    }
    return object.transform().position();
}

void setWorldPosition(engine::SceneObject& object, engine::Vec3 position) {
    // Mirrors worldPosition, so a value read there can be offset and written back in the same
    // units; z is dropped for an interface element.
    if (auto* rect = object.getComponent<engine::RectTransform>()) rect->setScreenPosition({position.x, position.y});
    else object.transform().setPosition(position);
}

engine::CanvasGroup& groupOf(engine::SceneObject& object) {
    if (auto* group = object.getComponent<engine::CanvasGroup>()) return *group;
    return object.addComponent<engine::CanvasGroup>();
}

// Takes the text's transparency group (adding one) and colours its label.
engine::Ref<engine::CanvasGroup> prepare(engine::SceneObject& text, engine::Color colour) {
    engine::CanvasGroup& group = groupOf(text);
    if (auto* label = text.getComponent<engine::Text>()) label->color = colour;
    // A reference to be checked every frame, since the text may be destroyed while its animation
    // is suspended.
    return &group;
}

void finish(const engine::ObjectRef& text, const engine::Ref<engine::CanvasGroup>& group) {
    // Hidden before alpha returns to 1, so the faded text does not flash up at the end.
    if (engine::SceneObject* shown = text.get()) shown->setActive(false);
    if (engine::CanvasGroup* fade = group.get()) fade->alpha = 1.0f;
}

}  // namespace

void ScorchMoneyAdd::onStart() {
    // A source assigned beforehand is kept. Otherwise the main camera's is taken, or one is added
    // there; without a main camera the reference stays empty and PlaySound makes its own emitter.
    if (!audioSource) {
        if (engine::Camera* camera = engine::Camera::main(engine())) {
            engine::SceneObject& cameraObject = camera->object();
            audioSource = cameraObject.getComponent<engine::AudioSource>();
            if (!audioSource) {
                auto& added = cameraObject.addComponent<engine::AudioSource>();
                added.setPlayOnCreation(false);
                audioSource = &added;
                engine::Log::info("Создан AudioSource на камере", &object());
            }
        }
    }
    // Plain stereo: the reward is heard the same wherever the listener is.
    if (engine::AudioSource* source = audioSource.get()) source->setSpatialBlend(0.0f);
    if (engine::SceneObject* text = missionCompleteText.get()) text->setActive(false);
    if (engine::SceneObject* text = moneyPopupText.get()) text->setActive(false);
    UpdateCurrencyText();
}

void ScorchMoneyAdd::AddMoney() { AddMoneyWithAmount(defaultMoneyAmount); }

void ScorchMoneyAdd::AddMoneyWithAmount(int amount) {
    // The coins come first, so no step of the presentation can hold up the payment; the read-out
    // is refreshed last and so shows the balance after it.
    TX_API::AddCurrency(amount);
    engine::Log::info("Выдано $" + std::to_string(amount) + "!", &object());
    UpdateMoneyPopupText(amount);
    PlayMoneySound();
    PlayMissionCompleteSound();
    ShowMissionCompleteText();
    ShowMoneyPopup();
    UpdateCurrencyText();
}

void ScorchMoneyAdd::UpdateCurrencyText() {
    if (engine::Text* readOut = currencyText.get()) readOut->text = "$" + std::to_string(TX_API::GetCurrency());
}

void ScorchMoneyAdd::UpdateMoneyPopupText(int amount) {
    engine::SceneObject* popup = moneyPopupText.get();
    if (popup == nullptr) return;
    if (auto* label = popup->getComponent<engine::Text>()) label->text = "+$" + std::to_string(amount);
}

void ScorchMoneyAdd::PlayMoneySound() { PlaySound(moneySound, moneySoundVolume, "денег"); }

void ScorchMoneyAdd::PlayMissionCompleteSound() { PlaySound(missionCompleteSound, missionSoundVolume, "миссии"); }

void ScorchMoneyAdd::PlaySound(const engine::AudioClip* clip, float volume, const std::string& soundName) {
    if (clip == nullptr) {
        engine::Log::warning("Звук " + soundName + " не назначен!", &object());
        return;
    }
    engine::AudioSource* source = audioSource.get();
    // One-shots overlap, so the money and mission sounds started in the same call can share this
    // source. A source that is missing or inactive falls through to the emitter below.
    if (source != nullptr && source->isActiveAndEnabled()) {
        source->playOneShot(clip, volume);
        return;
    }
    // A positional one-shot at the world origin, gone when the clip ends.
    engine::SceneObject& emitter = engine().createObject("One shot audio");
    auto& atOrigin = emitter.addComponent<engine::AudioSource>();
    atOrigin.setPlayOnCreation(false);
    atOrigin.setClip(clip);
    atOrigin.setVolume(volume);
    atOrigin.setSpatialBlend(1.0f);
    atOrigin.play();
    // Nothing here keeps the emitter, so the timer is what removes it; the clip's length lets the
    // sound run out first.
    emitter.addComponent<engine::SelfDestructTimer>(clip->length);
}

void ScorchMoneyAdd::ShowMissionCompleteText() {
    show(missionCompleteText, missionCompleteAnchor, MissionCompleteAnimation());
}

void ScorchMoneyAdd::ShowMoneyPopup() { show(moneyPopupText, moneyPopupAnchor, MoneyPopupAnimation()); }

void ScorchMoneyAdd::show(const engine::ObjectRef& text, const engine::ObjectRef& anchor, engine::Sequence animation) {
    engine::SceneObject* shown = text.get();
    if (shown == nullptr) return;
    // Each showing starts again at the anchor, undoing the rise the last animation left.
    if (const engine::SceneObject* place = anchor.get()) setWorldPosition(*shown, worldPosition(*place));
    shown->setActive(true);
    startSequence(std::move(animation));
}

// elapsed refers to a local of the awaiting coroutine, which stays suspended with its frame alive
// until this one ends. The caller gets back the time really reached, which can overshoot fadeInEnd
// by part of a frame: from 0.89 a 0.02 s frame gives 0.91.
engine::Sequence ScorchMoneyAdd::FadeIn(engine::Ref<engine::CanvasGroup> group, float fadeInEnd, float& elapsed) {
    while (elapsed < fadeInEnd) {
        elapsed += engine().time().deltaTime();
        if (engine::CanvasGroup* fade = group.get()) fade->alpha = std::clamp(elapsed / fadeInEnd, 0.0f, 1.0f);
        co_await engine::NextFrame{};
    }
}

engine::Sequence ScorchMoneyAdd::MissionCompleteAnimation() {
    // A local copy keeps this run on the text it began with, even if the field is reassigned
    // during a wait.
    const engine::ObjectRef text = missionCompleteText;
    if (!text) co_return;
    const engine::Ref<engine::CanvasGroup> group = prepare(*text, kGold);
    constexpr float duration = 3.0f;
    constexpr float fadeInEnd = 0.3f * duration;
    float elapsed = 0.0f;
    const engine::Vec3 start = worldPosition(*text);
    co_await FadeIn(group, fadeInEnd, elapsed);
    // elapsed stands still during this wait, so the hold comes on top of duration: about 3 + 1.5 =
    // 4.5 s in all.
    co_await engine::WaitSeconds{1.5f};
    // Taken from the time really reached, so t starts near 0 without a jump. With 0.9 here,
    // elapsed 1.95 gives t = 1.05 / 2.1 = 0.5: 20 units up at half opacity. Entering the loop
    // requires fadeStart below duration, so the divisor is positive.
    const float fadeStart = elapsed;
    while (elapsed < duration) {
        elapsed += engine().time().deltaTime();
        const float t = (elapsed - fadeStart) / (duration - fadeStart);
        if (engine::SceneObject* shown = text.get()) setWorldPosition(*shown, start + engine::Vec3(0.0f, 40.0f * t, 0.0f));
        if (engine::CanvasGroup* fade = group.get()) fade->alpha = 1.0f - t;
        co_await engine::NextFrame{};
    }
    finish(text, group);
}

engine::Sequence ScorchMoneyAdd::MoneyPopupAnimation() {
    const engine::ObjectRef text = moneyPopupText;
    if (!text) co_return;
    const engine::Ref<engine::CanvasGroup> group = prepare(*text, kGreen);
    constexpr float duration = 2.5f;
    constexpr float fadeInEnd = 0.2f * duration;
    float elapsed = 0.0f;
    const engine::Vec3 start = worldPosition(*text);
    co_await FadeIn(group, fadeInEnd, elapsed);
    // t carries on from the fade-in's time: the pop-up drops to about 0.8
    // and jumps about 12 units at the switch, as it always has.
    while (elapsed < duration) {
        elapsed += engine().time().deltaTime();
        // Measured over the whole duration, unlike the gold text: at 1.25 s t is 0.5, so the
        // pop-up is 30 units up at half opacity.
        const float t = elapsed / duration;
        if (engine::SceneObject* shown = text.get()) setWorldPosition(*shown, start + engine::Vec3(0.0f, 60.0f * t, 0.0f));
        if (engine::CanvasGroup* fade = group.get()) fade->alpha = 1.0f - t;
        co_await engine::NextFrame{};
    }
    finish(text, group);
}

void ScorchMoneyAdd::HideAllEffects() {
    for (const engine::ObjectRef* text : {&missionCompleteText, &moneyPopupText})
        if (engine::SceneObject* shown = text->get(); shown != nullptr && shown->activeSelf()) shown->setActive(false);
    // Stopped sequences do not reach finish(), so alpha stays where the fade left it until the
    // next FadeIn rewrites it. Left running, they would go on moving the hidden texts.
    stopAllSequences();
}

void ScorchMoneyAdd::describe(engine::TypeBuilder<ScorchMoneyAdd>& type) {
    type.field("defaultMoneyAmount", &ScorchMoneyAdd::defaultMoneyAmount)
        .field("currencyText", &ScorchMoneyAdd::currencyText)
        .field("moneySound", &ScorchMoneyAdd::moneySound)
        .field("missionCompleteSound", &ScorchMoneyAdd::missionCompleteSound)
        .field("missionCompleteText", &ScorchMoneyAdd::missionCompleteText)
        .field("moneyPopupText", &ScorchMoneyAdd::moneyPopupText)
        .field("missionCompleteAnchor", &ScorchMoneyAdd::missionCompleteAnchor)
        .field("moneyPopupAnchor", &ScorchMoneyAdd::moneyPopupAnchor)
        .field("audioSource", &ScorchMoneyAdd::audioSource)
        .field("moneySoundVolume", &ScorchMoneyAdd::moneySoundVolume)
        .field("missionSoundVolume", &ScorchMoneyAdd::missionSoundVolume);
}
