#pragma once
// A screen area whose drags orbit the garage's showroom camera (the first
// TX_ShowroomCamera in the scene, found at creation). Only the drag movement
// since the previous event is passed on; the end of a drag does nothing.

#include "engine/Component.h"
#include "engine/ui/PointerHandler.h"

class TX_ShowroomCamera;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_UIMobileDrag : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<TX_ShowroomCamera> showroomCamera;

    void onCreate() override;
    void onDrag(const engine::PointerEvent& event) override;

    static void describe(engine::TypeBuilder<TX_UIMobileDrag>& type);
};
