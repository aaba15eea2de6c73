// The modification controller: one panel at a time, the chosen category in
// pure green, categories open only for managers the car has, showing
// another car closes every panel, and the camera controls.

#include "GarageFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/TX_PlayerManager.h"
#include "game/garage/TX_ModApplier.h"
#include "game/garage/TX_ShowroomCamera.h"
#include "game/garage/TX_VehicleUpgrade_DecalManager.h"
#include "game/garage/TX_VehicleUpgrade_NeonManager.h"
#include "game/garage/TX_VehicleUpgrade_PaintManager.h"
#include "game/garage/TX_VehicleUpgrade_SirenManager.h"
#include "game/garage/TX_VehicleUpgrade_SpoilerManager.h"
#include "game/garage/TX_VehicleUpgrade_UpgradeManager.h"
#include "game/garage/TX_VehicleUpgrade_WheelManager.h"

#include <array>
#include <set>

namespace garagetest {
namespace {

// Builds eight panels and eight buttons in one shared order, so a single index stands for a
// category in every test: 3 is both the upgrades panel and the upgrades button. The tests reach
// them by object path, such as "ModPanels/Panel3".
class ModHandlerTest : public GarageFixture {
protected:
    static constexpr engine::Color kNormal{0.2f, 0.3f, 0.4f, 1.0f};

    // Has to be the first call of a test. The scene is loaded and run for one frame before the
    // handler is fetched, since handler() dereferences the instance without a check. The camera
    // pointer is also null until this has run.
    void openGarageWithModPanels() {
        const int scene = addGarageScene();
        engine.loadScene(scene);
        frames(1);
        TX_ModHandler& mods = handler();
        engine::SceneObject& panels = engine.createObject("ModPanels");
        // This list and the button list below must keep the same order, as the loop fills both
        // with the same index. Swapping two entries in one of them would pair a panel with another
        // category's button.
        const std::array<engine::ObjectRef*, 8> panelFields{&mods.colorClass,    &mods.wheelClass,  &mods.modificationClass,
                                                            &mods.upgradesClass, &mods.decalsClass, &mods.neonsClass,
                                                            &mods.spoilerClass,  &mods.sirenClass};
        const std::array<engine::Ref<engine::Button>*, 8> buttonFields{
            &mods.bodyPaintButton, &mods.rimButton,   &mods.customizationButton, &mods.upgradeButton,
            &mods.decalsButton,    &mods.neonsButton, &mods.spoilersButton,      &mods.sirensButton};
        for (std::size_t i = 0; i < 8; ++i) {
            engine::SceneObject& panel = engine.createObject("Panel" + std::to_string(i), &panels);
            // Panel 0 starts open and the others closed, so choosing a different panel has
            // something to hide.
            panel.setActive(i == 0);
            *panelFields[i] = &panel;
            engine::SceneObject& button = engine.createObject("Button" + std::to_string(i), &panels);
            // The image sits on the button's own object, because the colour test reads it from
            // there. Its starting colour is not the green of a chosen button, so a change shows.
            button.addComponent<engine::Image>().color = kNormal;
            *buttonFields[i] = &button.addComponent<engine::Button>();
        }
        // The camera is not handed to the handler through a field here, so the camera controls
        // have to reach it in the scene by themselves.
        camera = &engine.createObject("Main Camera").addComponent<TX_ShowroomCamera>();
        camera->object().setTag("MainCamera");
    }
    static TX_ModHandler& handler() { return *TX_ModHandler::Instance(); }
    // Reads the panel's own switch, not whether its parents are active too.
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
    // No frame runs between this call and the checks, so the panels must close within the call and
    // not at the next update.
    menu().SelectNext();
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(panelShown(i)) << i;
}

TEST_F(ModHandlerTest, TheChosenCategoryIsPureGreenAndTheOthersTakeTheNormalColour) {
    openGarageWithModPanels();
    handler().orgButtonColor = kNormal;
    handler().CheckButtonColors(&categoryButton(4));
    // The second choice follows the first directly. Button 4 turns green and must then go back to
    // the normal colour, which leaves 6 as the only green one.
    handler().CheckButtonColors(&categoryButton(6));
    for (int i = 0; i < 8; ++i) {
        const engine::Color shown = categoryButton(i).object().getComponent<engine::Image>()->color;
        EXPECT_EQ(shown, i == 6 ? TX_ModHandler::kChosenButtonColor : kNormal) << i;
    }
}

// The fixture's cars have no paint, wheel, upgrade, decal, neon, spoiler or
// siren manager, so those categories are closed; the general customisation
// stays open.
TEST_F(ModHandlerTest, CategoriesWithoutTheirManagerOnTheCarAreClosed) {
    openGarageWithModPanels();
    // The buttons were created after the scene's first frame, so the handler needs one more frame
    // to set which of them can be pressed.
    frames(1);
    ASSERT_EQ(handler().currentApplier.get(), menu().currentCar->ModApplier());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(categoryButton(i).interactable, i == 2) << i;
}

// Categories are numbered as the buttons: 0 paint, 1 wheels, 3 upgrades,
// 4 decals, 5 neon, 6 spoilers, 7 sirens.
TEST_F(ModHandlerTest, EachCategoryOpensOnceTheCarOnShowHasItsManager) {
    openGarageWithModPanels();
    engine::SceneObject& car = menu().currentCar->object();
    // The rows are deliberately out of numeric order, so a category that opened merely by counting
    // managers would be noticed. The lambdas capture nothing, which lets them convert to plain
    // function pointers.
    const struct {
        int category;
        void (*add)(engine::SceneObject&);
    } rows[] = {{4, [](engine::SceneObject& o) { o.addComponent<TX_VehicleUpgrade_DecalManager>(); }},
                {0, [](engine::SceneObject& o) { o.addComponent<TX_VehicleUpgrade_PaintManager>(); }},
                {1, [](engine::SceneObject& o) { o.addComponent<TX_VehicleUpgrade_WheelManager>(); }},
                {3, [](engine::SceneObject& o) { o.addComponent<TX_VehicleUpgrade_UpgradeManager>(); }},
                {6, [](engine::SceneObject& o) { o.addComponent<TX_VehicleUpgrade_SpoilerManager>(); }},
                {5, [](engine::SceneObject& o) { o.addComponent<TX_VehicleUpgrade_NeonManager>(); }},
                {7, [](engine::SceneObject& o) { o.addComponent<TX_VehicleUpgrade_SirenManager>(); }}};
    // Holds the categories expected to be open and starts with 2, which needs no manager. It grows
    // with the rows: {2, 4} after the first, {0, 2, 4} after the second, and all eight at the end.
    std::set<int> open{2};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.category);
        // The manager goes on a child object of the car, not on the car itself, so the search has
        // to include children.
        row.add(engine.createObject("AddOn" + std::to_string(row.category), &car));
        open.insert(row.category);
        frames(1);
        // Checks every category after each row, so an earlier one that closed again, or a later
        // one that opened too soon, fails at that row.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(categoryButton(i).interactable, open.count(i) == 1) << i;
    }
}

TEST_F(ModHandlerTest, CameraControlsSetTheShowroomCamerasOrbit) {
    openGarageWithModPanels();
    // Automatic rotation goes off first, and no frame runs before the checks. The angles are thus
    // read exactly as they were set, which is why plain equality is enough for the floats.
    handler().ToggleAutoRotation(false);
    handler().SetHorizontal(135.0f);
    handler().SetVertical(20.0f);
    EXPECT_FALSE(camera->orbitingNow);
    EXPECT_EQ(camera->orbitX, 135.0f);
    EXPECT_EQ(camera->orbitY, 20.0f);
}

}  // namespace
}  // namespace garagetest
