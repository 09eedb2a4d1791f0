/*
 * Runs a customer's reactions to the rat, to a panicking customer and to special weapons, each as
 * a behaviour entered and left through the customer's controller. An alert can grow into a chase,
 * a hit leads to a chase or a panic, and both of these can end in a rest that hands the customer
 * back through BackToIdle. Short reactions are timed by a routine, longer ones by counters stepped
 * in UpdateBehaviour. They share state through the controller: the target, the carried-off dish,
 * the panic and fire flags, and blockSwitchBehaviour, which is raised during staggers, attacks and
 * special effects and lowered before the next switch.
 */
#include "game/npc/customer/customer_reactions.h"

#include "engine/camera/orbit_rig.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "framework/pool/object_pool_extensions.h"
#include "framework/soundpool/audio_pool.h"
#include "game/items/grabbable_item.h"
#include "game/npc/customer/customer_behaviour_controller.h"
#include "game/npc/hit_direction.h"
#include "game/progress/quest_service.h"
#include "game/shell/signals/player_signals.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace game {

namespace {

constexpr int kReactionEmoteAngry = 1;
constexpr int kReactionEmoteShocked = 4;
// Serves both the alert's watch after losing sight of the rat and the chase's patience when it
// cannot get on, so changing it alters both.
constexpr float kAlertSeconds = 5.0f;
constexpr float kStealToChaseSeconds = 1.5f;
constexpr float kStealReach = 5.0f;
constexpr float kReachHeight = 1.5f;
constexpr float kPanicLegRadius = 5.0f;
// Shared by the bump from another customer and the rat's hit; the switch lock lasts equally long.
constexpr double kBumpSeconds = 1.5;
constexpr double kCatchBreathSeconds = 5.0;

float frameDelta(const engine::Component& c) {
    return static_cast<float>(c.engine().time().deltaTime);
}

// Turns the character to face the point, about the vertical only when the point is level with it.
void faceTowards(engine::Transform& self, engine::Vector3 point) {
    const engine::Vector3 d = point - self.position();
    // A zero-length vector cannot be normalised, so when both points practically coincide the
    // character keeps its present rotation.
    if (glm::length(d) > 0.0001f) {
        self.setRotation(engine::lookRotation(glm::normalize(d)));
    }
}

// Height is dropped: from (0, 0, 0) to (3, 2, 4) this gives 5, not about 5.39. The chase tests
// height separately.
float flatDistance(engine::Vector3 a, engine::Vector3 b) {
    return glm::length(engine::Vector3{a.x - b.x, 0.0f, a.z - b.z});
}

// The reaction's direction index for a blow from `dealer` (the dealer's own spot when there is none).
int customerBlowIndex(const engine::Transform& self, const engine::GameObject* dealer) {
    // With no dealer the offset passed on is the zero vector, so the index is whatever
    // HitReactionIndex gives for no direction.
    const engine::Vector3 from = dealer ? dealer->transform().position() : self.position();
    return HitReactionIndex(self.forward(), from - self.position());
}

// One leg of running around in a panic: to a random spot near the customer, and `next` on arrival while the
// behaviour still exists (it runs the following leg).
template <typename Behaviour>
void RunPanicLeg(Behaviour& behaviour, void (Behaviour::*next)(), CustomerBehaviourController& customer,
                 BotNavMeshHandler& nav) {
    engine::Weak<Behaviour> self(&behaviour);
    nav.SetNavMeshDestination(
        &customer.gameObject(),
        [self, next] {
            // This check covers only a destroyed behaviour. One that has merely been left is
            // stopped by next itself, which tests inChaos or runningAround_ before asking for
            // another leg.
            if (Behaviour* b = self.get()) {
                (b->*next)();
            }
        },
        kPanicLegRadius, {}, true);
}

} // namespace

// ---- alert

void CustomerAlertBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    CustomerBehaviourController& customer = Customer();
    gotOverride = false;
    StopWalking();
    // This counterTime is the alert's own float and hides the base's timer of the same name, which
    // the chase and the panic use.
    counterTime = kAlertSeconds;
    CrossFade(customer.redNeck ? "Telloff" : "Scream");
    stealFoodTriggerChase = false;
    customer.RandomSoundScreamOrAngry(0.0f);
    // The theft check is armed only for a seated customer whose dish was served and is not yet
    // known to be stolen. The distance to the seat is measured once, here, because the customer
    // has just stopped walking.
    if (customer.hasSeat && customer.gotServeFood && !customer.foodGotTaken) {
        if (engine::GameObject* sit = customer.currentEatPos.sitPos.get()) {
            distanceToSit = glm::length(customer.transform().position() - sit->transform().position());
            stealFoodTriggerChase = true;
        }
    }
    customer.ChangeEmote(kReactionEmoteAngry);
}

void CustomerAlertBehaviour::UpdateBehaviour(BotBehaviourController&) {
    CustomerBehaviourController* customer = bot.get();
    if (!customer) {
        return;
    }
    const float dt = frameDelta(*this);
    if (engine::GameObject* rat = customer->target(); rat && customer->redNeck) {
        const engine::Vector3 at = rat->transform().position();
        faceTowards(customer->transform(), {at.x, 0.0f, at.z});
    }
    // The first update that finds the dish gone disarms the check, so one theft is reported to the
    // quest once. foodGotTaken also keeps a later alert from arming again for the same dish.
    if (stealFoodTriggerChase && distanceToSit < kStealReach && customer->FoodIsTaken()) {
        customer->foodGotTaken = true;
        stealFoodTriggerChase = false;
        gotOverride = true;
        counterTime = kStealToChaseSeconds;
        if (quest) {
            quest->StealFoodFromNpc();
        }
    }
    FieldOfView* sight = fieldOfView.get();
    // The theft countdown must be tested before the sight check: a rat still in view would
    // otherwise keep refilling the counter to 5 s and the chase would never start. After a theft
    // the 1.5 s run down whether the rat is seen or not.
    if (gotOverride) {
        counterTime -= dt;
        if (counterTime < 0.0f) {
            customer->SwitchBehaviour<CustomerChaseBehaviour>();
        }
    } else if (!sight || !sight->nearestTarget) {
        counterTime -= dt;
        if (counterTime < 0.0f) {
            customer->BackToIdle();
        }
    } else {
        counterTime = kAlertSeconds;
    }
}

void CustomerAlertBehaviour::ExitBehaviour(BotBehaviourController&) {
    stopRoutines();
    if (auto* customer = bot.get()) {
        customer->StopCurrentSound();
    }
}

// ---- chase

void CustomerChaseBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    CustomerBehaviourController& customer = Customer();
    customer.ChangeEmote(kReactionEmoteAngry);
    isAlert = false;
    // Starting as true makes CountChase use the 7 s set below. Once a CountAlert frame has cleared
    // the flag, the next stretch of chasing loads Config().ChaseTime instead.
    isChasing = true;
    chaseTime = 7.0f;
    alertTime = kAlertSeconds;
    isAtacking = false;
    if (engine::NavMeshAgent* agent = Agent()) {
        agent->setSpeed(Config().ChaseSpeed);
    }
    customer.InitVFX("VFX_Angry");
    if (signalBus) {
        signalBus->Fire(PlayerBeingChasedSignal{true, &customer});
    }
    // Empty unless something on the object has hooked in, as PlaySFXOnEnter does in its start.
    if (EnterAction) {
        EnterAction();
    }
}

void CustomerChaseBehaviour::UpdateBehaviour(BotBehaviourController&) {
    CustomerBehaviourController* customer = bot.get();
    if (!customer) {
        return;
    }
    if (engine::GameObject* rat = customer->target()) {
        const engine::Vector3 self = customer->transform().position();
        const engine::Vector3 at = rat->transform().position();
        // From the start of the attack until 2.3 s later nothing else happens here: no new
        // destination, no turning, and both the chase and alert counters stand still.
        if (isAtacking) {
            return;
        }
        const float h = std::fabs(at.y - self.y);
        currentPosIgnoreY = {self.x, 0.0f, self.z};
        targetPosIgnoreY = {at.x, 0.0f, at.z};
        const float d = flatDistance(self, at);
        // Both limits must hold. A rat 2 m higher up is out of reach even straight overhead; the
        // customer then keeps seeking a path, and once its agent stands still it falls through to
        // CountAlert.
        if (h < kReachHeight && d <= Config().ChaseStopDistance) {
            StopWalking();
            FieldOfView* sight = fieldOfView.get();
            if (!sight || !sight->nearestTarget) {
                CountAlert();
                return;
            }
            CountChase(false);
            faceTowards(customer->transform(), {at.x, self.y, at.z});
            if (!attack_.isRunning()) {
                StartAttack();
            }
            return;
        }
        // Asked for again on each update that gets here, so the path follows a moving rat.
        if (BotNavMeshHandler* nav = botNavMeshHandler.get()) {
            nav->SetNavMeshDestination(rat, {}, 0.0f, {}, true);
        }
        engine::NavMeshAgent* agent = Agent();
        // Only real movement counts as chasing. An agent that is standing, for instance because no
        // path leads on, uses up the alert time instead and gives up after 5 s.
        if (agent && agent->velocity() != engine::Vector3{0.0f}) {
            CountChase(true);
            return;
        }
    }
    CountAlert();
}

void CustomerChaseBehaviour::CountChase(bool withAnimation) {
    // Each return from alert to chase refills the whole time, so the limit applies to one unbroken
    // stretch, not to the sum of all stretches.
    if (!isChasing) {
        chaseTime = Config().ChaseTime;
    }
    isAlert = false;
    isChasing = true;
    if (withAnimation) {
        CrossFade("Chase");
    }
    chaseTime -= frameDelta(*this);
    if (chaseTime <= 0.0f) {
        CustomerBehaviourController& customer = Customer();
        // The flag is set before the switch because the rest routine reads it to choose its
        // animation and sound.
        if (auto* stop = customer.GetBehaviour<CustomerStopChaseBehaviour>()) {
            stop->afterChase = true;
        }
        customer.SwitchBehaviour<CustomerStopChaseBehaviour>();
    }
}

void CustomerChaseBehaviour::CountAlert() {
    CustomerBehaviourController& customer = Customer();
    // Only the first frame of an alert stretch turns the customer and refills the time; later
    // frames just count down. CountChase clears isAlert, so the next stretch starts again from 5
    // s.
    if (!isAlert) {
        if (engine::GameObject* rat = customer.target()) {
            faceTowards(customer.transform(), rat->transform().position());
        }
        alertTime = kAlertSeconds;
    }
    isAlert = true;
    isChasing = false;
    CrossFade("Telloff");
    alertTime -= frameDelta(*this);
    if (alertTime <= 0.0f) {
        if (auto* stop = customer.GetBehaviour<CustomerStopChaseBehaviour>()) {
            stop->afterChase = false;
        }
        customer.SwitchBehaviour<CustomerStopChaseBehaviour>();
    }
}

void CustomerChaseBehaviour::StartAttack() {
    CrossFade("Attack");
    // The blow falls 0.3 s into the animation, and switching stays locked for 2.3 s in all. The
    // target is then dropped, so updates pass to CountAlert with a fresh 5 s; unless a new target
    // is set, the final 3 s wait ends first and BackToIdle closes the chase.
    attack_ = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        CustomerBehaviourController& customer = Customer();
        customer.blockSwitchBehaviour = true;
        isAtacking = true;
        co_await engine::delay(0.3, engine::TimeKind::Scaled, token);
        customer.AttackRat();
        co_await engine::delay(2.0, engine::TimeKind::Scaled, token);
        isAtacking = false;
        customer.target(nullptr);
        customer.blockSwitchBehaviour = false;
        co_await engine::delay(3.0, engine::TimeKind::Scaled, token);
        customer.BackToIdle();
    });
}

void CustomerChaseBehaviour::ExitBehaviour(BotBehaviourController&) {
    // Without this the routine's last step could send the customer to BackToIdle long after it had
    // left the chase.
    attack_.stop();
    counterTime.Cancel();
    if (engine::NavMeshAgent* agent = Agent()) {
        agent->setStoppingDistance(0.0f);
        agent->setSpeed(Config().BaseSpeed);
    }
    if (auto* customer = bot.get()) {
        customer->RecycleVFX();
    }
}

void PlaySFXOnEnter::start() {
    auto* chase = gameObject().getComponent<IChase>();
    if (!chase) {
        return;
    }
    engine::Weak<PlaySFXOnEnter> self(this);
    // The earlier callback is kept and run first, so several components can hook the same chase
    // without replacing one another. The weak reference matters because the chase may outlive this
    // component.
    auto previous = chase->EnterAction;
    chase->EnterAction = [self, previous] {
        if (previous) {
            previous();
        }
        PlaySFXOnEnter* sfx = self.get();
        if (sfx && !sfx->sfxName.empty()) {
            framework::AudioPool::Instant(sfx->engine()).PlaySoundOneShot(sfx->sfxName, sfx->transform());
        }
    };
}

// ---- panic

void CustomerChaosBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    CustomerBehaviourController& customer = Customer();
    customer.ChangeEmote(kReactionEmoteShocked);
    // Must be set before PatrolDenChet, which does nothing while it is false; clearing it on exit
    // is also what breaks the chain of legs.
    customer.inChaos = true;
    if (engine::NavMeshAgent* agent = Agent()) {
        agent->setSpeed(Config().ChaseSpeed);
    }
    CrossFade("Sprint");
    PatrolDenChet();
    engine::Weak<CustomerBehaviourController> who(&customer);
    // The timer advances only through Execute in UpdateBehaviour, and the exit cancels it, so a
    // panic cut short cannot switch the customer later.
    counterTime.Start(
        [who] {
            if (auto* c = who.get()) {
                c->SwitchBehaviour<CustomerStopChaseBehaviour>();
            }
        },
        Config().ChaosTime);
    customer.PlayChaosSound(0.0f);
}

void CustomerChaosBehaviour::PatrolDenChet() {
    CustomerBehaviourController* customer = bot.get();
    BotNavMeshHandler* nav = botNavMeshHandler.get();
    if (!customer || !nav || !customer->inChaos) {
        return;
    }
    RunPanicLeg(*this, &CustomerChaosBehaviour::PatrolDenChet, *customer, *nav);
}

void CustomerChaosBehaviour::UpdateBehaviour(BotBehaviourController&) {
    counterTime.Execute(frameDelta(*this));
}

void CustomerChaosBehaviour::ExitBehaviour(BotBehaviourController&) {
    counterTime.Cancel();
    if (auto* customer = bot.get()) {
        customer->inChaos = false;
        customer->StopCurrentSound();
    }
    if (engine::NavMeshAgent* agent = Agent()) {
        agent->setSpeed(Config().BaseSpeed);
    }
}

// ---- stopping

void CustomerStopChaseBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    CustomerBehaviourController& customer = Customer();
    // Fired on each entry, also after a panic, when this customer may never have raised the
    // warning.
    if (signalBus) {
        signalBus->Fire(PlayerBeingChasedSignal{false, &customer});
    }
    StopWalking();
    customer.ChangeEmote(kReactionEmoteAngry);
    rest_.stop();
    rest_ = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        CustomerBehaviourController& c = Customer();
        // The defeated pose is for an aggressive customer that lost the rat. One whose chase time
        // ran out, and any customer without redNeck, takes the tired branch.
        if (c.redNeck && !afterChase) {
            CrossFade("Defeat2");
            c.RandomSoundScreamOrAngry(0.0f);
        } else {
            CrossFade("Idletired");
            c.PlayTiredSound(5.0f);
        }
        co_await engine::delay(kCatchBreathSeconds, engine::TimeKind::Scaled, token);
        c.BackToIdle();
    });
}

void CustomerStopChaseBehaviour::ExitBehaviour(BotBehaviourController&) {
    // A reaction that interrupts the rest must not be ended by the rest's own timer.
    rest_.stop();
}

// ---- bumped by a panicking customer

void CustomerGetHitByOtherCustomerBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    CustomerBehaviourController& customer = Customer();
    StopWalking();
    const int index = customerBlowIndex(customer.transform(), DamageDealer.get());
    // The same name serves twice: as the state to fade to and as the float parameter that carries
    // the direction index.
    if (AnimBase* anim = animBase.get()) {
        anim->CrossFadeAnim("HitReaction", 0.5f);
        anim->SetFloat("HitReaction", static_cast<float>(index));
    }
    wait_.stop();
    wait_ = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        CustomerBehaviourController& c = Customer();
        c.blockSwitchBehaviour = true;
        co_await engine::delay(kBumpSeconds, engine::TimeKind::Scaled, token);
        c.blockSwitchBehaviour = false;
        c.BackToIdle();
    });
}

void CustomerGetHitByOtherCustomerBehaviour::ExitBehaviour(BotBehaviourController&) {
    // Stopping the routine skips its own line that lowers blockSwitchBehaviour, so the exit must
    // do it, or the customer would stay locked.
    if (wait_.isRunning()) {
        wait_.stop();
        if (auto* customer = bot.get()) {
            customer->blockSwitchBehaviour = false;
        }
    }
    DamageDealer = nullptr;
}

// ---- hit by the rat

void CustomerGetHitBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    CustomerBehaviourController& customer = Customer();
    StopWalking();
    // Set before the stagger ends because the chase that may follow takes its quarry from the
    // controller's target.
    customer.target(DamageDealer.get());
    DoReactionByAngle();
    wait_.stop();
    wait_ = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        CustomerBehaviourController& c = Customer();
        c.blockSwitchBehaviour = true;
        co_await engine::delay(kBumpSeconds, engine::TimeKind::Scaled, token);
        c.blockSwitchBehaviour = false;
        if (c.redNeck) {
            c.SwitchBehaviour<CustomerChaseBehaviour>();
        } else {
            c.SwitchBehaviour<CustomerChaosBehaviour>();
        }
        c.StopCurrentSound();
    });
}

void CustomerGetHitBehaviour::DoReactionByAngle() {
    // The hit entry calls this before the entry has fetched the customer's parts.
    auto* customer = gameObject().getComponentInParent<CustomerBehaviourController>();
    AnimBase* anim = customer ? customer->gameObject().getComponent<AnimBase>() : nullptr;
    if (!anim) {
        return;
    }
    const int index = customerBlowIndex(customer->transform(), DamageDealer.get());
    anim->CrossFadeAnim("HitReaction", 0.5f);
    anim->SetFloat("HitReaction", static_cast<float>(index));
    customer->PlaySoundGetHit();
    customer->MGetHit();
}

void CustomerGetHitBehaviour::ExitBehaviour(BotBehaviourController&) {
    stopRoutines();
    if (wait_.isRunning()) {
        wait_.stop();
        if (auto* customer = bot.get()) {
            customer->blockSwitchBehaviour = false;
        }
    }
    // Cleared so that a later entry cannot take its direction or target from an old blow.
    HitObject = nullptr;
    DamageDealer = nullptr;
}

// ---- special weapons

void CustomerSpecialReactionBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    Customer().target(DamageDealer.get());
    DoSpecialReaction(Reaction);
}

// Can be called repeatedly: both references are emptied after use, so a second call finds nothing
// to give back. The end of the routine relies on this, as the exit may already have released them.
void CustomerSpecialReactionBehaviour::Release() {
    if (engine::GameObject* effect = CurrentVFX.get()) {
        framework::ObjectPoolExtensions::Recycle(*effect);
    }
    if (auto* sound = CurrentAudio.get()) {
        sound->Stop();
    }
    CurrentVFX = nullptr;
    CurrentAudio = nullptr;
}

void CustomerSpecialReactionBehaviour::DoSpecialReaction(SpecialReaction reaction) {
    auto* customer = gameObject().getComponentInParent<CustomerBehaviourController>();
    AnimBase* anim = customer ? customer->gameObject().getComponent<AnimBase>() : nullptr;
    if (!anim) {
        return;
    }
    // Fetched here as well as on entry, because a direct call may come before InitComponents, and
    // ShowEffect and PatrolDenChet read both.
    bot = customer;
    botNavMeshHandler = customer->gameObject().getComponent<BotNavMeshHandler>();
    customer->ChangeEmote(kReactionEmoteShocked);
    reaction_.stop();
    Release();
    const SpecialReactionRecord& row = customer->GetSpecialReaction(reaction);
    PatrolTime = row.Time;
    customer->inFire = reaction == SpecialReaction::Burnt;
    // Marks the effect about to load. If run 1 is still loading when a second hit makes run_ 2,
    // its effect finds 1 != 2 on arrival and is recycled.
    const int run = ++run_;
    if (!row.VFX.empty() && gameAssets) {
        // Not awaited: the animation, sound and time limit start at once, and the effect appears
        // when its asset is ready.
        ShowEffect(row.VFX, run).forget();
    }
    if (!row.Sound.empty()) {
        if (auto* sound = framework::AudioPool::Instant(engine()).SetSound(row.Sound, transform())) {
            sound->PlayForTime(row.Time);
            CurrentAudio = sound;
        }
    }
    runningAround_ = row.ChaosPatrol;
    // runningAround_ is already set at this point, as PatrolDenChet returns at once without it.
    if (runningAround_) {
        PatrolDenChet();
    } else {
        StopWalking();
    }
    customer->blockSwitchBehaviour = true;
    anim->CrossFadeReplayAbleAnim(row.AnimName, 0.0f);
    const double seconds = row.Time;
    reaction_ = engine::startRoutine(*this, [this, seconds](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(seconds, engine::TimeKind::Scaled, token);
        // Ends the running first, so an arrival during the switch starts no further leg, then
        // lowers the lock so that the switch below can go through.
        runningAround_ = false;
        CustomerBehaviourController& c = Customer();
        c.blockSwitchBehaviour = false;
        if (!TriggerChase) {
            c.BackToIdle();
        } else if (c.redNeck) {
            c.SwitchBehaviour<CustomerChaseBehaviour>();
        } else {
            c.SwitchBehaviour<CustomerChaosBehaviour>();
        }
        Release();
        c.inFire = false;
    });
}

// Takes the key by value so that the coroutine owns its text across the wait, independent of the
// table row it came from.
engine::Task<void> CustomerSpecialReactionBehaviour::ShowEffect(std::string key, int run) {
    engine::Weak<CustomerSpecialReactionBehaviour> self(this);
    auto handle = gameAssets->LoadAssetAsync<engine::ObjectTemplate>(key, true);
    co_await handle;
    const auto asset = handle.result();
    engine::GameObject* prefab = asset ? asset->root() : nullptr;
    // The behaviour may have been destroyed during the load, so self is tested before any member
    // is touched.
    if (!self || !prefab) {
        co_return;
    }
    CustomerBehaviourController* customer = bot.get();
    // Without an anchor the effect is spawned unparented at the behaviour's own position and does
    // not follow the customer.
    engine::GameObject* anchor = customer ? customer->VFXPos.get() : nullptr;
    const engine::Vector3 at = anchor ? anchor->transform().position() : transform().position();
    engine::GameObject* effect = framework::ObjectPoolExtensions::SpawnWithAutoInject(prefab, anchor, at);
    if (run != run_) {
        if (effect) {
            framework::ObjectPoolExtensions::Recycle(*effect);
        }
        co_return;
    }
    CurrentVFX = effect;
}

void CustomerSpecialReactionBehaviour::PatrolDenChet() {
    CustomerBehaviourController* customer = bot.get();
    BotNavMeshHandler* nav = botNavMeshHandler.get();
    if (!customer || !nav || !runningAround_) {
        return;
    }
    // Started again on each leg, with the whole reaction time rather than what is left of it.
    customer->PlayChaosSound(PatrolTime);
    RunPanicLeg(*this, &CustomerSpecialReactionBehaviour::PatrolDenChet, *customer, *nav);
}

void CustomerSpecialReactionBehaviour::ExitBehaviour(BotBehaviourController&) {
    reaction_.stop();
    runningAround_ = false;
    // Makes an effect still loading out of date, so it is recycled on arrival instead of clinging
    // to a customer that has moved on.
    ++run_;
    Release();
    StopWalking();
}

} // namespace game
