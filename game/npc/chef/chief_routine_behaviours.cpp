/*
 * Runs the chef's working round: patrol until a timer fires, pick a piece of work, walk to its
 * spot, do it for a set time and return to patrol, with cooking leading on to serving the dish.
 * Cleaning, cooking and preparing start counterTime from the arrival callback and advance it in
 * UpdateBehaviour, so the walk is not counted. Wandering and serving run as coroutines instead.
 * The exit steps of patrol and work cancel what is still pending, since a behaviour may be left
 * before its time is up.
 */
#include "game/npc/chef/chief_routine_behaviours.h"

#include "engine/core/engine.h"
#include "engine/random/random.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "framework/soundpool/audio_pool.h"
#include "game/npc/chef/chief_chase_behaviours.h"
#include "game/progress/local_data_handle_service.h"

#include <memory>
#include <stdexcept>

namespace game {

namespace {

float routineDeltaTime(const engine::Component& component) {
    return static_cast<float>(component.engine().time().deltaTime);
}

// The first spot of a work list; an empty list is a set-up fault.
engine::GameObject& firstWorkSpot(const std::vector<engine::Weak<engine::GameObject>>& spots, const char* list) {
    // An empty list and a first entry whose object is gone both count as missing; later entries
    // are not tried.
    engine::GameObject* spot = spots.empty() ? nullptr : spots.front().get();
    if (!spot) {
        throw std::logic_error(std::string("The kitchen has no ") + list + " spot");
    }
    return *spot;
}

BotChiefWorkAreaPosition& workAreaOf(const ChiefBehaviourController& chef) {
    BotChiefWorkAreaPosition* area = chef.workArea.get();
    if (!area) {
        throw std::logic_error("The chef has no work area");
    }
    return *area;
}

void showProp(const engine::Weak<engine::GameObject>& prop, bool visible) {
    if (engine::GameObject* object = prop.get()) {
        object->setActive(visible);
    }
}

} // namespace

// ---- waiting for the tutorial

void ChiefWaitTutorialBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    // The flag is read once, on entry, and missing tutorial data counts as not thrown yet, so the
    // chef then stays here.
    if (local && local->tutorialData && local->tutorialData->TutorialThrowAtChef) {
        controller.SwitchBehaviour<ChiefPatrolBehaviour>();
    }
}

void ChiefWaitTutorialBehaviour::ExitBehaviour(BotBehaviourController&) {
    if (ChiefBehaviourController* chef = Chef()) {
        chef->StartCountingPatrol();
    }
}

// ---- patrol

void ChiefPatrolBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    ChiefBehaviourController* chef = Chef();
    StopWalking();
    // A cap above zero selects the kitchen-bound patrol; otherwise the chef wanders within
    // PatrolRadius and picks work after PatrolTime.
    if (chef->patrolCappingTime > 0.0f) {
        KitchenPatrol();
    } else {
        StartWander(Config().PatrolRadius, "");
        counterTime.Start([this] { RandomWorkBehaviour(); }, Config().PatrolTime);
    }
    chef->ChangeEmote(-1);
}

void ChiefPatrolBehaviour::UpdateBehaviour(BotBehaviourController&) {
    counterTime.Execute(routineDeltaTime(*this));
}

void ChiefPatrolBehaviour::ExitBehaviour(BotBehaviourController&) {
    // Three things could wake the patrol after it is left: the wait in Wander, the arrival
    // callback that starts another leg, and the work timer. These calls end them in that order.
    stopRoutines();
    StandStill();
    counterTime.Cancel();
}

// Holds the chef in the kitchen by rescheduling itself until the tutorial is complete, then allows
// one more PatrolTime before work. With a steady cap of 30 s and a PatrolTime of 10 s, a tutorial
// finished at 40 s is missed by the check at 30 s and noticed at 60 s, and work is picked at about
// 70 s.
void ChiefPatrolBehaviour::KitchenPatrol() {
    StartWander(kKitchenRadius, kKitchenArea);
    const float capping = Chef()->patrolCappingTime;
    counterTime.Start(
        [this] {
            const bool completed = local && local->tutorialData && local->tutorialData->TutorialCompleted;
            if (!completed) {
                KitchenPatrol();
                return;
            }
            // The kitchen wander goes on until the work is chosen.
            counterTime.Start([this] { RandomWorkBehaviour(); }, Config().PatrolTime);
        },
        capping > 0.0f ? capping : Config().PatrolTime);
}

void ChiefPatrolBehaviour::StartWander(float radius, std::string area) {
    // One wander at a time: a later one would cancel the earlier one's arrival anyway.
    waitToRandomPatrol.stop();
    waitToRandomPatrol = engine::startRoutine(*this, [this, radius, area](engine::CancellationToken token) {
        return Wander(radius, area, std::move(token));
    });
}

// One leg of the wander: idle for a random wait, then walk. The coroutine ends once the
// destination is set, and the arrival callback starts the next leg, so the loop runs through the
// navigation.
engine::Task<void> ChiefPatrolBehaviour::Wander(float radius, std::string area, engine::CancellationToken token) {
    CrossFade("Chef_Idle");
    const ChiefDataConfig& config = Config();
    const float wait = engine().random().range(config.MinTimeBetweenPatrol, config.MaxTimeBetweenPatrol);
    co_await engine::delay(wait, engine::TimeKind::Scaled, token);
    CrossFade("Chef_Walk");
    ChiefBehaviourController* chef = Chef();
    BotNavMeshHandler* nav = botNavMeshHandler.get();
    if (!chef || !nav) {
        co_return;
    }
    auto again = [this, radius, area] { StartWander(radius, area); };
    nav->SetNavMeshDestination(&chef->gameObject(), again, radius, {}, false, area);
}

void ChiefPatrolBehaviour::RandomWorkBehaviour() {
    ChiefBehaviourController* chef = Chef();
    ChiefBehaviorWork work = currentWork;
    // Draws again until the work differs from the last one. currentWork starts as cleaning, so the
    // first pick is cooking or preparing.
    while (work == currentWork) {
        work = static_cast<ChiefBehaviorWork>(engine().random().range(0, 3));
    }
    // Stored even when cooking finds no waiting customer, so the next pick is then cleaning or
    // preparing.
    currentWork = work;
    switch (work) {
    case ChiefBehaviorWork::ChiefCleanUpBehavior:
        chef->SwitchBehaviour<ChiefWorkCleanUpBehaviour>();
        break;
    case ChiefBehaviorWork::ChiefCookBehavior:
        // The first customer in the restaurant's order who has no food yet; with none, no work until the next
        // patrol.
        for (const auto& entry : chef->customers) {
            // An empty entry, or one that is not an IChefCustomer, casts to null and is passed
            // over.
            auto* customer = dynamic_cast<IChefCustomer*>(entry.get());
            if (customer && !customer->GotServeFood()) {
                // Recorded before the switch so that the choice is in place when cooking begins.
                // The first break leaves only the loop, the one after it the switch.
                chef->currentCustomer = entry;
                chef->SwitchBehaviour<ChiefWorkCookBehaviour>();
                break;
            }
        }
        break;
    case ChiefBehaviorWork::ChiefPrepareBehavior:
        chef->SwitchBehaviour<ChiefWorkPrepareBehaviour>();
        break;
    }
}

// ---- cleaning

void ChiefWorkCleanUpBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    ChiefBehaviourController* chef = Chef();
    // The towel is out during the walk too, but the counter starts only on arrival, so CleanTime
    // is pure cleaning time.
    showProp(chef->towel, true);
    engine::GameObject& spot = firstWorkSpot(workAreaOf(*chef).cleanPos, "cleaning");
    botNavMeshHandler->SetNavMeshDestination(
        &spot,
        [this] {
            CrossFade("Chef_CleanUp");
            counterTime.Start([this] { Chef()->SwitchBehaviour<ChiefPatrolBehaviour>(); }, Config().CleanTime);
        },
        0.0f, [this] { CrossFade("Chef_Walk"); });
}

void ChiefWorkCleanUpBehaviour::UpdateBehaviour(BotBehaviourController&) {
    counterTime.Execute(routineDeltaTime(*this));
}

void ChiefWorkCleanUpBehaviour::ExitBehaviour(BotBehaviourController&) {
    counterTime.Cancel();
    if (ChiefBehaviourController* chef = Chef()) {
        showProp(chef->towel, false);
    }
}

// ---- cooking

void ChiefWorkCookBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    ChiefBehaviourController* chef = Chef();
    engine::GameObject& spot = firstWorkSpot(workAreaOf(*chef).cookPos, "cooking");
    botNavMeshHandler->SetNavMeshDestination(
        &spot,
        [this] {
            ChiefBehaviourController* cook = Chef();
            audioSource = framework::AudioPool::Instant(engine()).SetSound("SFX_Grill", cook->transform());
            if (auto* grill = audioSource.get()) {
                grill->PlayForTime(Config().CookTime);
            }
            showProp(cook->flyingPan, true);
            CrossFade("Chef_Cook");
            counterTime.Start([this] { Chef()->SwitchBehaviour<ChiefWorkBringBehaviour>(); }, Config().CookTime);
        },
        0.0f, [this] { CrossFade("Chef_Walk"); });
}

void ChiefWorkCookBehaviour::UpdateBehaviour(BotBehaviourController&) {
    counterTime.Execute(routineDeltaTime(*this));
}

void ChiefWorkCookBehaviour::ExitBehaviour(BotBehaviourController&) {
    // Stops the grill only if it still sounds, as when cooking is cut short; dropping the handle
    // keeps a later exit from touching the pooled source.
    if (auto* grill = audioSource.get(); grill && grill->AudioSource() && grill->AudioSource()->isPlaying()) {
        grill->Stop();
    }
    audioSource = nullptr;
    counterTime.Cancel();
    if (ChiefBehaviourController* chef = Chef()) {
        showProp(chef->flyingPan, false);
    }
}

// ---- carrying the dish

void ChiefWorkBringBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    routine_.stop();
    routine_ = engine::startRoutine(*this, [this](engine::CancellationToken token) { return Bring(std::move(token)); });
}

// Waits, carries the dish over, serves, waits again and returns to patrol. With a
// BringTimeWaitAction of 2 s that is 4 s plus the walk; without a customer or a serving position
// the walk is skipped and the two waits remain.
engine::Task<void> ChiefWorkBringBehaviour::Bring(engine::CancellationToken token) {
    const float wait = Config().BringTimeWaitAction;
    co_await engine::delay(wait, engine::TimeKind::Scaled, token);
    ChiefBehaviourController* chef = Chef();
    IChefCustomer* customer = chef->CustomerToServe();
    engine::GameObject* servePos = customer ? customer->ServePos() : nullptr;
    if (servePos) {
        // Shared with the arrival callback, which the navigation keeps until its next destination.
        auto arrived = std::make_shared<bool>(false);
        botNavMeshHandler->SetNavMeshDestination(
            servePos, [arrived] { *arrived = true; }, 0.0f,
            [this, chef] {
                CrossFade("Chef_Bring");
                showProp(chef->plate, true);
            });
        auto hasArrived = [arrived] { return *arrived; };
        co_await engine::waitUntil(hasArrived, token);
        CrossFade("Chef_Idle");
        showProp(chef->plate, false);
        // Served only when the customer is still there: one who left while the dish was on its way gets nothing.
        if (IChefCustomer* stillThere = chef->CustomerToServe()) {
            stillThere->ServeFood();
        }
    }
    // Cleared whether or not anything was served, so a finished order is not carried into a later
    // round.
    chef->currentCustomer = nullptr;
    co_await engine::delay(wait, engine::TimeKind::Scaled, token);
    chef->SwitchBehaviour<ChiefPatrolBehaviour>();
}

void ChiefWorkBringBehaviour::ExitBehaviour(BotBehaviourController&) {
    // An early exit stops the routine before it reaches its own hiding of the plate, so the plate
    // is hidden here as well.
    routine_.stop();
    if (ChiefBehaviourController* chef = Chef()) {
        showProp(chef->plate, false);
    }
}

// ---- preparing

void ChiefWorkPrepareBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    ChiefBehaviourController* chef = Chef();
    engine::GameObject& spot = firstWorkSpot(workAreaOf(*chef).preparePos, "prepare");
    botNavMeshHandler->SetNavMeshDestination(
        &spot,
        [this] {
            CrossFade("Chef_Cook");
            counterTime.Start([this] { Chef()->SwitchBehaviour<ChiefPatrolBehaviour>(); }, Config().PrepareTime);
        },
        0.0f, [this] { CrossFade("Chef_Walk"); });
}

void ChiefWorkPrepareBehaviour::UpdateBehaviour(BotBehaviourController&) {
    counterTime.Execute(routineDeltaTime(*this));
}

void ChiefWorkPrepareBehaviour::ExitBehaviour(BotBehaviourController&) {
    // Drops the pending return to patrol when the chef is called away early.
    counterTime.Cancel();
}

void ChiefFindTargetBehaviour::UpdateBehaviour(BotBehaviourController&) {
    counterTime.Execute(routineDeltaTime(*this));
}

} // namespace game
