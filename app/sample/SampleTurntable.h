#pragma once
// Turns its object about the vertical axis every frame and reports each full
// turn: frame updates, game time and the transform at work.

#include "engine/Component.h"
#include "engine/data/TypeRegistry.h"

namespace sample {

class SampleTurntable : public engine::Component {
public:
    float degreesPerSecond = 90.0f;

    static void describe(engine::TypeBuilder<SampleTurntable>& type) {
        type.field("degreesPerSecond", &SampleTurntable::degreesPerSecond);
    }

    void onFrame() override;

private:
    float turned_ = 0.0f;  // degrees since the last reported turn
};

}  // namespace sample
