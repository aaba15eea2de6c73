#pragma once
// The post manager of a police scene: re-arms all posts, or one, after the
// police have returned (OnPoliceReturned on each). Its operations are entry
// points for buttons and events. The posts are the active ones found when the
// manager starts; posts created later are not in allPosts.

#include "engine/Component.h"

#include <vector>

class PoliceSpeedTrap;

class PolicePostManager : public engine::Component {
public:
    std::vector<engine::Ref<PoliceSpeedTrap>> allPosts;

    // OnPoliceReturned() on every post still there, in array order.
    void ResetAllPosts();
    // OnPoliceReturned() on post; nothing without one.
    void ResetPost(PoliceSpeedTrap* post);

    void onStart() override;
};
