#pragma once
// The body paint of one car: its painted surfaces (`paints`, set in the car
// template and gathered again at creation as every TX_VehicleUpgrade_Paint on
// this object and its active descendants). Initialize() (from TX_ModApplier)
// paints the colour stored under the car's root name + "BodyColor", or
// defaultColor while none is stored. defaultColor is the new asset's grey;
// each catalogue car sets its factory colour there (the colour before the
// 0.7 scaling), so a car nobody has painted keeps its own look.
//
// A stored colour that reads as (0, 0, 0, 0) would draw the body invisible:
// that is what corrupt text decodes to (the colour decoder logs its error),
// and no colour on sale is transparent. Such a car is painted with
// defaultColor instead, which is stored over the bad value (with a warning).

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/core/PreferenceKeys.h"

#include <vector>

class TX_VehicleUpgrade_Paint;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_VehicleUpgrade_PaintManager : public engine::Component {
public:
    std::vector<engine::Ref<TX_VehicleUpgrade_Paint>> paints;
    engine::Color defaultColor = PreferenceKeys::BodyColorMissing;  // unscaled, as stored

    void Initialize();
    // Every painted surface, in order, shows and stores color.
    void Paint(engine::Color color);

    void onCreate() override;

    static void describe(engine::TypeBuilder<TX_VehicleUpgrade_PaintManager>& type);
};
