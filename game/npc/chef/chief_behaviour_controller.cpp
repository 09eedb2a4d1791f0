/*
 * Decides which behaviour the chef runs when something outside the current one intervenes: being
 * enabled, a sighting, or an item landing near. SetTarget and Alert compare the current behaviour
 * with a list of those that must not be interrupted, then call SwitchBehaviour. The object in
 * target_ is shared with the chase behaviours, which follow it and clear it after an attack. The
 * chaseWarning_ flag pairs the raised and lowered signals across all behaviours. Two timers run
 * beside this, one widening the sight and one counting down the patrol cap.
 */
#include "game/npc/chef/chief_behaviour_controller.h"

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "game/npc/chef/chief_chase_behaviours.h"
#include "game/npc/chef/chief_hit_behaviours.h"
#include "game/npc/chef/chief_routine_behaviours.h"
#include "game/progress/local_data_handle_service.h"
#include "game/shell/ads/firebase_keys.h"
#include "game/shell/signals/player_signals.h"
#include "game/shell/signals/world_signals.h"

#include <algorithm>

namespace game {

void ChiefBehaviourController::start() {
    BotBehaviourController::start();
    if (auto* agent = gameObject().getComponent<engine::NavMeshAgent>(); agent && chiefDataConfig) {
        agent->setSpeed(chiefDataConfig->BaseSpeed);
    }
    fov = gameObject().getComponent<FieldOfView>();
    // A short sight at first, once per chef: the full radius comes after the remote number of seconds of game
    // time. The wait belongs to the scheduler rather than to the component, so disabling the chef meanwhile
    // (around a mini-game) does not lose it.
    if (FieldOfView* sight = fov.get(); sight && chiefDataConfig) {
        // With a tuned radius of 10 the chef starts with 10 * 0.7 = 7, until ResetFieldOfView
        // restores 10.
        sight->ViewRadius = chiefDataConfig->FiewOfViewRadius * kShortSightFactor;
        const double seconds = FirebaseKeys::ChefScanAreaConfigSeconds();
        // The routine can outlast a disabled component, so it holds the chef weakly and looks it
        // up again after the wait.
        engine::Weak<ChiefBehaviourController> self(this);
        sightReset_ = engine::startRoutine(engine().scheduler(),
                                           [self, seconds](engine::CancellationToken token) -> engine::Task<void> {
                                               co_await engine::delay(seconds, engine::TimeKind::Scaled, token);
                                               if (ChiefBehaviourController* chef = self.get()) {
                                                   chef->ResetFieldOfView();
                                               }
                                           });
    }
    if (signalBus && !subscribed_) {
        signalBus->TrySubscribe<&ChiefBehaviourController::OnRemoveNpcTarget>(this);
        subscribed_ = true;
    }
}

// Clears away what an interrupted behaviour may have left in the chef's hands, then starts over
// from the tutorial wait.
void ChiefBehaviourController::onEnable() {
    for (const auto* prop : {&flyingPan, &towel}) {
        if (engine::GameObject* object = prop->get()) {
            object->setActive(false);
        }
    }
    ResetState();
    BotBehaviourController::onEnable();
}

void ChiefBehaviourController::onDisable() {
    // A chef taken out of the world mid-chase no longer chases.
    if (chaseWarning_) {
        LowerChaseWarning();
    }
}

// Both the scheduler's routine and the bus refer to this object, so they are released before it
// goes.
void ChiefBehaviourController::onDestroy() {
    sightReset_.stop();
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&ChiefBehaviourController::OnRemoveNpcTarget>(this);
    }
    subscribed_ = false;
}

void ChiefBehaviourController::ResetFieldOfView() {
    if (FieldOfView* sight = fov.get(); sight && chiefDataConfig) {
        sight->ViewRadius = chiefDataConfig->FiewOfViewRadius;
    }
}

void ChiefBehaviourController::ResetState() {
    currentCustomer = nullptr;
    target_ = nullptr;
    SwitchBehaviour<ChiefWaitTutorialBehaviour>();
}

// Only the first patrol is capped: ChefLongPatrol in the tutorial data records that it has begun,
// and later calls set the cap to 0 at once. Without tutorial data nothing can be recorded, so
// every call starts the full count.
void ChiefBehaviourController::StartCountingPatrol() {
    TutorialData* tutorial = localDataHandleService ? localDataHandleService->tutorialData.get() : nullptr;
    if (tutorial && tutorial->ChefLongPatrol) {
        patrolCappingTime = 0.0f;
        return;
    }
    if (tutorial) {
        tutorial->ChefLongPatrol = true;
    }
    patrolCappingTime = kFirstPatrolSeconds;
    capping_.stop();
    capping_ = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        // The test comes after the subtraction and lets 0 through: from 90 the value reaches 0
        // after 90 seconds, and the loop ends one second later at -1.
        do {
            co_await engine::delay(1.0, engine::TimeKind::Scaled, token);
            patrolCappingTime -= 1.0f;
        } while (patrolCappingTime >= 0.0f);
    });
}

void ChiefBehaviourController::SetTarget(engine::GameObject* seen) {
    // Stored even when no switch follows, so a chase already running turns to the object seen
    // last. A tired chef is not in the list below, so a sighting ends its rest.
    target_ = seen;
    if (!CurrentIsAnyOf<ChiefChasingBehaviour, ChiefSpottedRatBehaviour, ChiefGetHitBehaviour,
                        ChiefSpecialReactionBehaviour, ChiefStopChasingBehaviour>()) {
        SwitchBehaviour<ChiefSpottedRatBehaviour>();
    }
}

void ChiefBehaviourController::Alert(engine::Transform& alertPos) {
    if (CurrentIsAnyOf<ChiefSpottedRatBehaviour, ChiefChasingBehaviour, ChiefSpecialReactionBehaviour,
                       ChiefGetHitBehaviour, ChiefStopChasingBehaviour, ChiefWaitTutorialBehaviour>()) {
        return;
    }
    // The item is handed over before the switch, so the behaviour never starts with the previous
    // one. An alert already running is not in the list above, so a second item replaces the first.
    if (auto* alert = GetBehaviour<ChiefAlertBehaviour>()) {
        alert->alertPos = &alertPos;
    }
    SwitchBehaviour<ChiefAlertBehaviour>();
}

void ChiefBehaviourController::RaiseChaseWarning() {
    if (!chaseWarning_) {
        chaseWarning_ = true;
        FireChaseWarning(true);
    }
}

// Fires on every call, unlike RaiseChaseWarning; onDisable and BehaviourSwitched therefore check
// the flag first.
void ChiefBehaviourController::LowerChaseWarning() {
    chaseWarning_ = false;
    FireChaseWarning(false);
}

void ChiefBehaviourController::FireChaseWarning(bool isChase) {
    if (signalBus) {
        signalBus->Fire(PlayerBeingChasedSignal{isChase, this});
    }
}

void ChiefBehaviourController::BehaviourSwitched() {
    // Tired and giving up lower the warning in their own entries; anything else outside the chase ends it here.
    if (chaseWarning_ &&
        !CurrentIsAnyOf<ChiefSpottedRatBehaviour, ChiefChasingBehaviour, ChiefGetHitBehaviour,
                        ChiefSpecialReactionBehaviour, ChiefTiredBehaviour, ChiefStopChasingBehaviour>()) {
        LowerChaseWarning();
    }
}

IChefCustomer* ChiefBehaviourController::CustomerToServe() const {
    BotBehaviourController* customer = currentCustomer.get();
    if (!customer || !customer->gameObject().activeInHierarchy()) {
        return nullptr;
    }
    // Entries whose customer is gone yield null and cannot match, since customer is not null here.
    // The cast also gives null for a controller that does not implement IChefCustomer.
    const bool listed = std::any_of(customers.begin(), customers.end(),
                                    [customer](const auto& entry) { return entry.get() == customer; });
    return listed ? dynamic_cast<IChefCustomer*>(customer) : nullptr;
}

} // namespace game
