#pragma once
// The frame, in the order Engine::step() runs it. Everything else in the
// engine and the game may rely on this order.
//
// 1. SceneLoad    A scene load asked for during the previous frame takes
//                 effect: the old scene's objects are disabled and destroyed
//                 (objects kept across loads stay), the new scene's objects are
//                 built from its data file, the active ones get onCreate and
//                 onEnable in file order, then Engine::sceneLoaded is raised,
//                 then Engine::activeSceneChanged.
// 2. Start        Every active and enabled component that has not started gets
//                 onStart, once, before its first onFrame; also components
//                 created while this phase runs.
// 3. Physics      Scaled frame time is accumulated; for each whole fixed step
//                 (Time::kFixedDeltaTime): onPhysicsStep hooks, sequences
//                 waiting for NextPhysicsStep, the simulation of every engine
//                 system, then collision and trigger callbacks. With time
//                 scale 0 no step runs. What is left over, less than a step,
//                 is Time::interpolationAlpha() (remainder / fixed step); each
//                 simulated body keeps its pose from the start and the end of
//                 the last step.
// 4. Input        Input is sampled.
// 5. Frame        onFrame hooks.
// 6. Sequences    Sequences waiting on NextFrame, WaitSeconds (game time),
//                 WaitRealSeconds (real time) or WaitUntil resume.
// 7. LateFrame    onLateFrame hooks, after all per-frame updates. A camera
//                 rig following a body places itself from the body's drawn
//                 pose (below), so the picture holds the body steady.
// 8. Draw         Drawing, when a drawing backend exists. Meshes, lights and
//                 cameras are drawn at their objects' drawn poses
//                 (DrawnPose.h): a simulated body is blended from its last
//                 step's start pose to its end pose by the interpolation
//                 alpha, and everything below it in the hierarchy is carried
//                 with it; a body placed by game code since the step is drawn
//                 where it was placed. Transforms keep the physics pose: game
//                 logic, queries and triggers never see the blend.
// 9. EndOfFrame   Sequences waiting on EndOfFrame resume, then the objects and
//                 components destroyed during the frame are removed (onDisable
//                 if still enabled, then onDestroy).
//
// Outside the frame: creating an active object, adding a component to one, or
// instantiating an active template runs onCreate and onEnable at once, inside
// the call. Game time advances by frame time x time scale at the start of each
// frame; unscaled time by the real frame time. Hooks of a phase run in the
// components' creation order.
//
// The hooks are the transitions of a component's Life (Life.h), and every
// path takes the one transition function, Component::advance:
//   Pending -> Created (onCreate) when its object first becomes active in the
//   hierarchy; Created or Disabled -> live (onEnable) whenever it is active
//   and enabled; Enabled -> Started (onStart) in the Start phase; live -> not
//   live (sequences stopped, then onDisable) when its switch, its object or
//   an ancestor goes off; Destroyed (onDisable if still live, then onDestroy
//   if onCreate ran) at the end of the frame of the destroy call, in a scene
//   load or at quit.
// A component or object waiting for destruction is not found and not enabled
// again, but keeps its hooks until it goes. Objects pass UnderConstruction ->
// Placed -> DestroyRequested -> Removing; a tree being removed is first
// disabled whole, then destroyed whole.

namespace engine {

enum class FramePhase { Idle, SceneLoad, Start, Physics, Input, Frame, Sequences, LateFrame, Draw, EndOfFrame };

}  // namespace engine
