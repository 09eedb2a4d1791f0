/*
 * Plays the chef's two responses to being hit: a short directional reaction that leads into the
 * chase, and a table-driven special reaction that ends in the chase or the patrol. Both entries
 * fetch the components, set the chef's target and then call a reaction method that can also be
 * called directly and so looks up the chef itself. Each reaction raises blockSwitchBehaviour,
 * starts its animation and a timed routine that lowers the flag and switches behaviour. A new
 * reaction stops the previous routine first, so the wait starts over.
 */
#include "game/npc/chef/chief_hit_behaviours.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/transform.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "framework/pool/object_pool_extensions.h"
#include "framework/soundpool/audio_pool.h"
#include "game/npc/chef/chief_chase_behaviours.h"
#include "game/npc/chef/chief_routine_behaviours.h"
#include "game/npc/hit_direction.h"
#include "game/progress/achievement_handle_service.h"

namespace game {

// ---- hit

void ChiefGetHitBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    ChiefBehaviourController* chef = Chef();
    StopWalking();
    engine::GameObject* dealer = DamageDealer.get();
    chef->target(dealer);
    DoReactionByAngle();
    // TeaseTheChef counts here, on an entry with an item, while the two throw counters rise in
    // DoReactionByAngle with each played reaction.
    if (HitObject && achievement) {
        achievement->IncreaseAchievementProgressByType(AchievementType::TeaseTheChef, 1);
    }
}

void ChiefGetHitBehaviour::DoReactionByAngle() {
    ChiefBehaviourController* chef = Chef();
    AnimBase* anim = animBase.get();
    if (!chef || !anim) {
        return;
    }
    routine_.stop();
    chef->blockSwitchBehaviour = true;
    engine::Vector3 toDealer{0.0f};
    // A dealer that is already gone leaves toDealer at zero, so the reaction still plays but
    // without a real direction.
    if (engine::GameObject* dealer = DamageDealer.get()) {
        toDealer = dealer->transform().position() - chef->transform().position();
    }
    const int index = HitReactionIndex(chef->transform().forward(), toDealer);
    anim->CrossFadeReplayAbleAnim("Chef_HitReaction", 0.0f);
    anim->SetFloat("HitReaction", static_cast<float>(index));
    framework::AudioPool::Instant(engine()).PlaySoundOneShot("SFX_ImpactHit", transform());
    if (achievement) {
        achievement->IncreaseAchievementProgressByType(AchievementType::ThrowAtChef, 1);
        achievement->IncreaseAchievementProgressByType(AchievementType::Throw10ObjectsAtNPCOrChef, 1);
    }
    routine_ = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(kReactionSeconds, engine::TimeKind::Scaled, token);
        ChiefBehaviourController* hurt = Chef();
        hurt->blockSwitchBehaviour = false;
        hurt->SwitchBehaviour<ChiefChasingBehaviour>();
    });
}

void ChiefGetHitBehaviour::ExitBehaviour(BotBehaviourController&) {
    routine_.stop();
    // Cleared so that a later entry without a new hit neither counts HitObject again nor targets
    // the old dealer.
    HitObject.reset();
    DamageDealer = nullptr;
}

// ---- special reaction

void ChiefSpecialReactionBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    Chef()->target(DamageDealer.get());
    DoSpecialReaction(Reaction);
}

void ChiefSpecialReactionBehaviour::DoSpecialReaction(SpecialReaction reaction) {
    ChiefBehaviourController* chef = Chef();
    AnimBase* anim = animBase.get();
    if (!chef || !anim) {
        return;
    }
    routine_.stop();
    ReleaseShown();
    chef->ChangeEmote(4);
    const SpecialReactionRecord& row = chef->GetSpecialReaction(reaction);
    // ReleaseShown has just raised run_, so starting from 0 this run gets number 2. Its effect is
    // shown only while run_ is still 2; the next release makes it 3 and a late load is dropped.
    const std::uint64_t run = ++run_;
    // Must be set before PatrolDenChet, which uses it as the length of the scream.
    PatrolTime = row.Time;
    chef->inFire = reaction == SpecialReaction::Burnt;
    if (!row.VFX.empty()) {
        LoadEffect(row.VFX, run).forget();
    }
    if (!row.Sound.empty()) {
        auto* sound = framework::AudioPool::Instant(engine()).SetSound(row.Sound, transform());
        if (sound) {
            sound->PlayForTime(row.Time);
        }
        CurrentAudio = sound;
    }
    if (row.ChaosPatrol) {
        PatrolDenChet();
    } else {
        StopWalking();
    }
    chef->blockSwitchBehaviour = true;
    anim->CrossFadeReplayAbleAnim(row.AnimName, 0.0f);
    const float seconds = row.Time;
    routine_ = engine::startRoutine(
        *this, [this, seconds](engine::CancellationToken token) { return EndAfter(seconds, std::move(token)); });
}

// After the wait, TriggerChase picks the next behaviour. If the exit step has already released the
// effect and sound, the closing ReleaseShown finds both handles empty and only raises run_.
engine::Task<void> ChiefSpecialReactionBehaviour::EndAfter(float seconds, engine::CancellationToken token) {
    co_await engine::delay(seconds, engine::TimeKind::Scaled, token);
    ChiefBehaviourController* chef = Chef();
    chef->blockSwitchBehaviour = false;
    if (TriggerChase) {
        chef->SwitchBehaviour<ChiefChasingBehaviour>();
    } else {
        chef->SwitchBehaviour<ChiefPatrolBehaviour>();
    }
    ReleaseShown();
    chef->inFire = false;
}

// Runs apart from routine_, so stopping the timer does not stop a load; the run number decides
// instead. The key is taken by value because the coroutine can go on after its caller has
// returned.
engine::Task<void> ChiefSpecialReactionBehaviour::LoadEffect(std::string key, std::uint64_t run) {
    if (!gameAssets) {
        co_return;
    }
    engine::Weak<ChiefSpecialReactionBehaviour> self(this);
    auto handle = gameAssets->LoadAssetAsync<engine::ObjectTemplate>(key, true);
    co_await handle;
    // self is tested first, since run_ may be read only while the behaviour still exists.
    if (!self || run != run_) {
        // A newer run (or the end of this one) came first: this effect is not shown.
        co_return;
    }
    const auto asset = handle.result();
    engine::GameObject* prefab = asset ? asset->root() : nullptr;
    if (!prefab) {
        engine::log::error("No special reaction effect " + key);
        co_return;
    }
    ChiefBehaviourController* chef = Chef();
    engine::GameObject* anchor = chef ? chef->VFXPos.get() : nullptr;
    // Without an anchor the effect appears at the behaviour's own position.
    const engine::Vector3 at = anchor ? anchor->transform().position() : transform().position();
    CurrentVFX = framework::ObjectPoolExtensions::SpawnWithAutoInject(prefab, anchor, at);
}

void ChiefSpecialReactionBehaviour::PatrolDenChet() {
    ChiefBehaviourController* chef = Chef();
    BotNavMeshHandler* nav = botNavMeshHandler.get();
    if (!chef || !nav) {
        return;
    }
    if (auto* scream = framework::AudioPool::Instant(engine()).SetSound("SFX_NPC_Scream_Boy", transform())) {
        scream->PlayAudioRandomForTime(PatrolTime);
        CurrentAudio = scream;
    }
    // Arrival calls the method again, so the chef keeps running to spots around himself until
    // another destination replaces the callback.
    auto again = [this] { PatrolDenChet(); };
    nav->SetNavMeshDestination(&chef->gameObject(), again, kRunAroundRadius);
}

void ChiefSpecialReactionBehaviour::ReleaseShown() {
    // Whatever is still loading belongs to an older run from now on.
    ++run_;
    if (engine::GameObject* effect = CurrentVFX.get()) {
        framework::ObjectPoolExtensions::Recycle(*effect);
    }
    CurrentVFX = nullptr;
    if (auto* sound = CurrentAudio.get()) {
        sound->Stop();
        sound->Recycle();
    }
    CurrentAudio = nullptr;
}

void ChiefSpecialReactionBehaviour::ExitBehaviour(BotBehaviourController&) {
    ReleaseShown();
}

} // namespace game
