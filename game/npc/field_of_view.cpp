/*
 * Finds what a character sees in repeated scans: a sphere query gathers the colliders, an angle
 * test and a ray thin them out into visibleTargets, and the nearest one goes to the controller
 * through IUseFOV. The results stay in the fields between scans, so the queries outside the view
 * work from the last scan and cast a fresh ray where they need one. Eyes must be set before the
 * first scan, as origin and direction come from it.
 */
#include "game/npc/field_of_view.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/transform.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "game/npc/use_fov.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace game {

namespace {
constexpr double kScanSeconds = 0.1;
} // namespace

// Height is dropped before measuring: direction (1, 5, 1) against forward (0, 0, 1) becomes (1, 0,
// 1), which gives 45 degrees.
float HorizontalAngle(engine::Vector3 direction, engine::Vector3 forward) {
    const engine::Vector3 d{direction.x, 0.0f, direction.z};
    const engine::Vector3 f{forward.x, 0.0f, forward.z};
    const double lengths = static_cast<double>(glm::length(d)) * static_cast<double>(glm::length(f));
    if (lengths < 1e-15) {
        return 0.0f;
    }
    // Rounding can push the quotient slightly past 1, where acos gives no number.
    const double cosine = std::clamp(static_cast<double>(glm::dot(d, f)) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
}

void FieldOfView::StartFind() {
    engine::log::info("Start Find");
    // Ends the previous loop, so a second call does not leave two scans running.
    scan_.stop();
    scan_ = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        for (;;) {
            co_await engine::delay(kScanSeconds, engine::TimeKind::Scaled, token);
            FindVisibleTargets();
        }
    });
}

void FieldOfView::StopFind() {
    engine::log::info("Stop Find");
    Target = nullptr;
    visibleTargets.clear();
    scan_.stop();
}

engine::GameObject& FieldOfView::RequireEyes() const {
    engine::GameObject* eyes = Eyes.get();
    if (!eyes) {
        throw std::logic_error("The field of view of " + gameObject().name() + " has no eyes");
    }
    return *eyes;
}

bool FieldOfView::LineIsClear(engine::Vector3 from, engine::Vector3 to) const {
    const engine::Vector3 d = to - from;
    const float length = glm::length(d);
    // Points that nearly coincide get a zero direction instead of a division by zero; the reach
    // below is then 0 too.
    const engine::Vector3 direction = length > 0.00001f ? d / length : engine::Vector3{0.0f};
    // A target's position is at its feet, on the floor, which is an obstacle too: the ray stops just short of it,
    // so the ground a target stands on does not hide it.
    const float reach = std::max(0.0f, length - kGroundClearance);
    return !engine::PhysicsSystem::of(engine()).raycast(from, direction, reach, ObstacleMask).has_value();
}

engine::GameObject* FieldOfView::FindVisibleTargets() {
    const engine::Transform& eyes = RequireEyes().transform();
    const engine::Vector3 origin = eyes.position();
    const engine::Vector3 forward = eyes.forward();
    visibleTargets.clear();
    engine::PhysicsSystem::of(engine()).overlapSphere(origin, ViewRadius, overlap_, TargetMask);
    // overlap_ holds raw pointers meant for this call only; the list that is read later gets weak
    // handles.
    targetsInViewRadius.assign(overlap_.begin(), overlap_.end());
    for (engine::Collider* collider : overlap_) {
        const engine::Vector3 position = collider->transform().position();
        // The limit applies to each side of the forward: a ViewAngle of 60 admits a fan of 120
        // degrees.
        if (HorizontalAngle(position - origin, forward) > ViewAngle) {
            continue;
        }
        if (LineIsClear(origin, position)) {
            visibleTargets.emplace_back(&collider->gameObject());
        }
    }
    return GetNearestTarget();
}

engine::GameObject* FieldOfView::GetNearestTarget() {
    // Entries whose object went since the scan are passed over.
    const engine::Vector3 origin = RequireEyes().transform().position();
    nearestTarget = nullptr;
    for (const auto& entry : visibleTargets) {
        engine::GameObject* candidate = entry.get();
        if (!candidate) {
            continue;
        }
        const float distance = glm::length(candidate->transform().position() - origin);
        // minDistance may still hold an earlier call's value, so the first living candidate is
        // taken without comparing. A tie keeps the earlier entry: distances 4, 2, 2 pick the
        // second.
        if (!nearestTarget || minDistance > distance) {
            nearestTarget = candidate;
            minDistance = distance;
        }
    }
    engine::GameObject* nearest = nearestTarget.get();
    if (!nearest) {
        return nullptr;
    }
    // Reached only with a target in sight, so the controller is not told when sight is lost and
    // keeps its last target.
    if (auto* controller = gameObject().getComponent<IUseFOV>()) {
        controller->SetTarget(nearest);
    }
    return nearest;
}

bool FieldOfView::CheckVisibleOutsidePov(const engine::GameObject* target) const {
    return target && LineIsClear(RequireEyes().transform().position(), target->transform().position());
}

engine::GameObject* FieldOfView::GetNearestTargetOutsidePov() const {
    if (engine::GameObject* nearest = nearestTarget.get()) {
        return nearest;
    }
    if (targetsInViewRadius.empty()) {
        return nullptr;
    }
    // The fallback tries one collider, the first in the query's order, at any angle; it must still
    // exist and a fresh ray must reach it.
    engine::Collider* first = targetsInViewRadius.front().get();
    if (!first || !LineIsClear(RequireEyes().transform().position(), first->transform().position())) {
        return nullptr;
    }
    return &first->gameObject();
}

} // namespace game
