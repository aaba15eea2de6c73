#pragma once
// A loose scene prop (cone, barrier, crate): its body starts asleep, so the
// prop stands still until something hits it.

#include "engine/Component.h"

namespace engine {
class RigidBody;
}

class TX_Prop : public engine::Component {
public:
    engine::Ref<engine::RigidBody> rigid;  // this object's body, found at start

    void onStart() override;
};
