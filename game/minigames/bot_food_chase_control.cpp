/*
 * Runs a small idle-and-patrol state machine over a navigation agent and turns the player's touch
 * into one unit of mini-game progress. awake gathers the parts below the object, and start
 * launches Begin, which enters Idle, loads the caught effect and then subscribes to the start
 * signal. That signal opens the CanMove gate and forces Patrol. From then on update drives the
 * machine: a run ends in Idle, and Idle's countdown leads to the next run. A touch closes the
 * gate, sets Caught and hides the object, and onEnable clears both flags for another round.
 */
#include "game/minigames/bot_food_chase_control.h"

#include "engine/assets/asset.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_system.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "framework/pool/object_pool_extensions.h"
#include "framework/soundpool/audio_pool.h"
#include "game/minigames/mini_game_items.h"

namespace game {

BotFoodChaseControl::BotFoodChaseControl() {
    AddStates();
}

// Copies only the services and the two tuning values. The state callbacks capture this, so the
// copy registers its own instead of taking over ones that point at the source object. Agent, faces
// and flags start at their defaults, and awake looks the parts up again below the copy.
BotFoodChaseControl::BotFoodChaseControl(const BotFoodChaseControl& other)
    : InjectableComponent(other), signalBus(other.signalBus), gameAssets(other.gameAssets),
      MoveSpeed(other.MoveSpeed), TimeToNextMove(other.TimeToNextMove) {
    AddStates();
}

void BotFoodChaseControl::AddStates() {
    // Leaving Patrol drops the agent's path, so the runner does not keep walking to an old
    // destination while it plays Idle.
    stateMachine_.AddState(State::Patrol, {[this] { PatrolEnter(); }, [this] { PatrolUpdate(); },
                                           [this] {
                                               if (auto* agent = Agent.get()) {
                                                   agent->resetPath();
                                               }
                                           }});
    stateMachine_.AddState(State::Idle, {[this] { IdleEnter(); }, [this] { IdleUpdate(); }, nullptr});
}

void BotFoodChaseControl::awake() {
    engine::GameObject& root = gameObject();
    Agent = root.getComponent<engine::NavMeshAgent>();
    if (auto* animator = root.getComponentInChildren<engine::Animator>(true)) {
        Animator = animator;
    }
    Body = root.findChild("Body");
    // Cleared first so that a repeated call does not list the same faces twice.
    FaceList.clear();
    if (engine::GameObject* faces = root.findChild("Faces")) {
        for (std::size_t i = 0; i < faces->childCount(); ++i) {
            FaceList.emplace_back(&faces->child(i));
        }
    }
}

void BotFoodChaseControl::onEnable() {
    if (auto* body = Body.get()) {
        body->setActive(true);
    }
    Caught = false;
    CanMove = false;
}

void BotFoodChaseControl::start() {
    Begin().forget();
}

// Enters Idle before the load, so the runner has its pose and a face while the effect is still on
// its way. The subscription comes last, so OnStartRunning is reached only after the load has
// ended.
engine::Task<void> BotFoodChaseControl::Begin() {
    if (auto* agent = Agent.get()) {
        agent->setSpeed(MoveSpeed);
    }
    NextMoveCounter = TimeToNextMove;
    stateMachine_.ChangeState(State::Idle);
    if (!gameAssets) {
        throw std::logic_error("BotFoodChaseControl: no asset library for " + std::string(EffectKey));
    }
    // The runner may be destroyed during the wait. The weak handle is tested before any member is
    // touched again.
    engine::Weak<BotFoodChaseControl> self(this);
    auto handle = gameAssets->LoadAssetAsync<engine::ObjectTemplate>(EffectKey, true);
    co_await handle;
    if (!self) {
        co_return;
    }
    if (const auto loaded = handle.result()) {
        CaughtVFX = loaded->root();
    }
    if (signalBus) {
        subscribed_ = signalBus->TrySubscribe<&BotFoodChaseControl::OnStartRunning>(this);
    }
}

void BotFoodChaseControl::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&BotFoodChaseControl::OnStartRunning>(this);
    }
}

// Idle's countdown is gated too, so before the start signal it does not run down and no patrol
// begins by itself.
void BotFoodChaseControl::update() {
    if (CanMove) {
        stateMachine_.Update();
    }
}

// Goes straight to Patrol without waiting for the rest of Idle's pause. A hidden or already caught
// runner ignores the signal.
void BotFoodChaseControl::OnStartRunning(const OnStartMiniGameSignal&) {
    if (!gameObject().activeInHierarchy() || Caught) {
        return;
    }
    CanMove = true;
    stateMachine_.ChangeState(State::Patrol);
}

int BotFoodChaseControl::AreaMask() const {
    const engine::NavMesh& mesh = engine::NavMeshSystem::of(engine()).navMesh();
    const int mask = mesh.areaMask(AreaName);
    // A mask of 0 would match no area at all, so an unknown name falls back to the whole mesh and
    // the runner can still find a destination.
    if (mask == 0) {
        engine::log::error("Area Name Not Found");
        return engine::kAllAreas;
    }
    return mask;
}

void BotFoodChaseControl::PatrolEnter() {
    auto* agent = Agent.get();
    if (!agent) {
        return;
    }
    agent->setIsStopped(false);
    // The offset's y feeds the world's z. From (2, 0, 5), an offset of (0.5, -0.2) gives the
    // candidate (7, 0, 3).
    const engine::Vector2 offset = engine().random().insideUnitCircle();
    const engine::Vector3 here = transform().position();
    // The runner keeps its own height: the candidate moves only across the floor.
    const engine::Vector3 candidate{here.x + SampleRange * offset.x, here.y, here.z + SampleRange * offset.y};
    const auto hit = engine::NavMeshSystem::of(engine()).navMesh().samplePosition(candidate, SampleRange, AreaMask());
    // With no mesh point in range, the runner's own position is the target, so the run is over
    // without a walk and Idle's pause precedes the next try.
    agent->setDestination(hit ? hit->position : here);
}

void BotFoodChaseControl::PatrolUpdate() {
    auto* agent = Agent.get();
    if (!agent) {
        stateMachine_.ChangeState(State::Idle);
        return;
    }
    const engine::Vector3 v = agent->velocity();
    // Run starts only once the agent really moves. This is reached on every patrol frame, and
    // CrossFade drops the repeats.
    if (v.x != 0.0f || v.y != 0.0f || v.z != 0.0f) {
        CrossFade("Run", 0.1f);
    }
    if (agent->remainingDistance() <= agent->stoppingDistance()) {
        stateMachine_.ChangeState(State::Idle);
    }
}

void BotFoodChaseControl::IdleEnter() {
    CrossFade("Idle", 0.1f);
    for (auto& face : FaceList) {
        if (auto* o = face.get()) {
            o->setActive(false);
        }
    }
    if (!FaceList.empty()) {
        const auto count = static_cast<int>(FaceList.size());
        // Scales a random value to an index: with 4 faces, 0.6 gives 2.4 and so face 2. The cap
        // covers a value of exactly 1.0, which would give 4, one past the end.
        const int index = std::min(count - 1, static_cast<int>(engine().random().value() * static_cast<float>(count)));
        if (auto* o = FaceList[static_cast<std::size_t>(index)].get()) {
            o->setActive(true);
        }
    }
    NextMoveCounter = TimeToNextMove;
}

void BotFoodChaseControl::IdleUpdate() {
    NextMoveCounter -= static_cast<float>(engine().time().deltaTime);
    if (NextMoveCounter <= 0.0f) {
        stateMachine_.ChangeState(State::Patrol);
    }
}

// Remembers the last state asked for, so a repeated request does not restart the blend. The name
// is recorded even when there is no animator.
void BotFoodChaseControl::CrossFade(const std::string& state, float seconds) {
    if (state == CurrentAnim) {
        return;
    }
    auto* animator = Animator.get();
    if (animator && !CurrentAnim.empty()) {
        animator->resetTrigger(CurrentAnim);
    }
    CurrentAnim = state;
    if (animator) {
        animator->crossFade(state, seconds);
    }
}

void BotFoodChaseControl::onTriggerEnter(engine::Collider& other) {
    if (Caught || !IsPlayerCollider(other) || !gameObject().activeInHierarchy()) {
        return;
    }
    // Set before the signal goes out, so another collider, or a handler that leads back here,
    // cannot count the same runner twice.
    Caught = true;
    CanMove = false;
    const engine::Vector3 at = transform().position();
    if (signalBus) {
        signalBus->Fire(OnMiniGameIncreaseProgressSignal{1});
    }
    if (engine::GameObject* effect = CaughtVFX.get()) {
        framework::ObjectPoolExtensions::Spawn(effect, at);
    }
    // Effect and sound are started while the object is still active. Hiding it comes last.
    framework::AudioPool::Instant(engine()).PlaySoundOneShot(CollectSound, transform(), false, false);
    gameObject().setActive(false);
}

} // namespace game
