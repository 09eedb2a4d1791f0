/*
 * Switches a character between behaviour objects and also handles its shrinking, face and head
 * effect. A switch runs the old behaviour's exit, looks up the parts of the new one and starts a
 * short routine that enters it; inTransition holds back the per-frame step meanwhile. Shrinking
 * runs on its own timer and scales from the size taken at start. Head effects load asynchronously,
 * and a request counter decides whether a finished load may still be shown.
 */
#include "game/npc/bot_behaviour_controller.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/transform.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "framework/pool/object_pool_extensions.h"
#include "game/shell/signals/player_signals.h"
#include "game/shell/state/simple_states.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace game {

namespace {
constexpr float kAttackForce = 5000.0f;
constexpr float kShrunkScale = 0.2f;
} // namespace

void BotBehaviourController::start() {
    inTransition = false;
    blockSwitchBehaviour = false;
    baseSize = transform().localScale();
    if (auto* face = emoteMeshRenderer.get()) {
        emoteCount = face->blendShapeCount();
    }
}

void BotBehaviourController::onEnable() {
    canAttack = true;
    inFire = false;
    AssignBehaviourInterface();
    const engine::Vector3 size = baseSize;
    // baseSize is zero until start has taken it, and writing that would scale the character to
    // nothing. One component above 0.00001 in magnitude is enough for the size to be put back.
    if (std::fabs(size.x) > 0.00001f || std::fabs(size.y) > 0.00001f || std::fabs(size.z) > 0.00001f) {
        transform().setLocalScale(size);
    }
}

void BotBehaviourController::update() {
    // The part pointers are plain and don't notice a destroyed object. The weak reference to the
    // behaviour's object is therefore tested with them, here and before exit and entry.
    if (!inTransition && currentBotUpdateBehaviour && currentBehaviour) {
        currentBotUpdateBehaviour->UpdateBehaviour(*this);
    }
}

void BotBehaviourController::ExitBehaviour() {
    if (currentBotExitBehaviour && currentBehaviour) {
        currentBotExitBehaviour->ExitBehaviour(*this);
    }
}

void BotBehaviourController::SwitchTo(engine::GameObject& behaviour) {
    // Must come first: the exit goes through the part pointer of the old behaviour, which
    // AssignBehaviourInterface overwrites.
    ExitBehaviour();
    currentBehaviour = &behaviour;
    AssignBehaviourInterface();
    BehaviourSwitched();
}

void BotBehaviourController::AssignBehaviourInterface() {
    // Only the newest behaviour is entered, and only once.
    pendingEntry_.stop();
    inTransition = true;
    engine::GameObject* behaviour = currentBehaviour.get();
    // Each part is optional. A missing one leaves its pointer null, and that stage is then
    // skipped.
    currentBotUpdateBehaviour = behaviour ? behaviour->getComponent<IBotUpdateBehaviour>() : nullptr;
    currentBotExitBehaviour = behaviour ? behaviour->getComponent<IBotExitBehaviour>() : nullptr;
    currentBotEnterBehaviour = behaviour ? behaviour->getComponent<IBotEnterBehaviour>() : nullptr;
    // The wait is the length of the last frame: with a deltaTime of 0.02, the entry is due after
    // 0.02 seconds of scaled time.
    const double wait = engine().time().deltaTime;
    pendingEntry_ = engine::startRoutine(
        *this, [this, wait](engine::CancellationToken token) { return WaitTransition(wait, std::move(token)); });
}

engine::Task<void> BotBehaviourController::WaitTransition(double seconds, engine::CancellationToken token) {
    co_await engine::delay(seconds, engine::TimeKind::Scaled, token);
    if (currentBotEnterBehaviour && currentBehaviour) {
        currentBotEnterBehaviour->EnterBehaviour(*this);
    }
    // Also after an entry that switched again: the next behaviour may then step before its own entry.
    inTransition = false;
}

std::string BotBehaviourController::BehaviourListText() const {
    std::string text = "[";
    for (const auto& entry : behaviours) {
        // Anything longer than the opening bracket means an entry was already written, so a comma
        // is due. An object named Idle followed by an empty reference gives "[Idle, (none)]".
        if (text.size() > 1) {
            text += ", ";
        }
        const engine::GameObject* object = entry.get();
        text += object ? object->name() : "(none)";
    }
    return text + "]";
}

// Reached from SwitchBehaviour when no listed object carries the type; the current behaviour then
// stays current and is not exited.
void BotBehaviourController::LogMissingBehaviour(std::string_view type, const std::string& list) {
    engine::log::error(fmt::format("No {} in {}", type, list));
}

void BotBehaviourController::AttackRat() {
    if (!canAttack) {
        return;
    }
    if (signalBus) {
        signalBus->Fire(HitPlayer{&transform(), transform().forward(), kAttackForce});
    }
    if (stateMachine) {
        stateMachine->TransitionTo<PlayerDieState>();
    }
}

void BotBehaviourController::MinimizeSize(float seconds) {
    canAttack = false;
    // Scaled from baseSize and not from the present scale, so a second shrink stays at 0.2 of the
    // base instead of falling to 0.04.
    transform().setLocalScale(baseSize * kShrunkScale);
    // A second shrink while shrunk starts the time again.
    minimize_.stop();
    minimize_ = engine::startRoutine(*this, [this, seconds](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(seconds, engine::TimeKind::Scaled, token);
        transform().setLocalScale(baseSize);
        canAttack = true;
    });
}

void BotBehaviourController::ChangeEmote(int id) {
    engine::SkinnedMeshRenderer* face = emoteMeshRenderer.get();
    if (!face) {
        return;
    }
    // emoteCount is 0 until start has counted the shapes, so earlier calls change nothing. The
    // second bound keeps the index valid if the mesh now has fewer shapes. With four shapes, id 2
    // gives the weights 0, 0, 100, 0.
    for (int i = 0; i < emoteCount && i < face->blendShapeCount(); ++i) {
        face->setBlendShapeWeight(i, i == id ? 100.0f : 0.0f);
    }
}

void BotBehaviourController::InitVFX(const std::string& key) {
    // Has to run before vfxRequest_ is read below, because it raises the counter. Two quick calls
    // on a new controller pass 1 and then 2; when the first load ends, 1 no longer matches and its
    // effect is dropped.
    RecycleVFX();
    InitVFXAsync(key, vfxRequest_).forget();
}

// The key is taken by value because the coroutine can outlive the caller's string.
engine::Task<void> BotBehaviourController::InitVFXAsync(std::string key, std::uint64_t request) {
    if (!gameAssets) {
        throw std::logic_error("No asset library for the head effect " + key);
    }
    // The controller may be destroyed during the load, so this reference is tested after the wait
    // before any member is read.
    engine::Weak<BotBehaviourController> self(this);
    auto handle = gameAssets->LoadAssetAsync<engine::ObjectTemplate>(key, true);
    co_await handle;
    if (!self || request != vfxRequest_) {
        // Gone, or recycled (or asked again) while loading.
        co_return;
    }
    const auto asset = handle.result();
    engine::GameObject* prefab = asset ? asset->root() : nullptr;
    if (!prefab) {
        throw std::runtime_error("Can't load the head effect " + key);
    }
    engine::GameObject* anchor = VFXHeadPos.get();
    // Without a head anchor the effect is spawned at the character's own position, with no anchor
    // passed on.
    const engine::Vector3 at = anchor ? anchor->transform().position() : transform().position();
    CurrentVFX = framework::ObjectPoolExtensions::SpawnWithAutoInject(prefab, anchor, at);
}

void BotBehaviourController::RecycleVFX() {
    // Raised even when no effect is shown, so that a load still running is cancelled too.
    ++vfxRequest_;
    if (engine::GameObject* effect = CurrentVFX.get()) {
        framework::ObjectPoolExtensions::Recycle(*effect);
    }
    CurrentVFX = nullptr;
}

const SpecialReactionRecord& BotBehaviourController::GetSpecialReaction(SpecialReaction reaction) const {
    // InjectBase must have supplied the blueprint before this is called.
    return specialReactionBlueprint->GetDataById(static_cast<int>(reaction));
}

} // namespace game
