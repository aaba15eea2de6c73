#pragma once
// The garage's modification controller, one per menu scene (a scene
// singleton: Instance() makes one when the scene has none). It opens one
// modification panel at a time, paints the chosen category button pure
// green, lets only the category buttons through whose manager the car on
// show has, shows the car's three upgrade levels and steers the showroom
// camera.
//
// Every frame it takes the applier of the car the main menu shows as
// currentApplier; the operations that act on the car use the first active
// TX_ModApplier in the scene, which in the garage is that same car.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneInstance.h"
#include "engine/SceneObject.h"

#include <array>
#include <string>

namespace engine {
class Button;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine
class TX_ModApplier;
class TX_ShowroomCamera;

class TX_ModHandler : public engine::Component {
public:
    // The colour of the chosen category button's image.
    static constexpr engine::Color kChosenButtonColor{0.0f, 1.0f, 0.0f, 1.0f};

    engine::Ref<TX_ModApplier> currentApplier;  // of the car on show, refreshed each frame

    // The eight modification panels.
    engine::ObjectRef colorClass;         // body paint
    engine::ObjectRef wheelClass;         // wheels
    engine::ObjectRef modificationClass;  // the general customisation panel
    engine::ObjectRef upgradesClass;      // performance upgrades
    engine::ObjectRef decalsClass;
    engine::ObjectRef neonsClass;
    engine::ObjectRef spoilerClass;
    engine::ObjectRef sirenClass;

    // The eight category buttons, in the order of the panels.
    engine::Ref<engine::Button> bodyPaintButton;
    engine::Ref<engine::Button> rimButton;
    engine::Ref<engine::Button> customizationButton;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Button> decalsButton;
    engine::Ref<engine::Button> neonsButton;
    engine::Ref<engine::Button> spoilersButton;
    engine::Ref<engine::Button> sirensButton;

    // The normal colour of a category button's image, taken from
    // bodyPaintButton at creation.
    engine::Color orgButtonColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Engine, handling and brake level read-outs; each may be left empty.
    engine::Ref<engine::Text> speedUpgradeLevel;
    engine::Ref<engine::Text> handlingUpgradeLevel;
    engine::Ref<engine::Text> brakeUpgradeLevel;

    // The scene's controller, made on an object of its own when there is
    // none; null without an engine.
    static TX_ModHandler* Instance();

    // Hides the eight panels, then shows panel (none when null).
    void ChooseClass(engine::SceneObject* panel);
    // Paints every category button's image in orgButtonColor, then button's pure green.
    void CheckButtonColors(engine::Button* button);

    // Records a bought paint or wheel: prefsKey stored as owned and price
    // taken from the coins, in one purchase (TX_API::Purchase). The caller
    // tests the balance first; a balance below price is refused all the
    // same, and the result says whether it was bought.
    bool BuyProperty(int price, const std::string& prefsKey);

    // The car's looks and levels, on the first active TX_ModApplier of the
    // scene (in the garage: the car on show); a car without the manager is
    // left alone. Paint gives the body 0.7 x color and, while the spoiler
    // manager's paintSpoilers is set, the spoilers color unscaled.
    void Paint(engine::Color color);
    void ChangeWheels(int wheelIndex);
    void UpgradeSpeed();
    void UpgradeHandling();
    void UpgradeBrake();
    // The decal slot of currentApplier's car that the next decal choice fills.
    void SetDecalIndex(int index);

    // The showroom camera: automatic orbit on or off, yaw and pitch in degrees.
    void ToggleAutoRotation(bool state);
    void SetHorizontal(float hor);
    void SetVertical(float ver);

    void onCreate() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<TX_ModHandler>& type);

private:
    std::array<engine::ObjectRef, 8> panels() const;
    std::array<engine::Ref<engine::Button>, 8> categoryButtons() const;
    TX_ShowroomCamera* showroomCamera() const;
    // The manager that the first active applier's accessor gives, or null.
    template <class M>
    M* shownCarManager(M* (TX_ModApplier::*manager)()) const;

    static inline engine::SceneInstance<TX_ModHandler> instance_;
};
