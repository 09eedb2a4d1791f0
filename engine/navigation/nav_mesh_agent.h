#pragma once

#include "engine/navigation/nav_agent_motion.h"
#include "engine/scene/component.h"

namespace engine {

// Moves its object over the engine's navigation mesh each frame, toward its destination. It steps onto the mesh
// where the object stands when enabled (or once a mesh is built); disabled, it stands still and is off the mesh.
class NavMeshAgent : public CloneableComponent<NavMeshAgent> {
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);

    float speed() const { return motion_.speed; }
    void setSpeed(float speed) { motion_.speed = speed; }
    float acceleration() const { return motion_.acceleration; }
    void setAcceleration(float acceleration) { motion_.acceleration = acceleration; }
    float angularSpeed() const { return motion_.angularSpeed; }
    void setAngularSpeed(float degreesPerSecond) { motion_.angularSpeed = degreesPerSecond; }
    float stoppingDistance() const { return motion_.stoppingDistance; }
    void setStoppingDistance(float distance) { motion_.stoppingDistance = distance; }
    int areaMask() const { return motion_.areaMask; }
    void setAreaMask(int mask) { motion_.areaMask = mask; }
    // Stopped, the agent stands still (velocity exactly zero) and keeps its destination and path; cleared, it
    // goes on toward the destination.
    bool isStopped() const { return motion_.isStopped; }
    void setIsStopped(bool stopped) { motion_.isStopped = stopped; }
    // How it steers round other agents (NoObstacleAvoidance: not at all), its radius for that, and its priority
    // (0 to 99, 0 most important: an agent gives way to agents of its own priority number or lower).
    ObstacleAvoidanceType obstacleAvoidanceType() const { return motion_.obstacleAvoidanceType; }
    void setObstacleAvoidanceType(ObstacleAvoidanceType type) { motion_.obstacleAvoidanceType = type; }
    float radius() const { return motion_.radius; }
    void setRadius(float radius) { motion_.radius = radius; }
    int avoidancePriority() const { return motion_.avoidancePriority; }
    void setAvoidancePriority(int priority) { motion_.avoidancePriority = priority; }

    // False while the agent is not on the mesh.
    bool setDestination(Vector3 destination);
    Vector3 destination() const { return motion_.destination(); }
    void resetPath() { motion_.resetPath(); }
    bool pathPending() const { return isOnNavMesh() && motion_.pathPending(); }
    bool hasPath() const { return isOnNavMesh() && motion_.hasPath(); }
    NavPathStatus pathStatus() const { return motion_.pathStatus(); }
    const std::vector<Vector3>& pathCorners() const { return motion_.pathCorners(); }
    float remainingDistance() const { return motion_.remainingDistance(); }
    bool isOnNavMesh() const { return isActiveAndEnabled() && motion_.isOnNavMesh(); }
    // Exactly zero once stopped or arrived, and while disabled.
    Vector3 velocity() const { return isOnNavMesh() ? motion_.velocity() : Vector3(0.0f); }
    // Moves the agent to the mesh point nearest to position and drops its path; false when there is none near.
    bool warp(Vector3 position);

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    // Follows the object when something else moved it since the agent last did, keeping the destination.
    void followObject(const NavMesh& mesh);

    friend class NavMeshSystem;

    NavAgentMotion motion_;
    Vector3 placed_{0.0f}; // where the agent last put its object
    bool placedOnce_ = false;
};

} // namespace engine
