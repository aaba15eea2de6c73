#pragma once
// A speed-trap post: the trigger collider on this object is the trap zone.
// An armed post that the player enters at or above speedLimit (km/h) brings
// out its police cars, hands each its parking pose through StartPursuit and
// disarms itself. The cars are hidden from the post's start until then.
// A police car that loses the player re-arms its post (ResetTrap); the scene
// managers can reset every post.
//
// States: armed (isActive) -> a speeding entry -> disarmed -> a reset ->
// armed. Arming never recalls or hides cars that are out chasing.

#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

class PlayerSpeedDetector;
class PoliceAIController;

class PoliceSpeedTrap : public engine::Component {
public:
    float speedLimit = 60.0f;  // km/h; an entry at exactly the limit is speeding
    std::vector<engine::Ref<PoliceAIController>> policeCars;  // a slot may be empty
    bool isActive = true;      // armed
    // One entry per slot of policeCars, recorded at start: where each car is
    // parked (world position and rotation). Empty slots keep the origin and
    // no rotation.
    std::vector<engine::Vec3> originalPositions;
    std::vector<engine::Quat> originalRotations;

    // The speed test of one entry into the zone; called by the detector.
    void PlayerEnteredTrigger(PlayerSpeedDetector* playerDetector);
    // Brings out every police car; called by PlayerEnteredTrigger.
    void StartPursuit();
    // Asks for a repair of every police car of the post that is out (active).
    void RepairPoliceCars();
    // Repairs the cars that are out and arms the post. ResetTrap is what a
    // police car calls when the player escapes it; OnPoliceReturned is the
    // post manager's; they differ only in their log line.
    void ResetTrap();
    void OnPoliceReturned();

    // Records each car's parking pose and hides the car.
    void onStart() override;

    static void describe(engine::TypeBuilder<PoliceSpeedTrap>& type);

private:
    void rearm(const char* logLine);
};
