/*
 * Declares the hub that ties the rat's parts together. It refers to the parts weakly and owns only
 * its state machine and states, which start() creates and which reach the parts back through the
 * accessors here. Input handlers, signal callbacks and ContextActionHandle() all end in a state
 * change on that one machine.
 */
#pragma once

#include "engine/camera/camera.h"
#include "engine/core/math.h"
#include "engine/events/event.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/player/context_action_type.h"
#include "game/player/player_controller_so.h"
#include "game/player/player_state_machine.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/signals/player_signals.h"
#include "game/world/world_signals.h"

#include <memory>
#include <string_view>

namespace game {

// Declared only by name, since the header just holds pointers to them; code that calls into a part
// includes that part's own header.
class InputReader;
class PlayerMovementController;
class PlayerAnimationController;
class PlayerItemHandler;
class PlayerAnimationRigging;
class PlayerVisualEffectController;
class GroundCheck;
class PlayerHandlerAttack;
class PlayerOnVehicle;
class PlayerJetpack;

// The rat's hub: its twelve-state machine, its parts, the player's input and the signals that change its state,
// death and revival. Other parts of the game reach the rat through it.
class PlayerControl : public framework::InjectableComponent<PlayerControl> {
public:
    static constexpr std::string_view SpeedValue = "MoveSpeed";

    // Must run before start(), which subscribes to the signals only if the bus is already set.
    void Inject(std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<LocalDataHandleService> localData) {
        signalBus = std::move(bus);
        localDataHandleService = std::move(localData);
    }

    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<LocalDataHandleService> localDataHandleService;

    bool IsDead = false;
    // Null until start() has run, and so are the states; anything that changes state relies on
    // that having happened.
    std::unique_ptr<PlayerStateMachine> StateMachine;
    // Owned here, while the machine is handed plain pointers. The states are built around a
    // reference to this hub, so they must not outlive it.
    std::unique_ptr<IPlayerState> IdleState, MoveState, RunState, JumpState, FallState, GroundState, AttackState,
        FlyUpState, FlyDownState, ThrowState, GlideState, RidingState;

    // Where a revived rat is placed, taking both position and rotation; may be empty.
    engine::Weak<engine::GameObject> SpawnPos;
    std::shared_ptr<const PlayerControllerSO> PlayerControllerSo;
    std::shared_ptr<InputReader> PlayerInput;
    engine::Weak<engine::Camera> MainCamera;
    engine::Weak<PlayerMovementController> MovementController;
    engine::Weak<PlayerAnimationController> AnimationController;
    engine::Weak<PlayerItemHandler> ItemHandler;
    engine::Weak<PlayerAnimationRigging> AnimationRigging;
    engine::Weak<PlayerVisualEffectController> EffectController;
    engine::Weak<GroundCheck> Ground;
    engine::Weak<PlayerHandlerAttack> AttackHandler;
    engine::Weak<PlayerOnVehicle> OnVehicle;
    engine::Weak<engine::Rigidbody> Rigid;
    engine::Weak<engine::Collider> playerCollider;
    engine::PhysicsMaterial groundedPhyMat;
    engine::PhysicsMaterial floatingPhyMat;
    engine::Weak<PlayerJetpack> jetpack;
    // Gates flying down and is cleared, with IsDriving, by SetDefaultValues().
    bool IsFlying = false;
    bool IsDriving = false;
    bool IsGliding = false;

    // Both also reset the input and, unless a throw or an attack is running, stop the body and go
    // to idle.
    void EnableControl();
    void DisableControl();
    void ContextActionHandle(ContextActionType type);

    // For the states: the parts they use, which the scene must set.
    PlayerMovementController& movement() const;
    // These four return null when the scene has not set the part, so callers check; movement()
    // throws instead.
    PlayerAnimationController* animation() const { return AnimationController.get(); }
    PlayerItemHandler* itemHandler() const { return ItemHandler.get(); }
    PlayerHandlerAttack* attackHandler() const { return AttackHandler.get(); }
    PlayerJetpack* jetpackPart() const { return jetpack.get(); }
    bool IsGrounded() const;
    bool IsThrowingItem() const;
    bool IsAttacking() const;
    bool JetpackAvailable() const;
    engine::Vector3 velocity() const;
    // Const because it changes the body and not the hub, as do the collider setters.
    void setVelocity(engine::Vector3 v) const;
    void setColliderMaterial(const engine::PhysicsMaterial& material) const;

protected:
    // onEnable() and onDisable() pair up for the input; start() and onDestroy() pair up for the
    // signals.
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void HandleMove(engine::Vector2 direction);
    void HandleJump();
    void HandleAttack();
    void HandleFlyUp();
    void HandleFlyDown();

    void OnDie(const OnPlayerDie&);
    void OnRevive(const OnPlayerRevive&);
    // A mini-game takes control away during its transition and gives it back once it starts,
    // through the same path as the plain enable signal.
    void OnEnableMovement(const PlayerEnableMovementSignal&) { EnableControl(); }
    void OnStartTransitionMiniGame(const StartTransitionMiniGame&) { DisableControl(); }
    void OnStartMiniGame(const OnStartMiniGameSignal&) { EnableControl(); }
    void OnContextAction(const ContextActionType& type) { ContextActionHandle(type); }

    void connectInput();
    void SetDefaultValues();
    void setControl(bool on);
    void setColliderTrigger(bool trigger) const;
    void setColliderEnabled(bool enabled) const;

    // Connected and dropped as a group; the first is the one tested to tell whether the input is
    // already connected.
    engine::Connection moveConnection_, jumpConnection_, attackConnection_, flyUpConnection_, flyDownConnection_;
    // True once start() has subscribed, so onDestroy() knows there is something to undo.
    bool subscribed_ = false;
};

} // namespace game
