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
#include "game/garage/TX_VehicleUpgrade_PaintManager.h"
#include "game/garage/TX_VehicleUpgrade_UpgradeManager.h"
#include "game/garage/TX_VehicleUpgrade_WheelManager.h"

TX_ModHandler* TX_ModHandler::Instance() {
    engine::Engine* engine = engine::Engine::current();
    return engine != nullptr ? &instance_.findOrCreate(*engine, "TX_ModHandler") : nullptr;
}

std::array<engine::ObjectRef, 8> TX_ModHandler::panels() const {
    return {colorClass, wheelClass, modificationClass, upgradesClass, decalsClass, neonsClass, spoilerClass, sirenClass};
}

std::array<engine::Ref<engine::Button>, 8> TX_ModHandler::categoryButtons() const {
    return {bodyPaintButton, rimButton,   customizationButton, upgradeButton,
            decalsButton,    neonsButton, spoilersButton,      sirensButton};
}

void TX_ModHandler::ChooseClass(engine::SceneObject* panel) {
    for (const engine::ObjectRef& each : panels())
        if (engine::SceneObject* shown = each.get()) shown->setActive(false);
    if (panel != nullptr) panel->setActive(true);
}

namespace {

void paintImage(const engine::Button* button, engine::Color color) {
    if (button == nullptr) return;
    if (auto* image = button->object().getComponent<engine::Image>()) image->color = color;
}

}  // namespace

void TX_ModHandler::CheckButtonColors(engine::Button* button) {
    for (const engine::Ref<engine::Button>& each : categoryButtons()) paintImage(each.get(), orgButtonColor);
    paintImage(button, kChosenButtonColor);
}

bool TX_ModHandler::BuyProperty(int price, const std::string& prefsKey) {
    return TX_API::Purchase(prefsKey, TX_API::Currency::Coins, price);
}

template <class M>
M* TX_ModHandler::shownCarManager() const {
    const TX_ModApplier* applier = engine().findComponent<TX_ModApplier>();
    return applier != nullptr ? applier->object().getComponentInChildren<M>() : nullptr;
}

void TX_ModHandler::Paint(engine::Color color) {
    if (auto* paint = shownCarManager<TX_VehicleUpgrade_PaintManager>()) paint->Paint(color);
}

void TX_ModHandler::ChangeWheels(int wheelIndex) {
    if (auto* wheels = shownCarManager<TX_VehicleUpgrade_WheelManager>()) wheels->UpdateWheel(wheelIndex);
}

void TX_ModHandler::UpgradeSpeed() {
    if (auto* upgrades = shownCarManager<TX_VehicleUpgrade_UpgradeManager>()) upgrades->UpgradeEngine();
}

void TX_ModHandler::UpgradeHandling() {
    if (auto* upgrades = shownCarManager<TX_VehicleUpgrade_UpgradeManager>()) upgrades->UpgradeHandling();
}

void TX_ModHandler::UpgradeBrake() {
    if (auto* upgrades = shownCarManager<TX_VehicleUpgrade_UpgradeManager>()) upgrades->UpgradeBrake();
}

void TX_ModHandler::SetDecalIndex(int index) {
    const TX_ModApplier* applier = currentApplier.get();
    auto* decals = applier != nullptr ? applier->object().getComponentInChildren<TX_VehicleUpgrade_DecalManager>() : nullptr;
    if (decals != nullptr) decals->selectedIndex = index;
}

TX_ShowroomCamera* TX_ModHandler::showroomCamera() const {
    engine::SceneObject* mainCamera = engine().findObjectWithTag("MainCamera");
    TX_ShowroomCamera* camera = mainCamera != nullptr ? mainCamera->getComponent<TX_ShowroomCamera>() : nullptr;
    if (camera == nullptr) engine::Log::warning("TX_ModHandler: the main camera has no TX_ShowroomCamera", &object());
    return camera;
}

void TX_ModHandler::ToggleAutoRotation(bool state) {
    if (TX_ShowroomCamera* camera = showroomCamera()) camera->orbitingNow = state;
}

void TX_ModHandler::SetHorizontal(float hor) {
    if (TX_ShowroomCamera* camera = showroomCamera()) camera->orbitX = hor;
}

void TX_ModHandler::SetVertical(float ver) {
    if (TX_ShowroomCamera* camera = showroomCamera()) camera->orbitY = ver;
}

void TX_ModHandler::onCreate() {
    if (const engine::Button* button = bodyPaintButton.get())
        if (const auto* image = button->object().getComponent<engine::Image>()) orgButtonColor = image->color;
}

void TX_ModHandler::onFrame() {
    if (TX_MainMenuManager* menu = TX_MainMenuManager::Instance())
        if (TX_PlayerManager* car = menu->currentCar.get()) currentApplier = car->ModApplier();
    if (!currentApplier) return;
    // A category opens only for a car that has its manager; no car has any
    // of the seven managers yet. The general customisation button is never
    // changed.
    for (const engine::Ref<engine::Button>& managed :
         {bodyPaintButton, rimButton, upgradeButton, decalsButton, neonsButton, spoilersButton, sirensButton})
        if (engine::Button* button = managed.get()) button->interactable = false;
}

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
