#pragma once
// Keeps the player's own car while a mission car is out. One per open-world
// scene. It hides the player's car where it stands, lends the mission car of
// a mission id at that row's start pose, points the vehicle package's camera
// and scene manager at whichever car is current, and on completion destroys
// the mission car and shows the player's car again at the remembered pose.
// The player's car name (without "(Clone)", trimmed) goes to the preference
// store under "LastCarName", so the car can be made again from its template.
//
// Situations:
//   own car   CurrentPlayerCar is the player's car, savedPlayerCar the same object
//   mission   CurrentPlayerCar is a mission car, savedPlayerCar the hidden player car
// SpawnMissionCar with a known id leads to a mission;
// CompleteMissionAndReturnToPlayerCar back to the own car.
//
// The start-up sequence waits for the end of the first frame, so the race
// manager has spawned the player's car; operations before that see no car.
// Scene buttons call the public operations (OpenWorldTypes.cpp).

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "game/openworld/MissionCarData.h"

#include <string>
#include <vector>

namespace engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vehicle {
class VehicleCamera;
class VehicleController;
class VehicleSceneManager;
}  // namespace vehicle

class CarMemoryManager : public engine::Component {
public:
    static constexpr const char* CAR_NAME_KEY = "LastCarName";

    // The scene's manager: the first one created while none is live. Null
    // when there is none (or it was destroyed).
    static CarMemoryManager* Instance() { return instance_.get(); }

    // Raised when a player car or a mission car becomes the current car.
    static inline engine::Event<vehicle::VehicleController*> OnPlayerCarSpawned;
    static inline engine::Event<vehicle::VehicleController*> OnMissionCarSpawned;

    engine::ObjectRef savedPlayerCar;  // the player's own car object
    engine::Vec3 savedCarPosition{0.0f};
    engine::Quat savedCarRotation = engine::identityRotation();
    engine::Ref<vehicle::VehicleCamera> vehicleCamera;
    engine::Ref<vehicle::VehicleSceneManager> vehicleSceneManager;
    std::vector<MissionCarData> missionCars;

    vehicle::VehicleController* CurrentPlayerCar() const;
    void SetCurrentPlayerCar(vehicle::VehicleController* car);
    // True while a mission car is out: the current car is not the saved one.
    bool IsMissionRunning() const;

    void FindVehicleComponents();
    // The first active car that is not ambient traffic becomes the player's.
    void FindPlayerCarInScene();
    void SetCameraTarget(vehicle::VehicleController* targetCar);

    void SpawnMissionCar(const std::string& missionId);
    void CompleteMissionAndReturnToPlayerCar();
    void SpawnSavedCar();
    void SaveCurrentCar();
    void DisableCurrentCar();
    void EnableSavedCar();
    void DespawnCurrentCar();
    void SpawnCar(const engine::Template* carPrefab, engine::Vec3 position, engine::Quat rotation, bool isMissionCar);

    // The car template of that asset name ("(Clone)" removed, trimmed), or null.
    const engine::Template* FindPrefabByName(const std::string& prefabName) const;
    // The pose of the first active object tagged "SpawnPoint"; else (0, 1, 0), no rotation.
    engine::Vec3 GetSpawnPosition() const;
    engine::Quat GetSpawnRotation() const;

    // "Name(Clone) " -> "Name": every "(Clone)" removed, then surrounding white space.
    static std::string CarNameOf(const std::string& objectName);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onApplicationQuit() override;

    static void describe(engine::TypeBuilder<CarMemoryManager>& type);

private:
    engine::Sequence Initialize();

    static inline engine::Ref<CarMemoryManager> instance_;
    engine::Ref<vehicle::VehicleController> currentPlayerCar_;
};
