/*
 * Ties a NavAgentMotion to a scene object: each update takes in what others did to the transform,
 * advances the motion and writes the result back. The agent registers with the navigation system
 * while enabled, which supplies the mesh, the avoidance solver and the neighbours. The last
 * written position is remembered, so a move from outside can be told from the agent's own.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_system.h"
#include "engine/scene/game_object.h"

namespace engine {

// Copies the settings only; destination, path and velocity are not taken over, so a copy does not
// set off on the original's journey.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other) : CloneableComponent(other) {
    motion_.speed = other.motion_.speed;
    motion_.acceleration = other.motion_.acceleration;
    motion_.angularSpeed = other.motion_.angularSpeed;
    motion_.stoppingDistance = other.motion_.stoppingDistance;
    motion_.areaMask = other.motion_.areaMask;
    motion_.isStopped = other.motion_.isStopped;
    motion_.obstacleAvoidanceType = other.motion_.obstacleAvoidanceType;
    motion_.radius = other.motion_.radius;
    motion_.avoidancePriority = other.motion_.avoidancePriority;
}

void NavMeshAgent::onEnable() {
    NavMeshSystem::of(engine()).addAgent(*this);
    motion_.setRotation(transform().rotation());
    warp(transform().position());
}

void NavMeshAgent::onDisable() {
    NavMeshSystem::of(engine()).removeAgent(*this);
    motion_.resetPath();
}

bool NavMeshAgent::setDestination(Vector3 destination) {
    return isActiveAndEnabled() && motion_.setDestination(destination);
}

bool NavMeshAgent::warp(Vector3 position) {
    const NavMesh& mesh = NavMeshSystem::of(engine()).navMesh();
    const bool on = mesh.isBuilt() && motion_.warp(mesh, position);
    // Without a mesh point nearby the object still goes to the requested position, only off the
    // mesh.
    const Vector3 placed = on ? motion_.position() : position;
    transform().setPosition(placed);
    // Read back from the transform, because followObject compares exactly and a rounding
    // difference would look like a move from outside.
    placed_ = transform().position();
    placedOnce_ = true;
    return on;
}

void NavMeshAgent::followObject(const NavMesh& mesh) {
    const Vector3 here = transform().position();
    if (placedOnce_ && here == placed_ && motion_.isOnNavMesh()) {
        return;
    }
    // Saved before the warp, which clears the path. A journey under way is then planned again from
    // the new place.
    const bool going = motion_.pathPending() || motion_.hasPath();
    const Vector3 goal = motion_.destination();
    if (motion_.warp(mesh, here) && going) {
        motion_.setDestination(goal);
    }
    placed_ = here;
    placedOnce_ = true;
}

void NavMeshAgent::update() {
    NavMeshSystem& navigation = NavMeshSystem::of(engine());
    const NavMesh& mesh = navigation.navMesh();
    if (!mesh.isBuilt()) {
        return;
    }
    followObject(mesh);
    // A turn given to the object since the last frame (a character facing its spot on arrival) is kept: the agent
    // turns on from there.
    motion_.setRotation(transform().rotation());
    const auto deltaTime = static_cast<float>(engine().time().deltaTime);
    if (motion_.obstacleAvoidanceType == ObstacleAvoidanceType::NoObstacleAvoidance) {
        motion_.update(mesh, deltaTime);
    } else {
        motion_.update(mesh, deltaTime, navigation.avoidance(), navigation.neighboursOf(*this));
    }
    // Off the mesh the motion has no valid place to offer, so the object's transform is left
    // alone.
    if (motion_.isOnNavMesh()) {
        transform().setPositionAndRotation(motion_.position(), motion_.rotation());
        placed_ = transform().position();
    }
}

} // namespace engine
