// The modification controller: one panel at a time, the chosen category in
// pure green, categories open only for managers the car has, showing
// another car closes every panel, and the camera controls.

#include "GarageFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/TX_PlayerManager.h"
#include "game/garage/TX_ModApplier.h"
#include "game/garage/TX_ShowroomCamera.h"

#include <array>

namespace garagetest {
namespace {

class ModHandlerTest : public GarageFixture {
protected:
    static constexpr engine::Color kNormal{0.2f, 0.3f, 0.4f, 1.0f};

    void openGarageWithModPanels() {
        const int scene = addGarageScene();
        engine.loadScene(scene);
        frames(1);
        TX_ModHandler& mods = handler();
        engine::SceneObject& panels = engine.createObject("ModPanels");
        const std::array<engine::ObjectRef*, 8> panelFields{&mods.colorClass,    &mods.wheelClass,  &mods.modificationClass,
                                                            &mods.upgradesClass, &mods.decalsClass, &mods.neonsClass,
                                                            &mods.spoilerClass,  &mods.sirenClass};
        const std::array<engine::Ref<engine::Button>*, 8> buttonFields{
            &mods.bodyPaintButton, &mods.rimButton,   &mods.customizationButton, &mods.upgradeButton,
            &mods.decalsButton,    &mods.neonsButton, &mods.spoilersButton,      &mods.sirensButton};
        for (std::size_t i = 0; i < 8; ++i) {
            engine::SceneObject& panel = engine.createObject("Panel" + std::to_string(i), &panels);
            panel.setActive(i == 0);
            *panelFields[i] = &panel;
            engine::SceneObject& button = engine.createObject("Button" + std::to_string(i), &panels);
            button.addComponent<engine::Image>().color = kNormal;
            *buttonFields[i] = &button.addComponent<engine::Button>();
        }
        camera = &engine.createObject("Main Camera").addComponent<TX_ShowroomCamera>();
        camera->object().setTag("MainCamera");
    }
    static TX_ModHandler& handler() { return *TX_ModHandler::Instance(); }
    bool panelShown(int i) const { return object("ModPanels/Panel" + std::to_string(i)).activeSelf(); }
    engine::Button& categoryButton(int i) const {
        return *object("ModPanels/Button" + std::to_string(i)).getComponent<engine::Button>();
    }

    TX_ShowroomCamera* camera = nullptr;
};

TEST_F(ModHandlerTest, ChoosingAPanelShowsOnlyThatOneAndShowingAnotherCarClosesIt) {
    openGarageWithModPanels();
    handler().ChooseClass(&object("ModPanels/Panel3"));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(panelShown(i), i == 3) << i;
    menu().SelectNext();
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(panelShown(i)) << i;
}

TEST_F(ModHandlerTest, TheChosenCategoryIsPureGreenAndTheOthersTakeTheNormalColour) {
    openGarageWithModPanels();
    handler().orgButtonColor = kNormal;
    handler().CheckButtonColors(&categoryButton(4));
    handler().CheckButtonColors(&categoryButton(6));
    for (int i = 0; i < 8; ++i) {
        const engine::Color shown = categoryButton(i).object().getComponent<engine::Image>()->color;
        EXPECT_EQ(shown, i == 6 ? TX_ModHandler::kChosenButtonColor : kNormal) << i;
    }
}

// No car has a paint, wheel, upgrade, decal, neon, spoiler or siren manager
// yet, so those categories are closed; the general customisation stays open.
TEST_F(ModHandlerTest, CategoriesWithoutTheirManagerOnTheCarAreClosed) {
    openGarageWithModPanels();
    frames(1);
    ASSERT_EQ(handler().currentApplier.get(), menu().currentCar->ModApplier());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(categoryButton(i).interactable, i == 2) << i;
}

TEST_F(ModHandlerTest, CameraControlsSetTheShowroomCamerasOrbit) {
    openGarageWithModPanels();
    handler().ToggleAutoRotation(false);
    handler().SetHorizontal(135.0f);
    handler().SetVertical(20.0f);
    EXPECT_FALSE(camera->orbitingNow);
    EXPECT_EQ(camera->orbitX, 135.0f);
    EXPECT_EQ(camera->orbitY, 20.0f);
}

}  // namespace
}  // namespace garagetest
