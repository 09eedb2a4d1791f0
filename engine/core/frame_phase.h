#pragma once

namespace engine {

// Slots in the frame where subsystems outside the scene (input, UI pointer events, physics, scope lifecycles)
// plug in through Engine::addPhaseHook. A frame runs, in this order:
//   Input          input actions, then UI pointer events
//   (starts)       start() of components enabled since the last start point
//   per fixed step, 0 to maxFixedStepsPerFrame times:
//     (components) fixedUpdate()
//     FixedUpdate  fixed-step services
//     PhysicsStep  the physics world advances by fixedDeltaTime
//     PhysicsEvents contact and trigger callbacks
//   (starts)       again, for components created during the fixed steps
//   (components) update(), then Update hooks
//   continuations  scheduler().runContinuations(): coroutine continuations and posted jobs
//   (components) lateUpdate(), then LateUpdate hooks
//   tweens         tweens().update()
//   end of frame   scheduler().runEndOfFrame(), EndOfFrame hooks, destruction of objects marked destroyed,
//                  then one step of pending scene loads and unloads
enum class FramePhase {
    Input,
    FixedUpdate,
    PhysicsStep,
    PhysicsEvents,
    Update,
    LateUpdate,
    EndOfFrame,
};

inline constexpr int kFramePhaseCount = 7;

} // namespace engine
