#pragma once

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/routine_handle.h"

#include <vector>

namespace engine {
class Collider;
}

namespace game {

// The horizontal angle in degrees between a direction and the eyes' forward (both flattened onto the ground);
// 0 when either has no horizontal part, so a target straight above or below counts as in front.
float HorizontalAngle(engine::Vector3 direction, engine::Vector3 forward);

// A character's sight: ten times a second (game time, so it stands still while time is stopped) it looks for
// colliders on the target layers within a radius of the eyes, no more than ViewAngle off the eyes' forward
// (the full angle, so 90 admits the whole half-space in front) and with no obstacle on the line to them, and
// tells the controller on its object (IUseFOV) the nearest one it sees.
class FieldOfView : public engine::CloneableComponent<FieldOfView> {
public:
    // How far short of a target the line of sight stops (the floor under its feet).
    static constexpr float kGroundClearance = 0.05f;
    float ViewRadius = 10.0f;
    float ViewAngle = 90.0f;
    engine::LayerMask TargetMask = 0;
    engine::LayerMask ObstacleMask = 0;
    engine::Weak<engine::GameObject> Target;
    // The objects of the colliders seen at the last scan, in the order of the overlap query.
    std::vector<engine::Weak<engine::GameObject>> visibleTargets;
    // Every target collider within the radius at the last scan, whatever the angle and the obstacles.
    std::vector<engine::Weak<engine::Collider>> targetsInViewRadius;
    float minDistance = 0.0f;
    engine::Weak<engine::GameObject> Eyes;
    engine::Weak<engine::GameObject> nearestTarget;

    // Restarts the scan loop (each time the component is enabled).
    void StartFind();
    void StopFind();
    // One scan; reports and returns the nearest target seen.
    engine::GameObject* FindVisibleTargets();
    engine::GameObject* GetNearestTarget();
    // Whether nothing on the obstacle layers stands between the eyes and the target (radius and angle untested).
    bool CheckVisibleOutsidePov(const engine::GameObject* target) const;
    engine::GameObject* GetNearestTargetOutsidePov() const;

protected:
    void onEnable() override { StartFind(); }
    void onDisable() override { scan_.stop(); }

private:
    engine::GameObject& RequireEyes() const;
    bool LineIsClear(engine::Vector3 from, engine::Vector3 to) const;

    engine::RoutineHandle scan_;
    // The overlap query's buffer, kept between scans.
    std::vector<engine::Collider*> overlap_;
};

} // namespace game
