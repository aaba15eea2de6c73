#pragma once
// What a car's tyres leave behind: its smoke and its skid marks, aged every
// frame by game time and drawn by the renderer at every quality level. The
// car's own wheel component emits into it (vehicle/TyreEffects); a pool's
// capacity is its hard cap, so its cost per frame is bounded.

#include "engine/Component.h"
#include "engine/render/SkidMarkPool.h"
#include "engine/render/SmokePool.h"

namespace engine {

template <class T>
class TypeBuilder;

class TyreTrails : public Component {
public:
    int smokeCapacity = static_cast<int>(SmokePool::kDefaultCapacity);
    int skidMarkCapacity = static_cast<int>(SkidMarkPool::kDefaultCapacity);
    float skidMarkSeconds = 20.0f;  // a strip's life before it has faded away

    SmokePool& smoke() { return smoke_; }
    const SmokePool& smoke() const { return smoke_; }
    SkidMarkPool& skidMarks() { return skidMarks_; }
    const SkidMarkPool& skidMarks() const { return skidMarks_; }

    // Applies the capacities and life; also done at the start.
    void configure();
    void advance(float seconds);

    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<TyreTrails>& type);

private:
    SmokePool smoke_;
    SkidMarkPool skidMarks_;
};

}  // namespace engine
