#pragma once
// Destroys its object once `seconds` of game time have passed since the
// component's creation (so the countdown stands still at time scale 0). The
// check runs in the frame hook; an object that was inactive when its time
// ran out goes in the first frame it is active again. Sound emitters use it
// to vanish when their clip has played out.

#include "engine/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

class SelfDestructTimer : public Component {
public:
    float seconds = 0.0f;  // game time from creation; negative or NaN means at once

    SelfDestructTimer() = default;
    explicit SelfDestructTimer(float delaySeconds) : seconds(delaySeconds) {}

    void onCreate() override;
    void onFrame() override;

    static void describe(TypeBuilder<SelfDestructTimer>& type) { type.field("seconds", &SelfDestructTimer::seconds); }

private:
    double deadline_ = 0.0;  // game time
};

}  // namespace engine
