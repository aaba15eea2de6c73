#pragma once
// The orbit camera of the menu scene: it circles the car stand (target) at
// `distance`, turning by itself at orbitSpeed degrees of yaw per second while
// orbitingNow, and follows drags on the screen (OnDrag). The pitch (orbitY)
// stays within minY..maxY degrees; the yaw (orbitX) grows without bound. It
// eases toward its goal pose on real time, so it keeps easing while the game
// is paused. Runs after every per-frame update of the frame.

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace engine {
struct PointerEvent;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_ShowroomCamera : public engine::Component {
public:
    // Degrees of orbit per pixel of drag and unit of dragSpeed.
    static constexpr float kDragDegreesPerPixel = 0.02f;
    // Easing rate toward the goal pose, per second of real time.
    static constexpr float kEasePerSecond = 10.0f;

    engine::ObjectRef target;  // the point circled; scene data
    float distance = 8.0f;     // metres
    bool orbitingNow = true;
    float orbitSpeed = 5.0f;   // degrees of yaw per second
    bool smooth = true;
    float minY = 5.0f;         // lowest pitch, degrees
    float maxY = 35.0f;        // highest pitch, degrees
    float dragSpeed = 10.0f;
    float orbitX = 0.0f;       // yaw, degrees
    float orbitY = 0.0f;       // pitch, degrees

    void ToggleAutoRotation(bool state) { orbitingNow = state; }
    // Only the drag movement since the previous event is used.
    void OnDrag(const engine::PointerEvent& pointer);
    // Wraps once into -360..360, then clamps to min..max.
    static float ClampAngle(float angle, float min, float max);

    void onLateFrame() override;

    static void describe(engine::TypeBuilder<TX_ShowroomCamera>& type);
};
