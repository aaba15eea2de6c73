#pragma once
// Resets every speed-trap post of the scene at once (ResetAllTraps, an entry
// point for buttons and events). The posts are the active ones found when the
// manager starts; posts created later are not in allTraps.

#include "engine/Component.h"

#include <vector>

class PoliceSpeedTrap;

class PoliceManager : public engine::Component {
public:
    std::vector<engine::Ref<PoliceSpeedTrap>> allTraps;

    // ResetTrap() on every post still there, in array order.
    void ResetAllTraps();

    void onStart() override;
};
