/*
 * Sends a character's agent to a target and reports its arrival. A request picks a destination,
 * replaces the previous watcher and starts a new one, which checks every frame until the agent has
 * stopped at its goal, then may turn the character and runs the callback. The reach tests can also
 * be asked directly. A separate component scales the walking speed, keeping the agent and the
 * animation parameter in step.
 */
#include "game/npc/bot_nav_mesh_handler.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_system.h"
#include "engine/random/random.h"
#include "engine/scene/transform.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "game/npc/anim_base.h"

#include <glm/geometric.hpp>
#include <utility>

namespace game {

namespace {
// The nearest mesh point to an exact destination is searched this far (every area).
constexpr float kExactSearchDistance = 2147483648.0f;
} // namespace

void BotNavMeshHandler::awake() {
    agent_ = gameObject().getComponent<engine::NavMeshAgent>();
}

void BotNavMeshHandler::SetNavMeshDestination(engine::GameObject* target, std::function<void()> callBack,
                                              float randomRadius, std::function<void()> onStartAction,
                                              bool rotateFowardTransform, std::string_view areaName) {
    // Runs before the destination changes and before the previous trip's watcher is stopped.
    if (onStartAction) {
        onStartAction();
    }
    engine::NavMeshAgent* agent = Agent();
    // A radius picks a random point around the target, and no radius takes the mesh point nearest
    // to it. Without a target the path is cleared, yet the watcher below still starts and can run
    // the callback.
    if (randomRadius != 0.0f && target) {
        RandomPositionNearTarget(target->transform().position(), randomRadius, areaName);
    } else if (target && agent) {
        const auto& mesh = engine::NavMeshSystem::of(engine()).navMesh();
        if (auto hit = mesh.samplePosition(target->transform().position(), kExactSearchDistance)) {
            agent->setDestination(hit->position);
        }
    } else if (agent) {
        agent->resetPath();
    }
    // Ends the watch on the previous trip, so its callback cannot fire on the arrival of this one.
    watcher_.stop();
    gameObject().setActive(true);
    // With rotateFowardTransform true no object to face is passed on, and the character keeps its
    // own rotation at the end.
    DoCallBackOnTheEndOfPath(std::move(callBack), rotateFowardTransform ? nullptr : target);
}

void BotNavMeshHandler::RandomPositionNearTarget(engine::Vector3 anchor, float radius, std::string_view areaName) {
    const engine::Vector2 p = engine().random().insideUnitCircle();
    // Spreads the point over the ground plane at the anchor's height: p of (0.5, -0.5) with radius
    // 4 shifts the anchor by (2, 0, -2).
    const engine::Vector3 candidate = anchor + engine::Vector3{p.x * radius, 0.0f, p.y * radius};
    const int mask = areaName.empty() ? engine::kAllAreas : GetNavMeshAreaMask(areaName);
    const auto& mesh = engine::NavMeshSystem::of(engine()).navMesh();
    // The search reaches one radius around the candidate, which itself lies up to one radius from
    // the anchor, so the result can be up to two radii away. If nothing is found, the anchor
    // itself becomes the destination.
    const auto hit = mesh.samplePosition(candidate, radius, mask);
    if (engine::NavMeshAgent* agent = Agent()) {
        agent->setDestination(hit ? hit->position : anchor);
    }
}

int BotNavMeshHandler::GetNavMeshAreaMask(std::string_view areaName) const {
    const int index = engine::NavMeshSystem::of(engine()).navMesh().areaFromName(areaName);
    if (index < 0) {
        engine::log::error("Area Name Not Found");
        return -1;
    }
    // One bit per area: index 3 gives the mask 8.
    return 1 << index;
}

bool BotNavMeshHandler::CheckIfReachTaget() const {
    const engine::NavMeshAgent* agent = Agent();
    // Being within stopping distance is not enough: the velocity must be exactly zero, so an agent
    // still gliding to a halt has not arrived. CheckIfReachDistance leaves this out and can be
    // true on the move.
    return agent && !agent->pathPending() && agent->isOnNavMesh() &&
           agent->remainingDistance() <= agent->stoppingDistance() && agent->velocity() == engine::Vector3{0.0f};
}

bool BotNavMeshHandler::CheckIfReachDistance(float distance) const {
    const engine::NavMeshAgent* agent = Agent();
    return agent && !agent->pathPending() && agent->isOnNavMesh() && agent->remainingDistance() <= distance;
}

bool BotNavMeshHandler::IsReachable(engine::Vector3 target) const {
    const auto& mesh = engine::NavMeshSystem::of(engine()).navMesh();
    // A path that leads only part of the way does not count as reachable.
    return mesh.calculatePath(transform().position(), target).status == engine::NavPathStatus::Complete;
}

void BotNavMeshHandler::DoCallBackOnTheEndOfPath(std::function<void()> callBack,
                                                 engine::Weak<engine::GameObject> facing) {
    // The object to face is held weakly because it may disappear during the walk; the turn is then
    // skipped and the callback still runs.
    watcher_ = engine::startRoutine(
        *this, [this, callBack = std::move(callBack), facing](engine::CancellationToken token) -> engine::Task<void> {
            do {
                // Waits before the first test, so the new destination has a frame to take effect
                // and an agent standing still is not taken as arrived at once.
                co_await engine::nextFrame(token);
            } while (!CheckIfReachTaget());
            if (engine::GameObject* face = facing.get()) {
                transform().setRotation(face->transform().rotation());
            }
            if (callBack) {
                callBack();
            }
        });
}

void BotSpeedHandler::start() {
    if (auto* agent = gameObject().getComponent<engine::NavMeshAgent>()) {
        baseSpeed = agent->speed();
    }
}

void BotSpeedHandler::MultiplierBotMoveSpeed(float multiplier) {
    if (auto* anim = gameObject().getComponent<AnimBase>()) {
        // The animation gets the bare multiplier, not the resulting speed.
        anim->SetFloat("MoveSpeed", multiplier);
    }
    if (auto* agent = gameObject().getComponent<engine::NavMeshAgent>()) {
        // Scaled from the speed taken at start, so calls don't build up: with a base of 3, a
        // multiplier of 2 gives 6 and a later 1 gives 3 again. It should therefore be called only
        // after start.
        agent->setSpeed(baseSpeed * multiplier);
    }
}

} // namespace game
