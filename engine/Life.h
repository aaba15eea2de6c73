#pragma once
// Where a component and a scene object are in their lives. Only the
// component's own transition (Component::advance) and the object's
// (SceneObject::advance) change these; FrameOrder.h says when the engine
// asks for each transition.

#include <cstdint>

namespace engine {

// A component's life. Which hooks have run so far decides the state:
//   Pending   -> Created    onCreate (the object became active in the hierarchy)
//   Created   -> Enabled    onEnable (the component is active and enabled)
//   Enabled   -> Started    onStart (the next Start phase)
//   Enabled   -> Created    sequences stopped, onDisable (before it started)
//   Started   -> Disabled   sequences stopped, onDisable
//   Disabled  -> Started    onEnable (onStart runs once only)
//   any       -> Destroyed  onDisable first when active and enabled, then
//                           onDestroy when onCreate ran; sequences stopped
// Destroyed is final. Frame hooks (onPhysicsStep, onFrame, onLateFrame) run
// in Started only.
enum class Life : std::uint8_t { Pending, Created, Enabled, Started, Disabled, Destroyed };

constexpr bool isLive(Life life) { return life == Life::Enabled || life == Life::Started; }

// A scene object's life; it only moves forward.
//   UnderConstruction  built by the data loader; no hook runs and look-ups
//                      miss it until the whole tree is built
//   Placed             in its scene; active in the hierarchy when it and its
//                      ancestors are active
//   DestroyRequested   destroyed during the frame: look-ups miss it, its
//                      components keep running until the end of the frame
//   Removing           its components are being disabled and destroyed; the
//                      engine frees it right after
enum class ObjectLife : std::uint8_t { UnderConstruction, Placed, DestroyRequested, Removing };

}  // namespace engine
