#pragma once
// Keeps its object (a label placed in the world) turned the same way as the
// main camera, so it always faces the player. Without a main camera it waits.

#include "engine/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_TextToCameraRotation : public engine::Component {
public:
    void onFrame() override;

    static void describe(engine::TypeBuilder<TX_TextToCameraRotation>& type);
};
