/*
 * Tells the type registry which C++ type stands behind each vehicle name used in data files.
 * registerVehicleTypes() does it all in one pass, and each enum goes in ahead of the component
 * that follows it. The names are plain strings, separate from the C++ identifiers, so renaming a
 * class leaves its data name alone, while editing a string changes what data files must say.
 */
#include "vehicle/VehicleTypes.h"

#include "engine/data/TypeRegistry.h"
#include "vehicle/AIDriver.h"
#include "vehicle/CustomizationPanel.h"
#include "vehicle/DriftAutopilot.h"
#include "vehicle/CarLamps.h"
#include "vehicle/OnScreenButton.h"
#include "vehicle/OnScreenControls.h"
#include "vehicle/OnScreenJoystick.h"
#include "vehicle/OnScreenSteeringWheel.h"
#include "vehicle/OnScreenTilt.h"
#include "vehicle/PlayerCarInput.h"
#include "vehicle/Recorder.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSceneManager.h"
#include "vehicle/TyreEffects.h"
#include "vehicle/VehicleSounds.h"
#include "vehicle/VisibleWheels.h"
#include "vehicle/WaypointPath.h"
#include "vehicle/WheelModel.h"

namespace vehicle {

// The camera, scene manager, recorder, customisation panel and wheel models
// first, then the car model with its lights, sounds and drivers, then the
// on-screen controls.
void registerVehicleTypes(engine::TypeRegistry& types) {
    // The data name differs from the C++ one here: CameraView is registered as VehicleCameraView.
    types.addEnum<CameraView>("VehicleCameraView",
                              {{"Chase", CameraView::Chase}, {"Bumper", CameraView::Bumper}, {"Top", CameraView::Top}});
    types.addComponent<VehicleCamera>("VehicleCamera");
    // A scene needs to list this one only to preset its car or camera, since instance() makes one
    // when none exists.
    types.addComponent<VehicleSceneManager>("VehicleSceneManager");
    types.addComponent<Recorder>("Recorder");
    types.addComponent<CustomizationPanel>("CustomizationPanel");
    types.addComponent<WheelModel>("WheelModel");

    // Values are paired with their texts by hand, so a new enumerator has no data name until its
    // pair is added.
    types.addEnum<DriveLayout>("DriveLayout", {{"RearWheels", DriveLayout::RearWheels},
                                               {"FrontWheels", DriveLayout::FrontWheels},
                                               {"AllWheels", DriveLayout::AllWheels}});
    types.addComponent<VehicleController>("VehicleController");
    types.addComponent<PlayerCarInput>("PlayerCarInput");
    // Has no describe() of its own: its fields are run-time state, with nothing to set from data.
    types.addComponent<VisibleWheels>("VisibleWheels");
    types.addComponent<CarLamps>("CarLamps");
    types.addComponent<VehicleSounds>("VehicleSounds");
    types.addComponent<TyreEffects>("TyreEffects");
    types.addEnum<AIDriver::NavigationMode>("AIDriverNavigationMode",
                                            {{"FollowWaypoints", AIDriver::NavigationMode::FollowWaypoints},
                                             {"ChaseTarget", AIDriver::NavigationMode::ChaseTarget}});
    types.addComponent<AIDriver>("AIDriver");
    types.addComponent<DriftAutopilot>("DriftAutopilot");
    // Has no fields either; its points are the children of its object.
    types.addComponent<WaypointPath>("WaypointPath");
    types.addComponent<OnScreenControls>("OnScreenControls");
    types.addComponent<OnScreenButton>("OnScreenButton");
    types.addComponent<OnScreenSteeringWheel>("OnScreenSteeringWheel");
    types.addComponent<OnScreenJoystick>("OnScreenJoystick");
    types.addComponent<OnScreenTilt>("OnScreenTilt");
}

}  // namespace vehicle
