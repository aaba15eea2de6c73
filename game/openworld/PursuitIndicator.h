#pragma once
// The HUD's pursuit badge: shown while at least one police car chases the
// player, hidden otherwise (also once the player is arrested, when the
// penalty panel takes over). It tells how many cars chase and how far the
// nearest one is, and its strip flashes red and blue on real time, so it
// keeps flashing at any time scale. It only reads the police controllers.
//
// The police cars are every PoliceAIController in the scene when the badge
// starts, hidden ones included (parked cars are hidden until their post
// sends them out); cars created later are not counted.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/ui/ValueText.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class PoliceAIController;

class PursuitIndicator : public engine::Component {
public:
    engine::ObjectRef badge;               // activated while chased
    engine::Ref<engine::Image> strip;      // its colour alternates while shown
    engine::Ref<engine::Text> label;       // labelText() of the pursuit
    float flashSeconds = 0.25f;            // real seconds per colour
    engine::Color firstColor{0.85f, 0.05f, 0.05f, 0.9f};
    engine::Color secondColor{0.05f, 0.2f, 0.9f, 0.9f};

    struct Pursuit {
        int cars = 0;                 // chasing now
        float nearestMetres = 0.0f;   // straight-line 3D, as the police measure it
        bool operator==(const Pursuit&) const = default;
    };
    // A car counts while it chases and has not arrested the player; nothing
    // when no car does.
    static std::optional<Pursuit> pursuitOf(const std::vector<const PoliceAIController*>& police);
    // "WANTED - 2 POLICE CARS - 35 m"
    static std::string labelText(const Pursuit& pursuit);
    // The strip's colour flashSeconds into the flashing, from the first colour.
    engine::Color flashColor(float realSeconds) const;

    void onStart() override;
    void onLateFrame() override;

    static void describe(engine::TypeBuilder<PursuitIndicator>& type);

private:
    std::vector<engine::Ref<PoliceAIController>> police_;
    std::vector<const PoliceAIController*> present_;  // reused every frame
    // Of the pursuit with its metres rounded as the label shows them.
    engine::ValueText<Pursuit> shownLabel_;
    bool badgeShown_ = false;
    bool shownOnce_ = false;
};
