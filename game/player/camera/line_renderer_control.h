/*
 * Declares a guide that holds its agent, line and both end points weakly, so each use has to check
 * that they still exist.
 */
#pragma once

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/shell/signals/world_signals.h"

#include <memory>
#include <vector>

namespace game {

// The tutorial's guide path: a line along the navigation mesh from the start point to the end point.
class LineRendererControl : public framework::InjectableComponent<LineRendererControl> {
public:
    void Inject(std::shared_ptr<framework::SignalBus> bus) { signalBus = std::move(bus); }

    std::shared_ptr<framework::SignalBus> signalBus;
    engine::Weak<engine::NavMeshAgent> Agent;
    // Scratch list for the lifted corners, cleared and refilled on each successful draw.
    std::vector<engine::Vector3> points;
    engine::Vector3 OffSetY{0.0f, 0.1f, 0.0f};
    engine::Weak<engine::LineRenderer> Line;
    engine::Weak<engine::GameObject> StartPoint;
    engine::Weak<engine::GameObject> EndPoint;
    // Gates drawing: while it is false, DrawLine stores its target but leaves the line unchanged.
    bool IsEnable = false;

    void EnableLineRenderer(const EnableLineRendererSignal& signal);
    void DisableLineRenderer(const DisableLineRendererSignal& = {});
    void DrawLine(engine::Transform& target);

protected:
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    void draw();
    // Set only when start had a bus to subscribe to, and checked before unsubscribing.
    bool subscribed_ = false;
};

} // namespace game
