#pragma once
// A mission zone: the trigger collider on this object. While an accepted
// object is inside, every physics step shows MissionButton and hides
// FailButton; when it leaves, FailButton shows and MissionButton hides. The
// object judged is the entering collider's own object, not its root.
// Accepted: tagged "Player", or tagged customTag when reactToNonPlayerTag is on.
// Either button may be empty; what the buttons do is wired in the scene.

#include "engine/Component.h"
#include "engine/SceneObject.h"

#include <string>

namespace engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace engine

class PlayerTrigger : public engine::Component {
public:
    engine::ObjectRef MissionButton;
    engine::ObjectRef FailButton;
    bool reactToNonPlayerTag = false;
    std::string customTag = "NonPlayer";

    bool CanReactToObject(const engine::SceneObject& candidate) const;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    static void describe(engine::TypeBuilder<PlayerTrigger>& type);

private:
    void showButtons(bool inside);
};
