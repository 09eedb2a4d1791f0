/*
 * Routes the player's input events and the bus's signals into state changes, and lets the current
 * state act on each frame's tick. Input is connected on enable and dropped on disable, while
 * signals are heard from start() until onDestroy(), even by a disabled hub. start() builds the
 * states before it subscribes, because the signal callbacks change state at once. Death and
 * revival first go through SetDefaultValues(), which forces idle, and then through setControl(),
 * which sets the movement flags. Entering or leaving a vehicle switches state, control and the
 * collider's trigger mode together.
 */
#include "game/player/player_control.h"

#include "engine/core/engine.h"
#include "game/player/ground_check.h"
#include "game/player/input/input_reader.h"
#include "game/player/player_animation_controller.h"
#include "game/player/player_handler_attack.h"
#include "game/player/player_item_handler.h"
#include "game/player/player_jetpack.h"
#include "game/player/player_movement_controller.h"
#include "game/player/player_signals.h"
#include "game/vehicles/player_on_vehicle.h"
#include "game/vehicles/vehicle_base.h"
#include "game/player/states/attack_state.h"
#include "game/player/states/fall_state.h"
#include "game/player/states/fly_down_state.h"
#include "game/player/states/fly_up_state.h"
#include "game/player/states/glide_state.h"
#include "game/player/states/ground_state.h"
#include "game/player/states/idle_state.h"
#include "game/player/states/jump_state.h"
#include "game/player/states/move_state.h"
#include "game/player/states/riding_state.h"
#include "game/player/states/run_state.h"
#include "game/player/states/throw_state.h"
#include "game/shell/signals/ad_signals.h"
#include "game/shell/signals/context_signals.h"

#include <stdexcept>

namespace game {

// Throws where the other accessors tolerate a missing part: the hub cannot run without movement,
// while the queries below answer false or zero velocity when their part is absent.
PlayerMovementController& PlayerControl::movement() const {
    PlayerMovementController* m = MovementController.get();
    if (!m) {
        throw std::logic_error("The player has no movement controller");
    }
    return *m;
}

bool PlayerControl::IsGrounded() const {
    const GroundCheck* g = Ground.get();
    return g && g->IsGrounded();
}

bool PlayerControl::IsThrowingItem() const {
    const PlayerItemHandler* items = ItemHandler.get();
    return items && items->IsThrowingItem;
}

bool PlayerControl::IsAttacking() const {
    const PlayerHandlerAttack* attack = AttackHandler.get();
    return attack && attack->isAttacking;
}

bool PlayerControl::JetpackAvailable() const {
    const PlayerJetpack* j = jetpack.get();
    return j && j->IsAvailable();
}

engine::Vector3 PlayerControl::velocity() const {
    const engine::Rigidbody* body = Rigid.get();
    return body ? body->velocity() : engine::Vector3{0.0f};
}

// This setter and the collider setters below do nothing when their part is missing, so callers
// need no check of their own.
void PlayerControl::setVelocity(engine::Vector3 v) const {
    if (auto* body = Rigid.get()) {
        body->setVelocity(v);
    }
}

void PlayerControl::setColliderMaterial(const engine::PhysicsMaterial& material) const {
    if (auto* c = playerCollider.get()) {
        c->setMaterial(material);
    }
}

void PlayerControl::setColliderTrigger(bool trigger) const {
    if (auto* c = playerCollider.get()) {
        c->setIsTrigger(trigger);
    }
}

void PlayerControl::setColliderEnabled(bool enabled) const {
    if (auto* c = playerCollider.get()) {
        c->setEnabled(enabled);
    }
}

void PlayerControl::onEnable() {
    connectInput();
}

// Also at the start: a hub enabled before its reader was set takes its input from then on.
void PlayerControl::connectInput() {
    InputReader* reader = PlayerInput.get();
    // moveConnection_ stands for all five connections, which are made and dropped together.
    // Without this check, start() following onEnable() would subscribe a second time and each
    // press would be handled twice.
    if (!reader || moveConnection_.connected()) {
        return;
    }
    moveConnection_ = reader->MoveEvent.subscribe([this](engine::Vector2 v) { HandleMove(v); });
    jumpConnection_ = reader->JumpEvent.subscribe([this] { HandleJump(); });
    attackConnection_ = reader->AttackEvent.subscribe([this] { HandleAttack(); });
    flyUpConnection_ = reader->FlyUpEvent.subscribe([this] { HandleFlyUp(); });
    flyDownConnection_ = reader->FlyDownEvent.subscribe([this] { HandleFlyDown(); });
}

// Drops all five, so the next onEnable() finds moveConnection_ closed and connects again.
void PlayerControl::onDisable() {
    moveConnection_.disconnect();
    jumpConnection_.disconnect();
    attackConnection_.disconnect();
    flyUpConnection_.disconnect();
    flyDownConnection_.disconnect();
}

void PlayerControl::start() {
    connectInput();
    // A missing movement controller throws here, before any state is built or any signal
    // subscribed.
    movement().canControl = true;
    if (auto* body = Rigid.get()) {
        body->setIsKinematic(false);
    }
    if (auto* rig = AnimationRigging.get()) {
        rig->UnEquipItem(0.0f);
    }
    if (auto* a = AnimationController.get()) {
        a->ApplyRootMotion(false);
    }

    StateMachine = std::make_unique<PlayerStateMachine>();
    // The types need the ::game:: prefix because inside the class these names mean the members.
    // Each state keeps to this hub through the reference it is built with.
    IdleState = std::make_unique<::game::IdleState>(*this);
    MoveState = std::make_unique<::game::MoveState>(*this);
    RunState = std::make_unique<::game::RunState>(*this);
    JumpState = std::make_unique<::game::JumpState>(*this);
    FallState = std::make_unique<::game::FallState>(*this);
    GroundState = std::make_unique<::game::GroundState>(*this);
    AttackState = std::make_unique<::game::AttackState>(*this);
    FlyUpState = std::make_unique<::game::FlyUpState>(*this);
    FlyDownState = std::make_unique<::game::FlyDownState>(*this);
    ThrowState = std::make_unique<::game::ThrowState>(*this);
    GlideState = std::make_unique<::game::GlideState>(*this);
    RidingState = std::make_unique<::game::RidingState>(*this);
    StateMachine->ChangeState(IdleState.get());

    // Comes after the states, since a callback such as OnDie changes state straight away. Without
    // a bus the rat still runs on input, but hears no signals.
    if (signalBus) {
        signalBus->Subscribe<&PlayerControl::OnDie>(this);
        signalBus->Subscribe<&PlayerControl::OnRevive>(this);
        signalBus->Subscribe<&PlayerControl::OnEnableMovement>(this);
        signalBus->Subscribe<&PlayerControl::OnStartTransitionMiniGame>(this);
        signalBus->Subscribe<&PlayerControl::OnStartMiniGame>(this);
        signalBus->Subscribe<&PlayerControl::OnContextAction>(this);
        subscribed_ = true;
        // Fired last, so whoever receives this pointer gets a hub with its states built and idle
        // already entered.
        signalBus->Fire(OnInitPlayerControl{this});
    }
}

// The hub's subscriptions would end with the world's scope; a rat destroyed before it must not be called.
void PlayerControl::onDestroy() {
    // subscribed_ is set only in start(), so a hub destroyed before it started has nothing to take
    // back.
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&PlayerControl::OnDie>(this);
        signalBus->TryUnsubscribe<&PlayerControl::OnRevive>(this);
        signalBus->TryUnsubscribe<&PlayerControl::OnEnableMovement>(this);
        signalBus->TryUnsubscribe<&PlayerControl::OnStartTransitionMiniGame>(this);
        signalBus->TryUnsubscribe<&PlayerControl::OnStartMiniGame>(this);
        signalBus->TryUnsubscribe<&PlayerControl::OnContextAction>(this);
    }
}

void PlayerControl::update() {
    // The ground is checked before the tick, so a state that asks IsGrounded() gets this frame's
    // answer.
    if (auto* g = Ground.get()) {
        g->CheckGround();
    }
    if (StateMachine) {
        StateMachine->Tick();
    }
    // Looked up after the tick, so a weapon taken or dropped by the state during it already counts
    // in this frame.
    PlayerItemHandler* items = ItemHandler.get();
    WeaponBase* weapon = items ? items->CurrentWeapon.get() : nullptr;
    if (weapon && weapon->NeedRotateFollow) {
        // Without the tuning asset the offset is 0 and the rat faces exactly where the camera
        // does.
        movement().RotateFollowCamera(PlayerControllerSo ? PlayerControllerSo->offsetCam : 0.0f);
    }
    if (weapon) {
        // Empty for a weapon without a shot part, which then has no ray to update.
        if (auto* shot = items->CurrentShotWeapon.get()) {
            shot->UpdateRaycast();
        }
    }
}

void PlayerControl::HandleMove(engine::Vector2 direction) {
    auto& m = movement();
    // While movement is locked the keyboard flag keeps its last value, but the direction is still
    // handed on and the controller decides what to do with it.
    if (m.canMove) {
        m.isKeyboardMove = PlayerInput && PlayerInput->IsMoveFromKeyboard;
    }
    m.HandleMoveInput(direction);
}

void PlayerControl::HandleJump() {
    const auto& m = movement();
    // A press is dropped, not stored, when any of these fails: a jump pressed in the air does not
    // happen on landing.
    if (m.canControl && !IsAttacking() && !m.isJumping && IsGrounded()) {
        StateMachine->ChangeState(JumpState.get());
    }
}

void PlayerControl::HandleAttack() {
    const PlayerItemHandler* items = ItemHandler.get();
    const PlayerHandlerAttack* attack = AttackHandler.get();
    // The isAttacking test keeps a repeated press from entering AttackState again and restarting
    // an attack under way.
    if (items && items->IsHoldingWeapon() && attack && attack->canAttack && !attack->isAttacking) {
        StateMachine->ChangeState(AttackState.get());
    }
}

void PlayerControl::HandleFlyUp() {
    if (movement().canControl && JetpackAvailable()) {
        StateMachine->ChangeState(FlyUpState.get());
    }
}

void PlayerControl::HandleFlyDown() {
    const PlayerJetpack* j = jetpack.get();
    // Unlike flying up, going down does not ask for canControl; it needs the rat to be flying and
    // the jetpack usable.
    if (IsFlying && j && j->CanUseJetpack) {
        StateMachine->ChangeState(FlyDownState.get());
    }
}

// Used for both directions: giving control back also clears the input, stops the body and enters
// idle, just as taking it away does.
void PlayerControl::setControl(bool on) {
    auto& m = movement();
    m.canMove = on;
    m.canControl = on;
    m.ResetInput();
    // A throw or an attack is left to finish in its own state. For example, DisableControl()
    // during an attack clears both flags and the input, but AttackState stays current and the body
    // keeps its velocity.
    if (IsThrowingItem() || IsAttacking()) {
        return;
    }
    setVelocity(engine::Vector3{0.0f});
    StateMachine->ChangeState(IdleState.get());
}

void PlayerControl::EnableControl() {
    setControl(true);
}

void PlayerControl::DisableControl() {
    setControl(false);
}

void PlayerControl::ContextActionHandle(ContextActionType type) {
    switch (type) {
    case ContextActionType::Throw:
        StateMachine->ChangeState(ThrowState.get());
        break;
    case ContextActionType::EnterVehicle: {
        PlayerOnVehicle* seat = OnVehicle.get();
        VehicleBase* vehicle = seat ? seat->CurrentVehicle.get() : nullptr;
        if (!vehicle) {
            return; // only offered once the entry zone has set the seat's vehicle
        }
        if (signalBus) {
            signalBus->Fire(OnPlayerEnterVehicle{vehicle, vehicle->Type});
        }
        // A vehicle of another type changes no state here, yet control is still taken and the
        // collider still becomes a trigger below.
        if (vehicle->Type == VehicleType::Glider) {
            StateMachine->ChangeState(GlideState.get());
        } else if (vehicle->Type == VehicleType::Car) {
            StateMachine->ChangeState(RidingState.get());
        }
        // Set after the state change, so nothing the new state does on entry can override it. As a
        // trigger, the collider no longer pushes against the vehicle.
        movement().SetControl(false);
        setColliderTrigger(true);
        break;
    }
    case ContextActionType::ExitVehicle:
        if (signalBus) {
            signalBus->Fire(OnPlayerExitVehicle{});
        }
        // Undoes the entry in the same order: state, then control, then a solid collider.
        StateMachine->ChangeState(IdleState.get());
        movement().SetControl(true);
        setColliderTrigger(false);
        break;
    default:
        break;
    }
}

// Goes to idle without asking about a throw or an attack, unlike setControl(). It touches no
// control flags, so callers set those themselves afterwards.
void PlayerControl::SetDefaultValues() {
    IsFlying = false;
    IsDriving = false;
    setColliderTrigger(false);
    StateMachine->ChangeState(IdleState.get());
    movement().ResetInput();
}

void PlayerControl::OnDie(const OnPlayerDie&) {
    movement().SetControl(false);
    // Needed before DisableControl(): if the rat dies while attacking, setControl() returns early,
    // and only this call takes it out of AttackState.
    SetDefaultValues();
    DisableControl();
    IsDead = true;
    // Stays off until OnRevive() turns it on again as its last step on the body.
    setColliderEnabled(false);
}

void PlayerControl::OnRevive(const OnPlayerRevive&) {
    IsDead = false;
    // With no spawn point set, the rat revives where it lies. The move is made while the collider
    // is still off, so the body does not touch anything at the old place once it is enabled.
    if (const engine::GameObject* spawn = SpawnPos.get()) {
        transform().setPosition(spawn->transform().position());
        transform().setRotation(spawn->transform().rotation());
    }
    if (signalBus) {
        signalBus->Fire(ActiveRagdoll{false});
    }
    SetDefaultValues();
    EnableControl();
    if (auto* j = jetpack.get()) {
        j->JetpackTrail(false);
    }
    if (signalBus) {
        signalBus->Fire(HandleButtonJetpackSignal{});
        signalBus->Fire(OnContextDeactivateButtonSignal{ButtonType::EnterVehicle});
    }
    setColliderEnabled(true);
    UserLocalData* user = localDataHandleService ? localDataHandleService->userLocalData.get() : nullptr;
    // The flag reads the other way round from its name: false means no revival has been recorded
    // yet. The first one fires the signal and sets it to true, so later ones skip this block.
    if (user && !user->IsFirstTimeDead) {
        if (signalBus) {
            signalBus->Fire(ShowRateSignal{});
        }
        user->IsFirstTimeDead = true;
    }
}

} // namespace game
