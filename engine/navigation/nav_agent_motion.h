#pragma once

// Our own navigation agent: follows the mesh's path corners with a speed, an acceleration and a turn rate,
// brakes to stop at the stopping distance and has a velocity of exactly zero once stopped or arrived.
// Given its neighbours, it steers round them on the way (see nav_avoidance.h), keeping to the mesh.
#include "engine/navigation/nav_avoidance.h"
#include "engine/navigation/nav_mesh.h"

#include <limits>
#include <span>

namespace engine {

class NavAgentMotion {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f; // degrees per second
    float stoppingDistance = 0.0f;
    int areaMask = kAllAreas;
    // A stopped agent keeps its destination and path and stands still (velocity exactly zero) until it is no
    // longer stopped; then it sets off again from where it is.
    bool isStopped = false;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    float radius = 0.5f;        // for avoidance only; the mesh keeps its own clearance
    int avoidancePriority = 50; // 0 most important; an agent gives way only to agents of its number or lower

    // Places the agent on the mesh point nearest to position, if there is one close by; clears the path.
    bool warp(const NavMesh& mesh, Vector3 position);
    // The path is computed on the next update; until then pathPending() is true.
    bool setDestination(Vector3 destination);
    void resetPath();
    void update(const NavMesh& mesh, float deltaTime);
    // The same, steering round the neighbours (nearest first) with the avoidance solver.
    void update(const NavMesh& mesh, float deltaTime, NavAvoidance& avoidance,
                std::span<const NavNeighbour> neighbours);

    Vector3 position() const { return position_; }
    Quaternion rotation() const { return rotation_; }
    void setRotation(Quaternion rotation) { rotation_ = rotation; }
    Vector3 velocity() const { return isStopped ? Vector3(0.0f) : velocity_; }
    Vector3 destination() const { return destination_; }
    bool isOnNavMesh() const { return onMesh_; }
    bool pathPending() const { return pending_; }
    bool hasPath() const { return !corners_.empty(); }
    NavPathStatus pathStatus() const { return status_; }
    const std::vector<Vector3>& pathCorners() const { return corners_; }
    // Along the path to its end (plus the gap to an unreachable destination); infinite while unknown.
    float remainingDistance() const { return remaining_; }

private:
    void computePath(const NavMesh& mesh);
    struct Steering {
        NavAvoidance& avoidance;
        std::span<const NavNeighbour> neighbours;
    };
    void step(const NavMesh& mesh, float deltaTime, const Steering* steering);
    void advance(const NavMesh& mesh, float deltaTime, const Steering* steering);
    // Moves off the path to keep clear of others; false when nothing is near enough to matter.
    bool sidestep(const NavMesh& mesh, float deltaTime, const Steering& steering);
    void turnToward(Vector3 direction, float deltaTime);
    void stop();
    float pathLengthFromHere() const;

    Vector3 position_{0.0f};
    Quaternion rotation_ = identityRotation();
    Vector3 velocity_{0.0f};
    Vector3 destination_{0.0f};
    std::vector<Vector3> corners_;
    std::size_t nextCorner_ = 0;
    NavPathStatus status_ = NavPathStatus::Invalid;
    float gapToDestination_ = 0.0f;
    float remaining_ = std::numeric_limits<float>::infinity();
    float currentSpeed_ = 0.0f;
    float replanIn_ = 0.0f; // after a sidestep, the path is computed again from where the agent ended up
    bool onMesh_ = false;
    bool pending_ = false;
    bool arrived_ = false;
};

} // namespace engine
