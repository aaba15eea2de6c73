/*
 * Makes the game's C++ classes known to the engine by name, so that data files and scenarios can
 * refer to them as text. registerGameTypes goes through the game area by area, adding structs,
 * assets, enums and components to one registry and filing component methods as entry points under
 * "Type.Method" names. It ends by handing the same registry to the open-world and waypoint lists.
 * nameGameLayers is a separate step on the engine's layer table, and neither function calls the
 * other.
 */
#include "game/GameTypes.h"

#include "engine/EntryPoints.h"
#include "engine/Layers.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/SelectablePlayerCars.h"
#include "game/core/TX_Ads.h"
#include "game/core/TX_AnimateTextOnChange.h"
#include "game/core/TX_CheckOutOfBounds.h"
#include "game/core/TX_CountAnimation.h"
#include "game/core/TX_GameplayManager.h"
#include "game/core/TX_InfoDisplayer.h"
#include "game/core/TX_NoDriftZone.h"
#include "game/core/TX_PlayerCars.h"
#include "game/core/TX_PlayerManager.h"
#include "game/core/TX_Prop.h"
#include "game/core/TX_SelectableWheels.h"
#include "game/core/TX_Settings.h"
#include "game/core/TX_UICanvasManager.h"
#include "game/core/TX_UIInformer.h"
#include "game/core/Wheels.h"
#include "game/garage/TX_MainMenuManager.h"
#include "game/garage/TX_ModApplier.h"
#include "game/garage/TX_ModHandler.h"
#include "game/garage/HouseAdLanding.h"
#include "game/garage/NoAdvertsOffer.h"
#include "game/garage/RaceReturnAdvert.h"
#include "game/garage/TX_ShowroomCamera.h"
#include "game/garage/TX_UIModificationColor.h"
#include "game/garage/TX_UIModificationUpgrade.h"
#include "game/garage/TX_UIModificationWheel.h"
#include "game/garage/TX_UI_SetDecal.h"
#include "game/garage/TX_VehicleUpgrade_Brake.h"
#include "game/garage/TX_VehicleUpgrade_Decal.h"
#include "game/garage/TX_VehicleUpgrade_DecalManager.h"
#include "game/garage/TX_VehicleUpgrade_Engine.h"
#include "game/garage/TX_VehicleUpgrade_Handling.h"
#include "game/garage/TX_VehicleUpgrade_Paint.h"
#include "game/garage/TX_VehicleUpgrade_PaintManager.h"
#include "game/garage/TX_VehicleUpgrade_UpgradeManager.h"
#include "game/garage/TX_UI_Neon.h"
#include "game/garage/TX_UI_Siren.h"
#include "game/garage/TX_UI_Spoiler.h"
#include "game/garage/TX_VehicleUpgrade_Neon.h"
#include "game/garage/TX_VehicleUpgrade_NeonManager.h"
#include "game/garage/TX_VehicleUpgrade_Siren.h"
#include "game/garage/TX_VehicleUpgrade_SirenManager.h"
#include "game/garage/TX_VehicleUpgrade_Spoiler.h"
#include "game/garage/TX_VehicleUpgrade_SpoilerManager.h"
#include "game/garage/TX_VehicleUpgrade_WheelManager.h"
#include "game/openworld/AdMobRewardCheck.h"
#include "game/openworld/AppodealAd.h"
#include "game/openworld/OpenWorldTypes.h"
#include "game/openworld/TX_UI_RewardedAd.h"
#include "game/options/TX_ButtonSlideAnimation.h"
#include "game/options/TX_OptionsManager.h"
#include "game/options/TX_QualitySettingsApplier.h"
#include "game/options/TX_SoundtrackManager.h"
#include "game/options/TX_CreateAudioSource.h"
#include "game/options/TX_PlaySound.h"
#include "game/options/TX_SetFOVFromAnim.h"
#include "game/options/TX_TextToCameraRotation.h"
#include "game/options/TX_UIFade.h"
#include "game/options/TX_UIKeyEnter.h"
#include "game/options/TX_UIMobileDrag.h"
#include "game/options/TX_UIShowInfoOnMouseEnter.h"
#include "game/options/TX_UISkipIntro.h"
#include "game/options/TX_VehicleShadow.h"
#include "game/waypoint/WaypointTypes.h"

// The registry has to be filled before data that names these types is loaded; the data-file fuzzer
// calls this after the engine's own types and before its first load. The compiler does not tie the
// strings to the C++ names, so renaming a class leaves its string working, while changing a string
// breaks the data that uses it. A new type with entry points also needs its header above, because
// a member pointer needs the complete class.
void registerGameTypes(engine::TypeRegistry& types) {
    // Profile and settings assets.
    types.addStruct<SelectablePlayerCars>("SelectablePlayerCars");
    types.addStruct<Wheels>("Wheels");
    // Types added with addAsset can be loaded by file name through the asset library, as the
    // fuzzer's load<TX_Settings>("Fuzz") does with Fuzz.json.
    types.addAsset<TX_Settings>("TX_Settings");
    types.addAsset<TX_PlayerCars>("TX_PlayerCars");
    types.addAsset<TX_SelectableWheels>("TX_SelectableWheels");
    types.addAsset<TX_Ads>("TX_Ads");

    // The race.
    types.addEnum<TX_GameplayManager::GameType>(
        "TX_GameplayManager.GameType",
        {{"CountDown", TX_GameplayManager::GameType::CountDown}, {"FreeRide", TX_GameplayManager::GameType::FreeRide}});
    // The enum above is filed under its owner's name, a dot and its own name, like the other
    // nested enums here. Only the listed pairs give a value a text, so a new GameType value needs
    // a pair as well as an enumerator.
    types.addComponent<TX_GameplayManager>("TX_GameplayManager");
    // The race's public operations, for the scene's controls and scenarios.
    engine::EntryPoints& entryPoints = types.entryPoints();
    // entryPoints is a reference to an object reached through the registry; entries added to a
    // copy would be gone when this function returns. A member pointer carries its class, so these
    // calls need no template argument. The compiler checks that the method exists, but not that
    // the string matches it.
    entryPoints.add("TX_GameplayManager.Pause", &TX_GameplayManager::Pause);
    entryPoints.add("TX_GameplayManager.Quit", &TX_GameplayManager::Quit);
    entryPoints.add("TX_GameplayManager.Restart", &TX_GameplayManager::Restart);
    entryPoints.add("TX_GameplayManager.Replay", &TX_GameplayManager::Replay);

    // The gameplay HUD, its buttons and its text widgets.
    types.addComponent<TX_UICanvasManager>("TX_UICanvasManager");
    // Restart, Replay and Quit are entry points of TX_GameplayManager too, and the type prefix is
    // what keeps the two sets apart when a control is bound.
    entryPoints.add("TX_UICanvasManager.Restart", &TX_UICanvasManager::Restart);
    entryPoints.add("TX_UICanvasManager.Replay", &TX_UICanvasManager::Replay);
    entryPoints.add("TX_UICanvasManager.Quit", &TX_UICanvasManager::Quit);
    types.addComponent<TX_CountAnimation>("TX_CountAnimation");
    entryPoints.add("TX_CountAnimation.Count", &TX_CountAnimation::Count);
    entryPoints.add("TX_CountAnimation.GetNumber", &TX_CountAnimation::GetNumber);
    types.addComponent<TX_AnimateTextOnChange>("TX_AnimateTextOnChange");
    entryPoints.add("TX_AnimateTextOnChange.Shake", &TX_AnimateTextOnChange::Shake);

    // Drift scoring and the track's scene pieces.
    types.addComponent<TX_PlayerManager>("TX_PlayerManager");
    // Like TX_PlayerManager above, these three are registered by type alone: this list gives
    // controls and scenarios nothing to call on them.
    types.addComponent<TX_CheckOutOfBounds>("TX_CheckOutOfBounds");
    types.addComponent<TX_Prop>("TX_Prop");
    types.addComponent<TX_NoDriftZone>("TX_NoDriftZone");

    // The garage's pop-ups and the one-line informer.
    types.addEnum<TX_InfoDisplayer::InfoType>("TX_InfoDisplayer.InfoType",
                                              {{"NotEnoughMoney", TX_InfoDisplayer::InfoType::NotEnoughMoney},
                                               {"Rewarded", TX_InfoDisplayer::InfoType::Rewarded},
                                               {"Info", TX_InfoDisplayer::InfoType::Info}});
    types.addComponent<TX_InfoDisplayer>("TX_InfoDisplayer");
    entryPoints.add("TX_InfoDisplayer.CloseInfo", &TX_InfoDisplayer::CloseInfo);
    // There can be several copies of the informer, so its entry point is added with a second
    // function, InCharge, that supplies the instance. The other entry points here are given a
    // method or a lambda alone.
    types.addComponent<TX_UIInformer>("TX_UIInformer");
    // The informer in charge is the first one; later scenes' copies hand over to it.
    entryPoints.addOnInstance("TX_UIInformer.Info", &TX_UIInformer::Info, &TX_UIInformer::InCharge);

    types.addComponent<TX_CreateAudioSource>("TX_CreateAudioSource");
    types.addComponent<TX_PlaySound>("TX_PlaySound");
    entryPoints.add("TX_PlaySound.PlayCurrentSound", &TX_PlaySound::PlayCurrentSound);

    // The options screen, the scenes' quality and volume, the music.
    types.addComponent<TX_OptionsManager>("TX_OptionsManager");
    // Each option has an entry point of its own instead of one call that takes the option's name,
    // so a new option needs both a method and a line here before a control can set it.
    entryPoints.add("TX_OptionsManager.SetControllerType", &TX_OptionsManager::SetControllerType);
    entryPoints.add("TX_OptionsManager.SetQuality", &TX_OptionsManager::SetQuality);
    entryPoints.add("TX_OptionsManager.SetMasterVolume", &TX_OptionsManager::SetMasterVolume);
    entryPoints.add("TX_OptionsManager.SetMusicVolume", &TX_OptionsManager::SetMusicVolume);
    entryPoints.add("TX_OptionsManager.SetDrawDistance", &TX_OptionsManager::SetDrawDistance);
    entryPoints.add("TX_OptionsManager.SetLensFlare", &TX_OptionsManager::SetLensFlare);
    entryPoints.add("TX_OptionsManager.SetBloom", &TX_OptionsManager::SetBloom);
    entryPoints.add("TX_OptionsManager.SetMotionBlur", &TX_OptionsManager::SetMotionBlur);
    entryPoints.add("TX_OptionsManager.SetAO", &TX_OptionsManager::SetAO);
    entryPoints.add("TX_OptionsManager.SetAntiAliasing", &TX_OptionsManager::SetAntiAliasing);
    entryPoints.add("TX_OptionsManager.SetShadows", &TX_OptionsManager::SetShadows);
    entryPoints.add("TX_OptionsManager.SetRTReflections", &TX_OptionsManager::SetRTReflections);
    entryPoints.add("TX_OptionsManager.SetSSR", &TX_OptionsManager::SetSSR);
    entryPoints.add("TX_OptionsManager.OnUpdate", &TX_OptionsManager::OnUpdate);
    entryPoints.add("TX_OptionsManager.QuitGame", &TX_OptionsManager::QuitGame);
    types.addComponent<TX_QualitySettingsApplier>("TX_QualitySettingsApplier");
    entryPoints.add("TX_QualitySettingsApplier.Check", &TX_QualitySettingsApplier::Check);
    types.addComponent<TX_SoundtrackManager>("TX_SoundtrackManager");

    // The garage: the showroom and its purchases, the modification
    // controller, each car's applier and the orbit camera.
    types.addComponent<TX_MainMenuManager>("TX_MainMenuManager");
    entryPoints.add("TX_MainMenuManager.BuyCar", &TX_MainMenuManager::BuyCar);
    entryPoints.add("TX_MainMenuManager.BuyCarWithDiamond", &TX_MainMenuManager::BuyCarWithDiamond);
    entryPoints.add("TX_MainMenuManager.SelectPrevious", &TX_MainMenuManager::SelectPrevious);
    entryPoints.add("TX_MainMenuManager.SelectNext", &TX_MainMenuManager::SelectNext);
    entryPoints.add("TX_MainMenuManager.SelectCar", &TX_MainMenuManager::SelectCar);
    entryPoints.add("TX_MainMenuManager.OpenMenu", &TX_MainMenuManager::OpenMenu);
    entryPoints.add("TX_MainMenuManager.SelectScene", &TX_MainMenuManager::SelectScene);
    // The lambda writes the call out with no arguments and returns nothing, where a member pointer
    // would bring the method's full parameter list and return type. A member pointer also carries
    // no default arguments. The lambda's type names no component that could be deduced, so the
    // class is given as the template argument.
    entryPoints.add<TX_MainMenuManager>("TX_MainMenuManager.OpenScene", [](TX_MainMenuManager& menu) { menu.OpenScene(); });
    entryPoints.add("TX_MainMenuManager.Quit", &TX_MainMenuManager::Quit);
    types.addComponent<TX_ModHandler>("TX_ModHandler");
    entryPoints.add("TX_ModHandler.ChooseClass", &TX_ModHandler::ChooseClass);
    entryPoints.add("TX_ModHandler.CheckButtonColors", &TX_ModHandler::CheckButtonColors);
    entryPoints.add("TX_ModHandler.ToggleAutoRotation", &TX_ModHandler::ToggleAutoRotation);
    entryPoints.add("TX_ModHandler.SetHorizontal", &TX_ModHandler::SetHorizontal);
    entryPoints.add("TX_ModHandler.SetVertical", &TX_ModHandler::SetVertical);
    entryPoints.add("TX_ModHandler.ChangeWheels", &TX_ModHandler::ChangeWheels);
    // These strings say Speed where TX_VehicleUpgrade_UpgradeManager below says Engine. They are
    // separate entry points on different components, so one name cannot stand in for the other.
    entryPoints.add("TX_ModHandler.UpgradeSpeed", &TX_ModHandler::UpgradeSpeed);
    entryPoints.add("TX_ModHandler.UpgradeHandling", &TX_ModHandler::UpgradeHandling);
    entryPoints.add("TX_ModHandler.UpgradeBrake", &TX_ModHandler::UpgradeBrake);
    entryPoints.add("TX_ModHandler.SetDecalIndex", &TX_ModHandler::SetDecalIndex);

    // The shop widgets of the upgrade, paint, wheel and decal panels.
    types.addEnum<TX_UIModificationUpgrade::UpgradeClass>(
        "TX_UIModificationUpgrade.UpgradeClass", {{"Speed", TX_UIModificationUpgrade::UpgradeClass::Speed},
                                                  {"Handling", TX_UIModificationUpgrade::UpgradeClass::Handling},
                                                  {"Brake", TX_UIModificationUpgrade::UpgradeClass::Brake}});
    types.addComponent<TX_UIModificationUpgrade>("TX_UIModificationUpgrade");
    entryPoints.add("TX_UIModificationUpgrade.OnClick", &TX_UIModificationUpgrade::OnClick);
    {
        using Color = TX_UIModificationColor::pickedColor;
        // The enclosing block keeps the alias Color local to this one call. The registered string
        // still spells out the owner and the enum, because data never sees the alias.
        types.addEnum<Color>("TX_UIModificationColor.pickedColor",
                             {{"Orange", Color::Orange}, {"Red", Color::Red}, {"Green", Color::Green},
                              {"Blue", Color::Blue}, {"Black", Color::Black}, {"White", Color::White},
                              {"Cyan", Color::Cyan}, {"Magenta", Color::Magenta}, {"Pink", Color::Pink}});
    }
    types.addComponent<TX_UIModificationColor>("TX_UIModificationColor");
    entryPoints.add("TX_UIModificationColor.OnClick", &TX_UIModificationColor::OnClick);
    types.addComponent<TX_UIModificationWheel>("TX_UIModificationWheel");
    // OnClick is filed once for each widget class, since an entry point belongs to one component
    // class: this name does not reach a TX_UIModificationColor.
    entryPoints.add("TX_UIModificationWheel.OnClick", &TX_UIModificationWheel::OnClick);
    types.addComponent<TX_UI_SetDecal>("TX_UI_SetDecal");
    entryPoints.add("TX_UI_SetDecal.SetDecal", &TX_UI_SetDecal::SetDecal);
    entryPoints.add("TX_UI_SetDecal.Buy", &TX_UI_SetDecal::Buy);
    types.addComponent<TX_ModApplier>("TX_ModApplier");
    types.addComponent<TX_ShowroomCamera>("TX_ShowroomCamera");

    // A car's performance upgrades and looks, applied by its TX_ModApplier.
    types.addComponent<TX_VehicleUpgrade_Engine>("TX_VehicleUpgrade_Engine");
    types.addComponent<TX_VehicleUpgrade_Brake>("TX_VehicleUpgrade_Brake");
    types.addComponent<TX_VehicleUpgrade_Handling>("TX_VehicleUpgrade_Handling");
    types.addComponent<TX_VehicleUpgrade_UpgradeManager>("TX_VehicleUpgrade_UpgradeManager");
    // Of the performance upgrades only the manager gets entry points; the engine, brake and
    // handling components above are registered by type alone, so calls by these names go through
    // the manager.
    entryPoints.add("TX_VehicleUpgrade_UpgradeManager.UpgradeEngine", &TX_VehicleUpgrade_UpgradeManager::UpgradeEngine);
    entryPoints.add("TX_VehicleUpgrade_UpgradeManager.UpgradeBrake", &TX_VehicleUpgrade_UpgradeManager::UpgradeBrake);
    entryPoints.add("TX_VehicleUpgrade_UpgradeManager.UpgradeHandling",
                    &TX_VehicleUpgrade_UpgradeManager::UpgradeHandling);
    types.addComponent<TX_VehicleUpgrade_Paint>("TX_VehicleUpgrade_Paint");
    types.addComponent<TX_VehicleUpgrade_PaintManager>("TX_VehicleUpgrade_PaintManager");
    types.addComponent<TX_VehicleUpgrade_WheelManager>("TX_VehicleUpgrade_WheelManager");
    entryPoints.add("TX_VehicleUpgrade_WheelManager.UpdateWheel", &TX_VehicleUpgrade_WheelManager::UpdateWheel);
    types.addComponent<TX_VehicleUpgrade_Decal>("TX_VehicleUpgrade_Decal");
    types.addComponent<TX_VehicleUpgrade_DecalManager>("TX_VehicleUpgrade_DecalManager");
    entryPoints.add("TX_VehicleUpgrade_DecalManager.SetDecalMaterial",
                    &TX_VehicleUpgrade_DecalManager::SetDecalMaterial);

    // A car's add-ons (spoilers, neon underglow, sirens) and their garage buttons.
    types.addComponent<TX_VehicleUpgrade_Spoiler>("TX_VehicleUpgrade_Spoiler");
    types.addComponent<TX_VehicleUpgrade_SpoilerManager>("TX_VehicleUpgrade_SpoilerManager");
    // Spoilers, neon and sirens follow one pattern: the part, its manager with an Upgrade entry
    // point, and further down a garage button with Upgrade and Buy. Another kind of add-on built
    // the same way needs all six registrations.
    entryPoints.add("TX_VehicleUpgrade_SpoilerManager.Upgrade", &TX_VehicleUpgrade_SpoilerManager::Upgrade);
    types.addComponent<TX_VehicleUpgrade_Neon>("TX_VehicleUpgrade_Neon");
    types.addComponent<TX_VehicleUpgrade_NeonManager>("TX_VehicleUpgrade_NeonManager");
    entryPoints.add("TX_VehicleUpgrade_NeonManager.Upgrade", &TX_VehicleUpgrade_NeonManager::Upgrade);
    types.addComponent<TX_VehicleUpgrade_Siren>("TX_VehicleUpgrade_Siren");
    types.addComponent<TX_VehicleUpgrade_SirenManager>("TX_VehicleUpgrade_SirenManager");
    entryPoints.add("TX_VehicleUpgrade_SirenManager.Upgrade", &TX_VehicleUpgrade_SirenManager::Upgrade);
    types.addComponent<TX_UI_Spoiler>("TX_UI_Spoiler");
    // Upgrade and Buy of the three garage buttons go through lambdas that call them without
    // arguments, as with TX_MainMenuManager.OpenScene. The managers' Upgrade methods above are
    // passed as member pointers, so any parameters they have remain part of the entry point.
    entryPoints.add<TX_UI_Spoiler>("TX_UI_Spoiler.Upgrade", [](TX_UI_Spoiler& button) { button.Upgrade(); });
    entryPoints.add<TX_UI_Spoiler>("TX_UI_Spoiler.Buy", [](TX_UI_Spoiler& button) { button.Buy(); });
    types.addComponent<TX_UI_Neon>("TX_UI_Neon");
    entryPoints.add<TX_UI_Neon>("TX_UI_Neon.Upgrade", [](TX_UI_Neon& button) { button.Upgrade(); });
    entryPoints.add<TX_UI_Neon>("TX_UI_Neon.Buy", [](TX_UI_Neon& button) { button.Buy(); });
    types.addComponent<TX_UI_Siren>("TX_UI_Siren");
    entryPoints.add<TX_UI_Siren>("TX_UI_Siren.Upgrade", [](TX_UI_Siren& button) { button.Upgrade(); });
    entryPoints.add<TX_UI_Siren>("TX_UI_Siren.Buy", [](TX_UI_Siren& button) { button.Buy(); });

    // Interface animation widgets.
    types.addEnum<TX_ButtonSlideAnimation::SlideFrom>("TX_ButtonSlideAnimation.SlideFrom",
                                                      {{"Left", TX_ButtonSlideAnimation::SlideFrom::Left},
                                                       {"Right", TX_ButtonSlideAnimation::SlideFrom::Right},
                                                       {"Top", TX_ButtonSlideAnimation::SlideFrom::Top},
                                                       {"Buttom", TX_ButtonSlideAnimation::SlideFrom::Buttom}});
    // Left, Right, Top and Buttom are the texts filed for SlideFrom, and data has to use these
    // spellings.
    types.addComponent<TX_ButtonSlideAnimation>("TX_ButtonSlideAnimation");
    entryPoints.add("TX_ButtonSlideAnimation.Animate", &TX_ButtonSlideAnimation::Animate);
    types.addComponent<TX_UIFade>("TX_UIFade");
    types.addComponent<TX_UIKeyEnter>("TX_UIKeyEnter");
    types.addComponent<TX_UIMobileDrag>("TX_UIMobileDrag");
    types.addComponent<TX_UIShowInfoOnMouseEnter>("TX_UIShowInfoOnMouseEnter");
    types.addComponent<TX_UISkipIntro>("TX_UISkipIntro");
    entryPoints.add("TX_UISkipIntro.OnClick", &TX_UISkipIntro::OnClick);
    types.addComponent<TX_TextToCameraRotation>("TX_TextToCameraRotation");
    types.addComponent<TX_SetFOVFromAnim>("TX_SetFOVFromAnim");
    types.addComponent<TX_VehicleShadow>("TX_VehicleShadow");

    // Adverts: the scene's controller and the rewarded-advert pieces that stay idle.
    types.addComponent<AppodealAd>("AppodealAd");
    // The strings repeat the members' spelling letter for letter, and a control has to name them
    // in the same way.
    entryPoints.add("AppodealAd.acionAd", &AppodealAd::acionAd);
    entryPoints.add("AppodealAd.ShowInter", &AppodealAd::ShowInter);
    entryPoints.add("AppodealAd.HideBannerr", &AppodealAd::HideBannerr);
    types.addComponent<TX_UI_RewardedAd>("TX_UI_RewardedAd");
    // Pieces that stay idle are registered all the same, because a scene's reference to a type or
    // an entry point is looked up by name.
    entryPoints.add("TX_UI_RewardedAd.OnClick", &TX_UI_RewardedAd::OnClick);
    types.addComponent<AdMobRewardCheck>("AdMobRewardCheck");
    types.addComponent<HouseAdLanding>("HouseAdLanding");
    types.addComponent<RaceReturnAdvert>("RaceReturnAdvert");
    types.addComponent<NoAdvertsOffer>("NoAdvertsOffer");
    entryPoints.add("NoAdvertsOffer.Buy", &NoAdvertsOffer::Buy);

    // Both lists add to the same registry, so look there for open-world and waypoint types that
    // are not named above. A caller of registerGameTypes gets them too and should not call these
    // functions again, which would add the same names twice.
    registerOpenWorldTypes(types);
    Keelmark::Waypoint::registerWaypointTypes(types);
}

// Works on the layer table and not on the type registry, so it has to be called on its own. It
// names a single layer and sets no other.
void nameGameLayers(engine::Layers& layers) {
    // The drift assister's own layer, so that collision filters and the
    // crash reset's ignored layers can single it out.
    constexpr int kDriftAssisterLayer = 8;
    // The index is a constant inside this function only. Code that uses the number 8 for this
    // layer directly has to change along with it, while code that finds the layer by name does
    // not.
    layers.setName(kDriftAssisterLayer, "TX_DriftAssister");
}
