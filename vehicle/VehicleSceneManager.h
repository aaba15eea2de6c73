#pragma once
// The package's scene manager: which car the player drives now (the active
// player vehicle) and which camera rig shows it. One per scene; instance()
// finds it by type on first use, caches it until it is destroyed (a call for
// another engine looks again; SceneInstance.h), and makes one on an object of
// its own when the scene has none.
// It also hands out the scene's race recorder.

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Engine;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {

class Recorder;
class VehicleCamera;
class VehicleController;

class VehicleSceneManager : public engine::Component {
public:
    static VehicleSceneManager& instance(engine::Engine& engine);

    // Empty when no car is registered or the car was destroyed.
    VehicleController* activePlayerVehicle() const;
    engine::SceneObject* activePlayerObject() const;
    // Raises activePlayerVehicleChanged when the car differs from the current one.
    void setActivePlayerVehicle(VehicleController* car);
    // Makes the car the player's and sets whether the driver's input reaches
    // it and whether its engine runs.
    void registerPlayerVehicle(VehicleController& car, bool controllable, bool engineRunning);

    // The camera set here, or else the first camera rig in the scene (cached).
    VehicleCamera* activeCamera() const;
    void setActiveCamera(VehicleCamera* camera);

    // The scene's race recorder; one is added to this object when the scene has none.
    Recorder& recorder();

    // The new active player vehicle (null when cleared).
    engine::Event<VehicleController*> activePlayerVehicleChanged;

    static void describe(engine::TypeBuilder<VehicleSceneManager>& type);

private:
    engine::Ref<VehicleController> activeVehicle_;
    mutable engine::Ref<VehicleCamera> activeCamera_;
    engine::Ref<Recorder> recorder_;
};

}  // namespace vehicle
