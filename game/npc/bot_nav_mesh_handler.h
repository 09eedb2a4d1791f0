#pragma once

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/routine_handle.h"

#include <functional>
#include <string_view>

namespace game {

// The one way a character's behaviours move it: a destination on the navigation mesh (exact, or a random point
// near the target), and an arrival watcher that turns the character to a facing target and runs the caller's
// callback. Every new destination replaces the previous watcher, so only the newest walk's callback can run.
class BotNavMeshHandler : public engine::CloneableComponent<BotNavMeshHandler> {
public:
    engine::NavMeshAgent* Agent() const { return agent_.get(); }

    // `target` none stops the character. randomRadius 0 walks to the nearest mesh point of the target; otherwise
    // to a random point of the named area (all areas for "") within that radius of it.
    void SetNavMeshDestination(engine::GameObject* target, std::function<void()> callBack = {},
                               float randomRadius = 0.0f, std::function<void()> onStartAction = {},
                               bool rotateFowardTransform = false, std::string_view areaName = "");
    void RandomPositionNearTarget(engine::Vector3 anchor, float radius, std::string_view areaName);
    // The mask of the named area; an unknown name logs an error and gives every area (-1).
    int GetNavMeshAreaMask(std::string_view areaName) const;
    // Arrived: no path pending, the agent on the mesh, within its stopping distance and standing still.
    bool CheckIfReachTaget() const;
    bool CheckIfReachDistance(float distance) const;
    bool IsReachable(engine::Vector3 target) const;

protected:
    void awake() override;
    void onDisable() override { watcher_.stop(); }

private:
    void DoCallBackOnTheEndOfPath(std::function<void()> callBack, engine::Weak<engine::GameObject> facing);

    engine::Weak<engine::NavMeshAgent> agent_;
    engine::RoutineHandle watcher_;
};

// Scales a character's walking speed and its animation's "MoveSpeed" together.
class BotSpeedHandler : public engine::CloneableComponent<BotSpeedHandler> {
public:
    float baseSpeed = 0.0f;
    void MultiplierBotMoveSpeed(float multiplier);

protected:
    void start() override;
};

} // namespace game
