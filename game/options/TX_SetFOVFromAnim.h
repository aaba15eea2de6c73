#pragma once
// On an animated camera rig: the rig's own camera is what the animation
// drives (its field of view included); the real camera placed inside the rig
// follows that field of view every frame. Nothing happens while either camera
// is missing or the real camera is outside this rig.

#include "engine/Component.h"

namespace engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace engine

class TX_SetFOVFromAnim : public engine::Component {
public:
    engine::Ref<engine::Camera> animCamera;    // on the same object, taken when enabled
    engine::Ref<engine::Camera> targetCamera;  // scene data

    void onEnable() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<TX_SetFOVFromAnim>& type);

private:
    bool insideRig(const engine::SceneObject& candidate) const;
};
