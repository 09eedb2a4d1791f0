/*
 * Runs the chef's alert, sighting, chase, rest and giving up, each as a behaviour that ends by
 * switching to the next. A sighting leads to the chase; the chase ends in tiredness when its time
 * runs out, in giving up when the target stays lost, or in patrol after an attack. Each entry
 * calls InitComponents first, because the parts used afterwards come from there. Waits are either
 * a counterTime, which advances only while UpdateBehaviour feeds it, or a routine that the exit
 * must stop.
 */
#include "game/npc/chef/chief_chase_behaviours.h"

#include "engine/core/engine.h"
#include "engine/navigation/nav_avoidance.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "framework/soundpool/audio_pool.h"
#include "game/npc/chef/chief_routine_behaviours.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace game {

namespace {

float chaseDeltaTime(const engine::Component& component) {
    return static_cast<float>(component.engine().time().deltaTime);
}

// Gives null when the pool supplies no sound, so callers keep the result only as a reference to
// check later.
framework::AudioSourceController* chaseSoundForTime(engine::Component& at, const std::string& name, float seconds) {
    framework::AudioSourceController* sound = framework::AudioPool::Instant(at.engine()).SetSound(name, at.transform());
    if (sound) {
        sound->PlayForTime(seconds);
    }
    return sound;
}

void stopChaseSound(engine::Weak<framework::AudioSourceController>& sound) {
    // A sound that has already ended is left alone; the reference is dropped either way, so a
    // second call does nothing.
    if (auto* playing = sound.get(); playing && playing->AudioSource() && playing->AudioSource()->isPlaying()) {
        playing->Stop();
    }
    sound = nullptr;
}

} // namespace

// ---- alert

void ChiefAlertBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    CrossFade("Chef_Alert");
    StopWalking();
    Chef()->ChangeEmote(1);
    // Three stages follow one another: stand for StartAlertTime, walk to the item, look around for
    // StopAlertTime. With 1 and 3 seconds and a walk of 4, the chef is back on patrol after 8.
    counterTime.Start(
        [this] {
            const ChiefDataConfig& config = Config();
            if (engine::NavMeshAgent* agent = botNavMeshHandler->Agent()) {
                agent->setStoppingDistance(config.AlertStopDistance);
            }
            CrossFade("Chef_Walk");
            // Handed to the navigation handler as the arrival callback, it runs after this scope
            // has ended, so it captures only this and no local references.
            auto lookAround = [this] {
                StandStill();
                CrossFade("Chef_Alert");
                counterTime.Start(
                    [this] {
                        const ChiefDataConfig& tuning = Config();
                        // Undoes the alert's stopping distance before patrol takes over the agent.
                        if (engine::NavMeshAgent* agent = botNavMeshHandler->Agent()) {
                            agent->setSpeed(tuning.BaseSpeed);
                            agent->setStoppingDistance(tuning.BaseStopDistance);
                        }
                        Chef()->SwitchBehaviour<ChiefPatrolBehaviour>();
                    },
                    Config().StopAlertTime);
            };
            // Looked up when the countdown ends, not on entry, as the item may vanish in between.
            engine::Transform* item = alertPos.get();
            if (!item) {
                // The item is gone: look around where the chef stands.
                lookAround();
                return;
            }
            botNavMeshHandler->SetNavMeshDestination(&item->gameObject(), lookAround);
        },
        Config().StartAlertTime);
}

void ChiefAlertBehaviour::UpdateBehaviour(BotBehaviourController&) {
    counterTime.Execute(chaseDeltaTime(*this));
}

// ---- sighting

void ChiefSpottedRatBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    ChiefBehaviourController* chef = Chef();
    chef->RaiseChaseWarning();
    CrossFade("ChuiBay");
    audioSource = chaseSoundForTime(*this, "SFX_Chef_Angry", Config().StopChasingTime);
    StopWalking();
    // The chase starts from this countdown whether or not there is still a target.
    counterTime.Start([this] { Chef()->SwitchBehaviour<ChiefChasingBehaviour>(); }, kShoutSeconds);
    chef->ChangeEmote(1);
}

void ChiefSpottedRatBehaviour::UpdateBehaviour(BotBehaviourController&) {
    // The target may be cleared meanwhile (a teleport): the chef then just stands until the chase begins.
    if (ChiefBehaviourController* chef = Chef(); chef && chef->target()) {
        const engine::Vector3 at = chef->target()->transform().position();
        // Height is dropped, so only the position on the ground counts.
        targetPosIgnoreY = {at.x, 0.0f, at.z};
        LookAtFlat(*chef->target(), 0.0f);
    }
    counterTime.Execute(chaseDeltaTime(*this));
}

// ---- chase

void ChiefChasingBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    ChiefBehaviourController* chef = Chef();
    isAlert = false;
    // Starting as chasing keeps CountChase from replacing kFirstChaseSeconds with the tuned
    // ChaseTime on its first call.
    isChasing = true;
    chaseTime = kFirstChaseSeconds;
    alertTime = kAlertSeconds;
    isAtacking = false;
    if (engine::NavMeshAgent* agent = botNavMeshHandler->Agent()) {
        agent->setSpeed(Config().ChaseSpeed);
        agent->setObstacleAvoidanceType(engine::ObstacleAvoidanceType::HighQualityObstacleAvoidance);
    }
    chef->InitVFX("VFX_Angry");
    if (engine::GameObject* pan = chef->flyingPan.get()) {
        pan->setActive(true);
    }
    chef->ChangeEmote(1);
}

// Each frame takes one path: hold still during an attack, attack when close and in sight, keep
// walking, or count towards giving up. A missing target, or a walk that has come to a stand, falls
// through to CountAlert.
void ChiefChasingBehaviour::UpdateBehaviour(BotBehaviourController&) {
    ChiefBehaviourController* chef = Chef();
    if (engine::GameObject* target = chef->target()) {
        const engine::Vector3 me = chef->transform().position();
        const engine::Vector3 it = target->transform().position();
        const float height = std::fabs(it.y - me.y);
        if (AnimBase* anim = animBase.get()) {
            anim->SetFloat("AttackHeight", height);
        }
        // During a swing only AttackHeight is kept up to date; neither the chase time nor the
        // alert time runs down.
        if (isAtacking) {
            return;
        }
        currentPosIgnoreY = {me.x, 0.0f, me.z};
        targetPosIgnoreY = {it.x, 0.0f, it.z};
        // Reach is measured on the ground and height is tested apart: from (0, 0, 0) to (3, 1, 4)
        // the distance is 5 and the height 1.
        const float distance = glm::distance(currentPosIgnoreY, targetPosIgnoreY);
        if (height < kAttackHeight && distance <= Config().ChaseStopDistance) {
            StopWalking();
            FieldOfView* sight = fieldOfView.get();
            // Close enough but with nothing in sight, the target counts as lost and is not
            // attacked.
            if (!sight || !sight->nearestTarget) {
                CountAlert();
                return;
            }
            LookAtFlat(*target, me.y);
            StartAttack();
            // No chase animation here, as it would replace the Chef_Attack just started.
            CountChase(false);
            return;
        }
        // Asked anew each frame, so the walk follows a moving target.
        botNavMeshHandler->SetNavMeshDestination(target);
        engine::NavMeshAgent* agent = botNavMeshHandler->Agent();
        if (agent && agent->velocity() != engine::Vector3{0.0f}) {
            CountChase(true);
            return;
        }
    }
    CountAlert();
}

void ChiefChasingBehaviour::CountChase(bool withAnimation) {
    // Coming back from an alert refills the time: with a ChaseTime of 10, one frame spent in
    // CountAlert is enough to start again from 10. The longer the chase goes unbroken, the closer
    // the chef is to tiring.
    if (!isChasing) {
        chaseTime = Config().ChaseTime;
    }
    isAlert = false;
    isChasing = true;
    if (withAnimation) {
        CrossFade("Chef_Chase");
    }
    chaseTime -= chaseDeltaTime(*this);
    if (chaseTime <= 0.0f) {
        Chef()->SwitchBehaviour<ChiefTiredBehaviour>();
    }
}

void ChiefChasingBehaviour::CountAlert() {
    ChiefBehaviourController* chef = Chef();
    FieldOfView* sight = fieldOfView.get();
    engine::GameObject* target = chef->target();
    // A target the sight has not picked, but which passes the check outside its view, makes the
    // chef turn towards it, so that the sight can find it again.
    if (target && sight && !sight->nearestTarget && sight->CheckVisibleOutsidePov(target)) {
        LookAtFlat(*target, chef->transform().position().y);
    }
    // Only an unbroken loss adds up; any frame counted by CountChase clears isAlert and the next
    // loss starts from kAlertSeconds.
    if (!isAlert) {
        alertTime = kAlertSeconds;
    }
    isAlert = true;
    isChasing = false;
    CrossFade("Chef_CantFind");
    alertTime -= chaseDeltaTime(*this);
    if (alertTime <= 0.0f) {
        chef->SwitchBehaviour<ChiefStopChasingBehaviour>();
    }
}

void ChiefChasingBehaviour::StartAttack() {
    CrossFade("Chef_Attack");
    // The previous attack, if its routine still waits for the way back to patrol, gives way to this one.
    attack_.stop();
    attack_ = engine::startRoutine(*this, [this](engine::CancellationToken token) { return Attack(std::move(token)); });
}

// The hit falls at 0.3 seconds, the swing ends at 2.3 and patrol follows at 5.3. Stopping the
// routine at any wait drops the steps after it.
engine::Task<void> ChiefChasingBehaviour::Attack(engine::CancellationToken token) {
    ChiefBehaviourController* chef = Chef();
    // Holds off other behaviours until the swing is over, so it must be released before the switch
    // at the end.
    chef->blockSwitchBehaviour = true;
    isAtacking = true;
    co_await engine::delay(0.3, engine::TimeKind::Scaled, token);
    chef->AttackRat();
    co_await engine::delay(2.0, engine::TimeKind::Scaled, token);
    isAtacking = false;
    // With no target, UpdateBehaviour goes to CountAlert during the last wait. If that count runs
    // out first, the chef gives up instead, and the exit stops this routine. A new sighting in
    // that time sets a target again and resumes the chase.
    chef->target(nullptr);
    chef->blockSwitchBehaviour = false;
    co_await engine::delay(3.0, engine::TimeKind::Scaled, token);
    // Comes last because leaving the chase stops this very routine.
    chef->SwitchBehaviour<ChiefPatrolBehaviour>();
}

// Takes back what the entry gave the chef: chase speed, obstacle avoidance, the effect and the
// pan. Stopping the attack first keeps a pending one from sending the chef to patrol out of a
// later behaviour.
void ChiefChasingBehaviour::ExitBehaviour(BotBehaviourController&) {
    attack_.stop();
    counterTime.Cancel();
    ChiefBehaviourController* chef = Chef();
    if (engine::NavMeshAgent* agent = botNavMeshHandler ? botNavMeshHandler->Agent() : nullptr) {
        agent->setStoppingDistance(0.0f);
        agent->setSpeed(Config().BaseSpeed);
        agent->setObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
    }
    chef->RecycleVFX();
    if (engine::GameObject* pan = chef->flyingPan.get()) {
        pan->setActive(false);
    }
}

// ---- tired

void ChiefTiredBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    Chef()->LowerChaseWarning();
    StopWalking();
    // A rest left from an earlier entry must not end this one early.
    routine_.stop();
    routine_ = engine::startRoutine(*this, [this](engine::CancellationToken token) { return Rest(std::move(token)); });
}

engine::Task<void> ChiefTiredBehaviour::Rest(engine::CancellationToken token) {
    CrossFade("Chef_Tired");
    audioSource = chaseSoundForTime(*this, "SFX_ChefTiredAfterChase", kTiredSeconds);
    co_await engine::delay(kTiredSeconds, engine::TimeKind::Scaled, token);
    Chef()->SwitchBehaviour<ChiefPatrolBehaviour>();
}

// A sighting can cut the rest short; without the stop, Rest would still switch to patrol in the
// middle of the new chase.
void ChiefTiredBehaviour::ExitBehaviour(BotBehaviourController&) {
    routine_.stop();
    stopChaseSound(audioSource);
}

// ---- giving up

void ChiefStopChasingBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    Chef()->LowerChaseWarning();
    const float seconds = Config().StopChasingTime;
    audioSource = chaseSoundForTime(*this, "SFX_Chef_Angry", seconds);
    // The sound and the countdown share StopChasingTime, so they run for the same length.
    counterTime.Start([this] { Chef()->SwitchBehaviour<ChiefPatrolBehaviour>(); }, seconds);
}

void ChiefStopChasingBehaviour::UpdateBehaviour(BotBehaviourController&) {
    counterTime.Execute(chaseDeltaTime(*this));
    CrossFade("Chef_StopChase");
    StopWalking();
}

void ChiefStopChasingBehaviour::ExitBehaviour(BotBehaviourController&) {
    // Leaving early, for instance through a hit, must not let the old countdown force a switch to
    // patrol.
    counterTime.Cancel();
}

} // namespace game
