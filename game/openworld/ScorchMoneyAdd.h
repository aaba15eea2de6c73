#pragma once
// Pays an open-world reward into the profile and shows it: the money and
// mission-complete sounds together, a gold mission-complete text that fades
// in (0.9 s), holds (1.5 s) and rises 40 units while fading out (about
// 2.1 s), and a green "+$N" pop-up that fades in (0.5 s) and rises 60 units
// while fading out until 2.5 s. It keeps a "$N" read-out of the balance.
// Every wait is on game time: at time scale 0 the texts stand still.
// Missing texts, anchors or read-out skip their steps; the coins are paid
// regardless. Positions are world units, pixels for interface elements.

#include "engine/Component.h"
#include "engine/SceneObject.h"

#include <string>

namespace engine {
class AudioClip;
class AudioSource;
class CanvasGroup;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class ScorchMoneyAdd : public engine::Component {
public:
    int defaultMoneyAmount = 1000;  // coins paid by AddMoney()
    engine::Ref<engine::Text> currencyText;
    const engine::AudioClip* moneySound = nullptr;
    const engine::AudioClip* missionCompleteSound = nullptr;
    engine::ObjectRef missionCompleteText;  // its wording is the scene's
    engine::ObjectRef moneyPopupText;       // its text is set here
    engine::ObjectRef missionCompleteAnchor;
    engine::ObjectRef moneyPopupAnchor;
    engine::Ref<engine::AudioSource> audioSource;
    float moneySoundVolume = 0.8f;    // 0..1
    float missionSoundVolume = 1.0f;  // 0..1

    void AddMoney();
    void AddMoneyWithAmount(int amount);
    void UpdateCurrencyText();
    void UpdateMoneyPopupText(int amount);
    void PlayMoneySound();
    void PlayMissionCompleteSound();
    void PlaySound(const engine::AudioClip* clip, float volume, const std::string& soundName);
    void ShowMissionCompleteText();
    void ShowMoneyPopup();
    void HideAllEffects();

    engine::Sequence MissionCompleteAnimation();
    engine::Sequence MoneyPopupAnimation();
    // Raises group's alpha from 0 to 1 until elapsed (seconds, advanced by
    // the frame time and shared with the caller) reaches fadeInEnd.
    engine::Sequence FadeIn(engine::Ref<engine::CanvasGroup> group, float fadeInEnd, float& elapsed);

    void onStart() override;

    static void describe(engine::TypeBuilder<ScorchMoneyAdd>& type);

private:
    void show(const engine::ObjectRef& text, const engine::ObjectRef& anchor, engine::Sequence animation);
};
