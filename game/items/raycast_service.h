#pragma once

#include "engine/physics/physics_system.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"

#include <deque>
#include <functional>
#include <vector>

namespace game {

using RaycastHitAction = std::function<void(const engine::ColliderHit&)>;
using RaycastMissAction = std::function<void()>;

class IRaycastService {
public:
    virtual ~IRaycastService() = default;
    // Queues one ray for this frame's batch; the ray is normalised (zero when its length is at most 0.00001).
    virtual void Raycast(engine::Vector3 startPos, engine::Vector3 ray, float distance, engine::LayerMask layerMask,
                         bool hitBackfaces, bool hitMultipleFaces, bool hitTriggers, RaycastHitAction onHit,
                         RaycastMissAction onMiss) = 0;
};

// Collects the frame's raycast requests and runs them as one batch: the commands are built after the regular
// ticks and the results handed out, in request order, in the late tick. Every ray of the batch hits triggers.
class RaycastService : public IRaycastService,
                       public framework::ILateTickable,
                       public framework::di::IPostTickable,
                       public framework::di::IDisposable {
public:
    using Interfaces = framework::di::TypeList<IRaycastService>;

    explicit RaycastService(engine::PhysicsSystem& physics) : physics_(&physics) {}

    void Raycast(engine::Vector3 startPos, engine::Vector3 ray, float distance, engine::LayerMask layerMask,
                 bool hitBackfaces, bool hitMultipleFaces, bool hitTriggers, RaycastHitAction onHit,
                 RaycastMissAction onMiss) override;

    void PostTick() override;
    void LateTick() override;
    void Dispose() override {}

    int countRaycast = 0;
    bool hasRaycastNeedCalculate = false;

private:
    struct Command {
        engine::Vector3 origin;
        engine::Vector3 direction;
        float distance;
        engine::LayerMask layerMask;
    };

    std::deque<engine::Vector3> origin;
    std::deque<engine::Vector3> direction;
    std::deque<engine::LayerMask> layerMasks;
    std::deque<bool> hitTriggers;
    std::deque<bool> hitBackfaces;
    std::deque<bool> hitMultipleFaces;
    std::deque<float> distances;
    std::deque<RaycastHitAction> OnHitActions;
    std::deque<RaycastMissAction> OnMissAction;

    engine::PhysicsSystem* physics_;
    std::vector<Command> commands_;
};

} // namespace game
