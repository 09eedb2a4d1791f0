/*
 * Draws a navigation path between two points as a line. The enable signal stores the points and
 * switches the line and agent on; fixedUpdate then moves this object to the start point and calls
 * draw, which sends the agent to the end point and copies its path corners into the line. The
 * disable signal switches both off and drops the points.
 */
#include "game/player/camera/line_renderer_control.h"

#include "engine/scene/game_object.h"

#include <glm/geometric.hpp>

namespace game {

void LineRendererControl::start() {
    if (signalBus) {
        signalBus->Subscribe<&LineRendererControl::EnableLineRenderer>(this);
        signalBus->Subscribe<&LineRendererControl::DisableLineRenderer>(this);
        subscribed_ = true;
    }
}

void LineRendererControl::onDestroy() {
    if (subscribed_ && signalBus) {
        signalBus->TryUnsubscribe<&LineRendererControl::EnableLineRenderer>(this);
        signalBus->TryUnsubscribe<&LineRendererControl::DisableLineRenderer>(this);
    }
}

void LineRendererControl::EnableLineRenderer(const EnableLineRendererSignal& signal) {
    engine::Transform* start = signal.StartPoint.get();
    engine::Transform* end = signal.EndPoint.get();
    StartPoint = start ? &start->gameObject() : nullptr;
    EndPoint = end ? &end->gameObject() : nullptr;
    if (auto* line = Line.get()) {
        line->setEnabled(true);
    }
    if (auto* agent = Agent.get()) {
        agent->setEnabled(true);
    }
    IsEnable = true;
}

void LineRendererControl::DisableLineRenderer(const DisableLineRendererSignal&) {
    IsEnable = false;
    if (auto* agent = Agent.get()) {
        agent->setEnabled(false);
    }
    if (auto* line = Line.get()) {
        line->setEnabled(false);
    }
    StartPoint = {};
    EndPoint = {};
}

void LineRendererControl::fixedUpdate() {
    engine::LineRenderer* line = Line.get();
    if (!line || !line->enabled()) {
        return;
    }
    if (const engine::GameObject* startObject = StartPoint.get()) {
        const engine::Transform* start = &startObject->transform();
        if (auto* agent = Agent.get()) {
            // The distance is taken before the move below and ignores height. If the start point
            // jumps 2 units, the agent is off for this step; on the next one the distance is 0
            // again, provided the start stays put, and the agent comes back on.
            engine::Vector3 offset = transform().position() - start->position();
            offset.y = 0.0f;
            agent->setEnabled(glm::length(offset) <= 0.5f);
        }
        transform().setPosition(engine::Vector3{start->position().x, 0.0f, start->position().z});
    }
    draw();
}

void LineRendererControl::DrawLine(engine::Transform& target) {
    // The new end point is kept even when draw returns early, so later fixed steps use it once
    // drawing is possible.
    EndPoint = &target.gameObject();
    draw();
}

void LineRendererControl::draw() {
    engine::NavMeshAgent* agent = Agent.get();
    engine::LineRenderer* line = Line.get();
    if (!agent || !agent->enabled() || !IsEnable || !line || !line->isVisible()) {
        return;
    }
    if (!agent->isOnNavMesh()) {
        agent->setEnabled(false); // back on when the guide returns to the start point
        return;
    }
    if (const engine::GameObject* end = EndPoint.get()) {
        agent->setDestination(end->transform().position());
    }
    const std::vector<engine::Vector3>& corners = agent->pathCorners();
    // A line needs two points; with fewer corners there is no path to show.
    if (corners.size() < 2) {
        return; // the previous line stays
    }
    points.clear();
    for (const engine::Vector3& corner : corners) {
        // The corners are lifted by OffSetY so that the line runs slightly above the path.
        points.push_back(corner + OffSetY);
    }
    line->setPositions(points);
}

} // namespace game
