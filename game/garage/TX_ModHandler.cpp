/*
 * Connects the garage's buttons, panels and read-outs to the car on show and to the showroom
 * camera. onFrame refreshes currentApplier from the main menu, then opens or closes categories
 * according to the managers that applier can find. Paint, wheel and level operations search the
 * scene for an applier at the moment of the call, while SetDecalIndex relies on the one onFrame
 * stored. A missing car, manager, button or camera turns the operation concerned into a no-op.
 */
#include "game/garage/TX_ModHandler.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/TX_API.h"
#include "game/core/TX_PlayerManager.h"
#include "game/garage/TX_MainMenuManager.h"
#include "game/garage/TX_ModApplier.h"
#include "game/garage/TX_ShowroomCamera.h"
#include "game/garage/TX_VehicleUpgrade_DecalManager.h"
#include "game/garage/TX_VehicleUpgrade_NeonManager.h"
#include "game/garage/TX_VehicleUpgrade_PaintManager.h"
#include "game/garage/TX_VehicleUpgrade_SirenManager.h"
#include "game/garage/TX_VehicleUpgrade_SpoilerManager.h"
#include "game/garage/TX_VehicleUpgrade_UpgradeManager.h"
#include "game/garage/TX_VehicleUpgrade_WheelManager.h"

TX_ModHandler* TX_ModHandler::Instance() {
    engine::Engine* engine = engine::Engine::current();
    return engine != nullptr ? &instance_.findOrCreate(*engine, "TX_ModHandler") : nullptr;
}

// ChooseClass hides exactly this list, so a panel left out of it would stay visible when another
// is chosen.
std::array<engine::ObjectRef, 8> TX_ModHandler::panels() const {
    return {colorClass, wheelClass, modificationClass, upgradesClass, decalsClass, neonsClass, spoilerClass, sirenClass};
}

// CheckButtonColors resets exactly this list, so a button left out would stay green after another
// is chosen.
std::array<engine::Ref<engine::Button>, 8> TX_ModHandler::categoryButtons() const {
    return {bodyPaintButton, rimButton,   customizationButton, upgradeButton,
            decalsButton,    neonsButton, spoilersButton,      sirensButton};
}

void TX_ModHandler::ChooseClass(engine::SceneObject* panel) {
    for (const engine::ObjectRef& each : panels())
        if (engine::SceneObject* shown = each.get()) shown->setActive(false);
    // Shown last, because panel may be one of those just hidden.
    if (panel != nullptr) panel->setActive(true);
}

namespace {

// Accepts a null button and a button without an Image, so unset category references need no test
// at the call sites.
void paintImage(const engine::Button* button, engine::Color color) {
    if (button == nullptr) return;
    if (auto* image = button->object().getComponent<engine::Image>()) image->color = color;
}

}  // namespace

// The reset comes first; the other way round it would wipe the chosen button's green at once. A
// null button leaves every category in its normal colour.
void TX_ModHandler::CheckButtonColors(engine::Button* button) {
    for (const engine::Ref<engine::Button>& each : categoryButtons()) paintImage(each.get(), orgButtonColor);
    paintImage(button, kChosenButtonColor);
}

bool TX_ModHandler::BuyProperty(int price, const std::string& prefsKey) {
    return TX_API::Purchase(prefsKey, TX_API::Currency::Coins, price);
}

// M is deduced from the accessor passed in: &TX_ModApplier::paintManager yields a
// TX_VehicleUpgrade_PaintManager pointer. The search runs on each call, so a change of car needs
// no update here. Null means either that the scene has no active applier or that its car lacks the
// manager.
template <class M>
M* TX_ModHandler::shownCarManager(M* (TX_ModApplier::*manager)()) const {
    TX_ModApplier* applier = engine().findComponent<TX_ModApplier>();
    return applier != nullptr ? (applier->*manager)() : nullptr;
}

// Body and spoilers are handled independently, so a car without a paint manager can still have its
// spoilers coloured.
void TX_ModHandler::Paint(engine::Color color) {
    if (auto* paint = shownCarManager(&TX_ModApplier::paintManager)) paint->Paint(color);
    if (auto* spoilers = shownCarManager(&TX_ModApplier::spoilerManager))
        if (spoilers->paintSpoilers) spoilers->Paint(color);
}

void TX_ModHandler::ChangeWheels(int wheelIndex) {
    if (auto* wheels = shownCarManager(&TX_ModApplier::wheelManager)) wheels->UpdateWheel(wheelIndex);
}

// Neither this nor the two methods below test coins or the level cap.
// TX_UIModificationUpgrade::BuyUpgrade does so first, then calls them from inside its purchase.
void TX_ModHandler::UpgradeSpeed() {
    if (auto* upgrades = shownCarManager(&TX_ModApplier::upgradeManager)) upgrades->UpgradeEngine();
}

void TX_ModHandler::UpgradeHandling() {
    if (auto* upgrades = shownCarManager(&TX_ModApplier::upgradeManager)) upgrades->UpgradeHandling();
}

void TX_ModHandler::UpgradeBrake() {
    if (auto* upgrades = shownCarManager(&TX_ModApplier::upgradeManager)) upgrades->UpgradeBrake();
}

// Does nothing until onFrame has stored an applier, as it does not search the scene itself.
void TX_ModHandler::SetDecalIndex(int index) {
    TX_ModApplier* applier = currentApplier.get();
    if (TX_VehicleUpgrade_DecalManager* decals = applier != nullptr ? applier->decalManager() : nullptr)
        decals->selectedIndex = index;
}

// Looked up by tag on each call, so a replaced main camera is picked up. The warning covers both a
// missing tagged object and one without the component; the callers then skip their change.
TX_ShowroomCamera* TX_ModHandler::showroomCamera() const {
    engine::SceneObject* mainCamera = engine().findObjectWithTag("MainCamera");
    TX_ShowroomCamera* camera = mainCamera != nullptr ? mainCamera->getComponent<TX_ShowroomCamera>() : nullptr;
    if (camera == nullptr) engine::Log::warning("TX_ModHandler: the main camera has no TX_ShowroomCamera", &object());
    return camera;
}

void TX_ModHandler::ToggleAutoRotation(bool state) {
    if (TX_ShowroomCamera* camera = showroomCamera()) camera->orbitingNow = state;
}

// While orbitingNow is set, the camera goes on turning from the yaw given here.
void TX_ModHandler::SetHorizontal(float hor) {
    if (TX_ShowroomCamera* camera = showroomCamera()) camera->orbitX = hor;
}

// The camera clamps this to its minY..maxY range in its next late update.
void TX_ModHandler::SetVertical(float ver) {
    if (TX_ShowroomCamera* camera = showroomCamera()) camera->orbitY = ver;
}

// Must run before CheckButtonColors first paints a button, or the green could be taken for the
// normal colour. Without a button or image the default white stays.
void TX_ModHandler::onCreate() {
    if (const engine::Button* button = bodyPaintButton.get())
        if (const auto* image = button->object().getComponent<engine::Image>()) orgButtonColor = image->color;
}

// With no menu or no current car the previous applier is kept; nothing below runs until one is
// known.
void TX_ModHandler::onFrame() {
    if (TX_MainMenuManager* menu = TX_MainMenuManager::Instance())
        if (TX_PlayerManager* car = menu->currentCar.get()) currentApplier = car->ModApplier();
    if (!currentApplier) return;
    // A category opens only for a car that has its manager. The general
    // customisation button is never changed.
    TX_ModApplier& car = *currentApplier.get();
    // Works in both directions: a category closed for one car opens again when the next car has
    // the manager.
    const auto open = [](const engine::Ref<engine::Button>& category, bool hasManager) {
        if (engine::Button* button = category.get()) button->interactable = hasManager;
    };
    open(upgradeButton, car.upgradeManager() != nullptr);
    open(decalsButton, car.decalManager() != nullptr);
    open(spoilersButton, car.spoilerManager() != nullptr);
    open(sirensButton, car.sirenManager() != nullptr);
    open(neonsButton, car.neonManager() != nullptr);
    open(rimButton, car.wheelManager() != nullptr);
    open(bodyPaintButton, car.paintManager() != nullptr);

    const engine::Button* upgrades = upgradeButton.get();
    // This test also guards the dereference below: interactable was set from upgradeManager() !=
    // nullptr earlier in this same call. When it stops here, the read-outs keep their last text.
    if (upgrades == nullptr || !upgrades->interactable) return;
    const TX_VehicleUpgrade_UpgradeManager& levels = *car.upgradeManager();
    const auto show = [](const engine::Ref<engine::Text>& label, int level) {
        if (engine::Text* text = label.get()) text->text = std::to_string(level);
    };
    show(speedUpgradeLevel, levels.engineLevel);
    show(handlingUpgradeLevel, levels.handlingLevel);
    show(brakeUpgradeLevel, levels.brakeLevel);
}

// Registers the references a scene supplies; currentApplier and orgButtonColor are left out
// because they are worked out at run time.
void TX_ModHandler::describe(engine::TypeBuilder<TX_ModHandler>& type) {
    type.field("colorClass", &TX_ModHandler::colorClass)
        .field("wheelClass", &TX_ModHandler::wheelClass)
        .field("modificationClass", &TX_ModHandler::modificationClass)
        .field("upgradesClass", &TX_ModHandler::upgradesClass)
        .field("decalsClass", &TX_ModHandler::decalsClass)
        .field("neonsClass", &TX_ModHandler::neonsClass)
        .field("spoilerClass", &TX_ModHandler::spoilerClass)
        .field("sirenClass", &TX_ModHandler::sirenClass)
        .field("bodyPaintButton", &TX_ModHandler::bodyPaintButton)
        .field("rimButton", &TX_ModHandler::rimButton)
        .field("customizationButton", &TX_ModHandler::customizationButton)
        .field("upgradeButton", &TX_ModHandler::upgradeButton)
        .field("decalsButton", &TX_ModHandler::decalsButton)
        .field("neonsButton", &TX_ModHandler::neonsButton)
        .field("spoilersButton", &TX_ModHandler::spoilersButton)
        .field("sirensButton", &TX_ModHandler::sirensButton)
        .field("speedUpgradeLevel", &TX_ModHandler::speedUpgradeLevel)
        .field("handlingUpgradeLevel", &TX_ModHandler::handlingUpgradeLevel)
        .field("brakeUpgradeLevel", &TX_ModHandler::brakeUpgradeLevel);
}
