/*
 * Runs the dog's states, each a component that the controller enters and that mostly leaves by
 * asking the controller for the next one from a callback. Every entry first calls InitComponents,
 * which refreshes the parts and the config copy that the walking, speed and countdown helpers rely
 * on. Callbacks come from the arrival of a walk or from the end of the countdown, and the
 * countdown moves only while UpdateBehaviour calls Count. Wandering leads to sitting, sleeping and
 * patrolling; chase and alert both end in the walk home, which starts the wandering again.
 */
#include "game/npc/dog/dog_behaviours.h"

#include "engine/camera/orbit_rig.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "game/npc/dog/dog_behaviour_controller.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace game {

namespace {

// Scaled seconds waited before each random walk of the wander and the patrol. The wait also
// separates an arrival from the next walk request, so the legs do not call each other within one
// call.
constexpr double kDogLegPause = 1.0;
// A rat this far above or below is out of reach: the dog keeps walking towards it instead of stopping.
constexpr float kDogLevelHeight = 3.5f;
// The stopping distance a chase leaves on the agent, fixed here instead of read from the config;
// the alert and the walk home set their own.
constexpr float kDogChaseExitStopDistance = 1.0f;

// Runs `action` on the behaviour when it still exists (the arrival and countdown callbacks outlive nothing).
template <typename B, typename F>
std::function<void()> dogCallback(B* behaviour, F action) {
    // Only the behaviour's existence is checked, not whether it is still the current one, so a
    // behaviour that is left early has to cancel its countdown and its walk itself.
    engine::Weak<B> self(behaviour);
    return [self, action] {
        if (B* b = self.get()) {
            action(*b);
        }
    };
}

} // namespace

// The config is copied by value, so a change to the controller's config reaches a behaviour at its
// next entry. For a controller that is not a dog, DogController becomes null and the config copy
// stays as it was.
void DogProperties::InitComponents(BotBehaviourController& controller) {
    engine::GameObject& character = controller.gameObject();
    auto* dog = dynamic_cast<DogBehaviourController*>(&controller);
    DogController = dog;
    animBase = character.getComponent<AnimBase>();
    botNavMeshHandler = character.getComponent<BotNavMeshHandler>();
    fieldOfView = character.getComponent<FieldOfView>();
    if (dog) {
        dogDataConfig = dog->dogDataConfig;
        // Each behaviour's entry passes through here, so the label follows the switches without a
        // call at every switching site.
        dog->ShowBehaviourName();
    }
}

// Throws instead of returning null, so callers use the result unchecked; it needs InitComponents
// to have bound a dog first.
DogBehaviourController& DogProperties::Dog() const {
    DogBehaviourController* dog = DogController.get();
    if (!dog) {
        throw std::logic_error("The behaviour " + gameObject().name() + " belongs to no dog");
    }
    return *dog;
}

// `facing` is handed on negated, as the handler's last argument asks for the plain walk. Without a
// handler nothing happens and `arrived` is dropped, so a state that waits for the arrival stays
// where it is.
void DogProperties::WalkTo(engine::GameObject* target, std::function<void()> arrived, bool facing, float randomRadius) {
    if (BotNavMeshHandler* nav = botNavMeshHandler.get()) {
        nav->SetNavMeshDestination(target, std::move(arrived), randomRadius, {}, !facing);
    }
}

void DogProperties::Stop() const {
    if (BotNavMeshHandler* nav = botNavMeshHandler.get()) {
        nav->SetNavMeshDestination(nullptr);
    }
}

void DogProperties::SetSpeed(float speed) const {
    BotNavMeshHandler* nav = botNavMeshHandler.get();
    if (engine::NavMeshAgent* agent = nav ? nav->Agent() : nullptr) {
        agent->setSpeed(speed);
    }
}

void DogProperties::SetStoppingDistance(float distance) const {
    BotNavMeshHandler* nav = botNavMeshHandler.get();
    if (engine::NavMeshAgent* agent = nav ? nav->Agent() : nullptr) {
        agent->setStoppingDistance(distance);
    }
}

void DogProperties::Count() {
    counter.Execute(static_cast<float>(engine().time().deltaTime));
}

// Two nested callbacks: the arrival starts the countdown and its end makes the switch. The way
// home does not use up the rest, so a walk of 4 seconds and a rest of 10 switch after about 14.
template <typename Next>
void DogProperties::RestAtHome(float DogDataConfig::*seconds) {
    WalkTo(Dog().dogHouseTransform.get(),
           dogCallback(this,
                       [seconds](DogProperties& b) {
                           b.counter.Start(dogCallback(&b, [](DogProperties& s) { s.Dog().SwitchBehaviour<Next>(); }),
                                           b.dogDataConfig.*seconds);
                       }),
           false);
}

// ---- the routine

void DogMoveAroundBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    Wander();
    // One countdown spans all the legs together: with an IdleTime of 20 the dog goes to sit about
    // 20 seconds after the entry, even in the middle of a walk.
    counter.Start(dogCallback(this, [](DogMoveAroundBehaviour& b) { b.Dog().SwitchBehaviour<DogSitBehaviour>(); }),
                  dogDataConfig.IdleTime);
}

// Each leg waits, then walks to a random point within IdleRadius of the dog house, and its arrival
// calls Wander again. The chain has no end of its own; the exit breaks it.
void DogMoveAroundBehaviour::Wander() {
    waitToRandomMove.stop();
    waitToRandomMove = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(kDogLegPause, engine::TimeKind::Scaled, token);
        WalkTo(Dog().dogHouseTransform.get(), dogCallback(this, [](DogMoveAroundBehaviour& b) { b.Wander(); }), false,
               dogDataConfig.IdleRadius);
    });
}

void DogMoveAroundBehaviour::ExitBehaviour(BotBehaviourController&) {
    // Both stops are needed: this one covers a leg still waiting out its pause, the next one a
    // walk under way.
    waitToRandomMove.stop();
    Stop();
    counter.Cancel();
}

void DogSitBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    RestAtHome<DogSleepBehaviour>(&DogDataConfig::StartSittingTime);
}

void DogSleepBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    RestAtHome<DogPatrolBehaviour>(&DogDataConfig::StartSleepingTime);
}

void DogPatrolBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    // patrolRoutine times the stretches while waitToRandomMove makes the legs inside them. Nothing
    // here switches to another behaviour, so the patrol lasts until a sighting or an alert ends
    // it.
    patrolRoutine.stop();
    patrolRoutine = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        for (;;) {
            float remaining = dogDataConfig.PatrolTime;
            Leg();
            // Checked once a frame, so a stretch may overrun by part of a frame: a PatrolTime of 1
            // with frames of 0.4 leaves 0.6, 0.2 and -0.2, and ends after three frames.
            while (remaining > 0.0f) {
                co_await engine::nextFrame(token);
                remaining -= static_cast<float>(engine().time().deltaTime);
            }
            // A leg still waiting out its pause starts after it all the same.
            Stop();
            engine::log::info("Dog is observing");
            co_await engine::delay(dogDataConfig.PatrolObserveTime, engine::TimeKind::Scaled, token);
        }
    });
}

void DogPatrolBehaviour::Leg() {
    waitToRandomMove.stop();
    waitToRandomMove = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        co_await engine::delay(kDogLegPause, engine::TimeKind::Scaled, token);
        BotNavMeshHandler* nav = botNavMeshHandler.get();
        // The random point is taken around the dog itself, so the patrol drifts from place to
        // place, while the wander stays around the house.
        WalkTo(nav ? &nav->gameObject() : nullptr, dogCallback(this, [](DogPatrolBehaviour& b) { b.Leg(); }), false,
               dogDataConfig.PatrolRadius);
    });
}

void DogPatrolBehaviour::ExitBehaviour(BotBehaviourController&) {
    waitToRandomMove.stop();
    patrolRoutine.stop();
}

// ---- reactions

void DogAlertBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    SetSpeed(dogDataConfig.AlertSpeed);
    engine::log::info("Enter AlertBehaviour");
    Stop();
    // The first of two uses of the one counter: the dog stands for StartAlertTime, then walks.
    // LookAtSpot can start it again because it has run out by then.
    counter.Start(dogCallback(this, [](DogAlertBehaviour& b) { b.WalkToSpot(); }), dogDataConfig.StartAlertTime);
}

void DogAlertBehaviour::WalkToSpot() {
    SetStoppingDistance(dogDataConfig.AlertStopDistance);
    WalkTo(alertPosition.get(), dogCallback(this, [](DogAlertBehaviour& b) { b.LookAtSpot(); }), false);
}

void DogAlertBehaviour::LookAtSpot() {
    BotNavMeshHandler* nav = botNavMeshHandler.get();
    if (engine::NavMeshAgent* agent = nav ? nav->Agent() : nullptr) {
        // Sent to where it already stands, the agent stays put while the look is timed.
        agent->setDestination(agent->transform().position());
    }
    counter.Start(dogCallback(this, [](DogAlertBehaviour& b) { b.EndAlert(); }), dogDataConfig.StopAlertTime);
}

void DogAlertBehaviour::EndAlert() {
    SetStoppingDistance(dogDataConfig.BaseStopDistance);
    // Done looking: home, as after the dog's other pauses (switching to the alert itself would leave it standing).
    Dog().SwitchBehaviour<DogGoBackBehaviour>();
}

void DogChaseBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    engine::log::info("Enter ChaseBehaviour");
    SetSpeed(dogDataConfig.ChaseSpeed);
    // Counts the whole chase. Another sighting replaces the controller's target but does not enter
    // the chase again, so it does not extend this time.
    counter.Start(dogCallback(this, [](DogChaseBehaviour& b) { b.Dog().SwitchBehaviour<DogTiredBehaviour>(); }),
                  dogDataConfig.ChaseStopTime);
}

void DogChaseBehaviour::UpdateBehaviour(BotBehaviourController&) {
    // Counted first, so that when the time runs out in this call the IsRunning test below keeps
    // the frame from ordering one more walk.
    Count();
    DogBehaviourController* dog = DogController.get();
    engine::GameObject* rat = dog ? dog->target() : nullptr;
    if (!rat || !counter.IsRunning()) {
        return;
    }
    const engine::Vector3 self = dog->transform().position();
    const engine::Vector3 at = rat->transform().position();
    currentPosIgnoreY = {self.x, 0.0f, self.z};
    targetPosIgnoreY = {at.x, 0.0f, at.z};
    const float d = glm::length(currentPosIgnoreY - targetPosIgnoreY);
    // Distance is measured flat and height separately: with a ChaseStopDistance of 2, a rat 1 away
    // and 3 higher stops the dog, but one 4 higher keeps it walking.
    if (d > dogDataConfig.ChaseStopDistance || std::fabs(at.y - self.y) >= kDogLevelHeight) {
        WalkTo(rat, {}, true);
        return;
    }
    Stop();
    FieldOfView* sight = fieldOfView.get();
    if (sight && sight->nearestTarget) {
        const engine::Vector3 flat{at.x - self.x, 0.0f, at.z - self.z};
        // A rat straight above or below gives no flat direction to normalize, so the dog keeps its
        // facing.
        if (glm::length(flat) > 0.0001f) {
            dog->transform().setRotation(engine::lookRotation(glm::normalize(flat)));
        }
    }
}

void DogChaseBehaviour::ExitBehaviour(BotBehaviourController&) {
    Stop();
    counter.Cancel();
    SetStoppingDistance(kDogChaseExitStopDistance);
    SetSpeed(dogDataConfig.BaseSpeed);
    engine::log::info("Exit ChaseBehaviour");
}

void DogTiredBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    Dog().blockSwitchBehaviour = true;
    SetSpeed(0.0f);
    engine::log::info("Enter TiredBehaviour");
    counter.Start(dogCallback(this,
                              [](DogTiredBehaviour& b) {
                                  DogBehaviourController& dog = b.Dog();
                                  // Lifted before the switch, which the block would otherwise hold
                                  // back as well.
                                  dog.blockSwitchBehaviour = false;
                                  dog.SwitchBehaviour<DogGoBackBehaviour>();
                              }),
                  dogDataConfig.TiredTime);
}

void DogTiredBehaviour::ExitBehaviour(BotBehaviourController& controller) {
    // Repeated for an exit that does not come from the countdown, so the block cannot outlast the
    // rest.
    controller.blockSwitchBehaviour = false;
    // The walk home sets no speed of its own and would otherwise start at 0.
    SetSpeed(dogDataConfig.BaseSpeed);
    counter.Cancel();
}

void DogGoBackBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    SetStoppingDistance(dogDataConfig.BaseStopDistance);
    // The dog turns to the house's facing on arrival, and the routine begins again with the
    // wandering.
    WalkTo(Dog().dogHouseTransform.get(),
           dogCallback(this, [](DogGoBackBehaviour& b) { b.Dog().SwitchBehaviour<DogMoveAroundBehaviour>(); }), true);
}

void DogDistractedBehaviour::EnterBehaviour(BotBehaviourController& controller) {
    InitComponents(controller);
    SetSpeed(0.0f);
    Dog().blockSwitchBehaviour = true;
    // Works like the tired rest: held at speed 0 with switching blocked, then released just before
    // the switch home.
    counter.Start(dogCallback(this,
                              [](DogDistractedBehaviour& b) {
                                  DogBehaviourController& dog = b.Dog();
                                  dog.blockSwitchBehaviour = false;
                                  dog.SwitchBehaviour<DogGoBackBehaviour>();
                              }),
                  dogDataConfig.DistractedTime);
}

void DogDistractedBehaviour::ExitBehaviour(BotBehaviourController&) {
    SetSpeed(dogDataConfig.BaseSpeed);
    counter.Cancel();
}

} // namespace game
