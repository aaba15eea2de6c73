#pragma once
// One painted surface of a car: material slot `index` of the body's mesh
// renderer (the renderer's own, per-car material). UpdatePaint shows
// 0.7 x colour there, all four components scaled (the alpha too, so white
// shows as 0.7 grey with alpha 0.7; the slot is marked opaque, since that
// alpha says nothing about see-through paint), and stores the colour unscaled under the
// car's root name + "BodyColor"; without a body renderer it only stores.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class MeshRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_VehicleUpgrade_Paint : public engine::Component {
public:
    // The share of the chosen colour that the body material shows.
    static constexpr float kPaintScale = 0.7f;

    engine::Ref<engine::MeshRenderer> bodyRenderer;  // may be left empty
    int index = 0;                                   // the material slot that carries the paint

    void UpdatePaint(engine::Color color);

    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_Paint>& type);
};
