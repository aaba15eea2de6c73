#pragma once
// One spoiler alternative of a car. Material slot `index` of bodyRenderer
// (the spoiler's own mesh renderer, taken from its object when left empty)
// carries the body colour unscaled, where the body itself shows 0.7 of it;
// index -1 marks a spoiler that keeps its own colours.
//
// Each time the spoiler is enabled (it becomes the shown alternative) it
// takes the colour stored under the car's root name + "BodyColor".
// UpdatePaint(color) shows color and stores it there.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_VehicleUpgrade_Spoiler : public engine::Component {
public:
    static constexpr int kUnpainted = -1;

    engine::Ref<engine::MeshRenderer> bodyRenderer;
    int index = kUnpainted;                    // the painted material slot
    engine::Color color{0.5f, 0.5f, 0.5f, 1.0f};  // the last body colour loaded

    void UpdatePaint(engine::Color paint);

    void onCreate() override;
    void onEnable() override;

    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_Spoiler>& type);

private:
    void show(engine::Color paint);
};
