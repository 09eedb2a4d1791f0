/*
 * Answers ray requests in two steps. Raycast spreads a request over parallel queues, PostTick
 * moves the geometry into commands_ but leaves the callbacks queued, and LateTick casts the
 * commands and takes one callback pair for each. Commands and callbacks are matched by position
 * alone, so a batch needs its LateTick before the next PostTick clears commands_.
 */
#include "game/items/raycast_service.h"

#include "engine/log/log.h"

#include <glm/geometric.hpp>
#include <optional>

namespace game {

void RaycastService::Raycast(engine::Vector3 startPos, engine::Vector3 ray, float distance,
                             engine::LayerMask layerMask, bool hitBackface, bool hitMultipleFace, bool hitTrigger,
                             RaycastHitAction onHit, RaycastMissAction onMiss) {
    const float length = glm::length(ray);
    origin.push_back(startPos);
    // The test avoids dividing by a length near zero. Reach comes from distance alone: a ray of
    // (0, 0, 5) with distance 2 is cast along (0, 0, 1) for 2 units.
    direction.push_back(length > 0.00001f ? ray / length : engine::Vector3{0.0f});
    layerMasks.push_back(layerMask);
    hitTriggers.push_back(hitTrigger);
    hitBackfaces.push_back(hitBackface);
    hitMultipleFaces.push_back(hitMultipleFace);
    distances.push_back(distance);
    OnHitActions.push_back(std::move(onHit));
    OnMissAction.push_back(std::move(onMiss));
    ++countRaycast;
    hasRaycastNeedCalculate = true;
}

// The batch's commands, one per queued request; the hit-trigger, back-face and multiple-face choices are not read.
void RaycastService::PostTick() {
    if (!hasRaycastNeedCalculate) {
        return;
    }
    try {
        commands_.clear();
        commands_.reserve(static_cast<std::size_t>(countRaycast));
        for (int i = 0; i < countRaycast && !origin.empty(); ++i) {
            commands_.push_back({origin.front(), direction.front(), distances.front(), layerMasks.front()});
            origin.pop_front();
            direction.pop_front();
            distances.pop_front();
            layerMasks.pop_front();
            hitTriggers.pop_front();
            hitBackfaces.pop_front();
            hitMultipleFaces.pop_front();
        }
    } catch (const std::exception& e) {
        engine::log::error(std::string("Raycast batch: ") + e.what());
        commands_.clear();
    }
}

void RaycastService::LateTick() {
    for (const Command& c : commands_) {
        const std::optional<engine::ColliderHit> hit =
            physics_->raycast(c.origin, c.direction, c.distance, c.layerMask, engine::QueryTriggers::Collide);
        // Both callbacks leave their queues before one is called. A callback may itself call
        // Raycast, which pushes onto these queues but does not touch commands_, so the loop goes
        // on undisturbed.
        RaycastHitAction onHit = OnHitActions.empty() ? RaycastHitAction{} : std::move(OnHitActions.front());
        RaycastMissAction onMiss = OnMissAction.empty() ? RaycastMissAction{} : std::move(OnMissAction.front());
        if (!OnHitActions.empty()) {
            OnHitActions.pop_front();
        }
        if (!OnMissAction.empty()) {
            OnMissAction.pop_front();
        }
        // A hit without a collider counts as a miss. Empty callbacks are skipped, since calling an
        // empty std::function throws.
        if (hit && hit->collider) {
            if (onHit) {
                onHit(*hit);
            }
        } else if (onMiss) {
            onMiss();
        }
    }
    commands_.clear();
    // A request queued after this frame's batch was built waits for the next one.
    countRaycast = static_cast<int>(origin.size());
    hasRaycastNeedCalculate = countRaycast > 0;
}

} // namespace game
