#include "engine/navigation/nav_agent_motion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How far from the mesh an agent may be placed and still count as on it.
constexpr float kPlacementReach = 2.0f;
// Avoidance: a chosen velocity this close to the wanted one counts as unobstructed (metres per second); corners
// this near count as passed; a sidestepping agent finds its path again this long after it started (seconds).
constexpr float kUnobstructed = 0.01f;
constexpr float kCornerReach = 0.1f;
constexpr float kReplanDelay = 0.25f;

float yawOf(Vector3 direction) {
    return std::atan2(direction.x, direction.z);
}

} // namespace

bool NavAgentMotion::warp(const NavMesh& mesh, Vector3 position) {
    const auto hit = mesh.samplePosition(position, kPlacementReach, areaMask);
    onMesh_ = hit.has_value();
    position_ = hit ? hit->position : position;
    resetPath();
    return onMesh_;
}

bool NavAgentMotion::setDestination(Vector3 destination) {
    if (!onMesh_) {
        return false;
    }
    destination_ = destination;
    pending_ = true;
    arrived_ = false;
    remaining_ = std::numeric_limits<float>::infinity();
    return true;
}

void NavAgentMotion::resetPath() {
    replanIn_ = 0.0f;
    corners_.clear();
    nextCorner_ = 0;
    pending_ = false;
    arrived_ = false;
    status_ = NavPathStatus::Invalid;
    remaining_ = 0.0f;
    stop();
}

void NavAgentMotion::stop() {
    velocity_ = Vector3(0.0f);
    currentSpeed_ = 0.0f;
}

void NavAgentMotion::update(const NavMesh& mesh, float deltaTime) {
    step(mesh, deltaTime, nullptr);
}

void NavAgentMotion::update(const NavMesh& mesh, float deltaTime, NavAvoidance& avoidance,
                            std::span<const NavNeighbour> neighbours) {
    const bool avoids = obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance && !neighbours.empty();
    const Steering steering{avoidance, neighbours};
    step(mesh, deltaTime, avoids ? &steering : nullptr);
}

void NavAgentMotion::step(const NavMesh& mesh, float deltaTime, const Steering* steering) {
    if (!onMesh_) {
        stop();
        return;
    }
    if (replanIn_ > 0.0f && !isStopped && (replanIn_ -= deltaTime) <= 0.0f && hasPath() && !arrived_) {
        pending_ = true;
    }
    if (pending_) {
        computePath(mesh);
    }
    if (isStopped || arrived_ || corners_.empty() || !(deltaTime > 0.0f)) {
        stop();
        return;
    }
    advance(mesh, deltaTime, steering);
}

void NavAgentMotion::computePath(const NavMesh& mesh) {
    pending_ = false;
    replanIn_ = 0.0f;
    const NavMeshPath path = mesh.calculatePath(position_, destination_, areaMask);
    status_ = path.status;
    corners_ = path.corners;
    nextCorner_ = corners_.size() > 1 ? 1 : corners_.size();
    if (status_ == NavPathStatus::Invalid) {
        corners_.clear();
        remaining_ = std::numeric_limits<float>::infinity();
        stop();
        return;
    }
    // An unreachable destination keeps its gap, so the agent never counts as arrived there.
    gapToDestination_ = status_ == NavPathStatus::Partial ? glm::length(destination_ - corners_.back()) : 0.0f;
    remaining_ = pathLengthFromHere() + gapToDestination_;
    if (remaining_ <= stoppingDistance) {
        arrived_ = true;
        stop();
    }
}

float NavAgentMotion::pathLengthFromHere() const {
    float length = 0.0f;
    Vector3 from = position_;
    for (std::size_t i = nextCorner_; i < corners_.size(); ++i) {
        length += glm::length(corners_[i] - from);
        from = corners_[i];
    }
    return length;
}

void NavAgentMotion::advance(const NavMesh& mesh, float deltaTime, const Steering* steering) {
    const float pathLeft = pathLengthFromHere();
    const float toStop = std::min(pathLeft, remaining_ - stoppingDistance);
    // Brake so that the speed reaches zero where the agent has to stop.
    const float brakingSpeed = std::sqrt(2.0f * acceleration * std::max(toStop, 0.0f));
    const float target = std::min(speed, brakingSpeed);
    currentSpeed_ = currentSpeed_ < target ? std::min(target, currentSpeed_ + acceleration * deltaTime) : target;
    float travel = currentSpeed_ * deltaTime;
    const bool stopsThisStep = travel >= toStop;
    travel = std::min(travel, toStop);

    const Vector3 start = position_;
    // Near the end the agent keeps to its path, so that it stops where it should.
    const bool sidestepped = steering && !stopsThisStep && toStop > radius && sidestep(mesh, deltaTime, *steering);
    while (!sidestepped && travel > 0.0f && nextCorner_ < corners_.size()) {
        const Vector3 segment = corners_[nextCorner_] - position_;
        const float length = glm::length(segment);
        if (length <= travel) {
            position_ = corners_[nextCorner_++];
            travel -= length;
        } else {
            position_ += segment * (travel / length);
            travel = 0.0f;
        }
    }
    const Vector3 moved = position_ - start;
    if (glm::length(moved * Vector3(1.0f, 0.0f, 1.0f)) > 1e-6f) {
        turnToward(moved, deltaTime);
    }
    if (stopsThisStep) {
        arrived_ = true;
        remaining_ = status_ == NavPathStatus::Complete ? stoppingDistance : pathLengthFromHere() + gapToDestination_;
        stop();
        return;
    }
    remaining_ = pathLengthFromHere() + gapToDestination_;
    velocity_ = moved / deltaTime;
}

bool NavAgentMotion::sidestep(const NavMesh& mesh, float deltaTime, const Steering& steering) {
    const Vector3 toCorner = (corners_[nextCorner_] - position_) * Vector3(1.0f, 0.0f, 1.0f);
    const float length = glm::length(toCorner);
    if (length < 1e-5f) {
        return false;
    }
    const Vector3 desired = toCorner * (currentSpeed_ / length);
    const Vector3 chosen = steering.avoidance.choose(obstacleAvoidanceType, position_, radius, velocity_, desired,
                                                     currentSpeed_, steering.neighbours);
    // Nobody in the way: walk the path itself.
    if (glm::length(chosen - desired) < kUnobstructed) {
        return false;
    }
    const auto reached = mesh.moveAlongSurface(position_, position_ + chosen * deltaTime, areaMask);
    if (!reached) {
        return false;
    }
    position_ = *reached;
    // Corners on the way count as passed once the agent is about a step from them; the last one it walks to.
    const float reach = std::max(kCornerReach, glm::length(chosen) * deltaTime);
    while (nextCorner_ + 1 < corners_.size() &&
           glm::length((corners_[nextCorner_] - position_) * Vector3(1.0f, 0.0f, 1.0f)) <= reach) {
        ++nextCorner_;
    }
    if (replanIn_ <= 0.0f) {
        replanIn_ = kReplanDelay;
    }
    return true;
}

void NavAgentMotion::turnToward(Vector3 direction, float deltaTime) {
    const float current = yawOf(rotation_ * kForward);
    const float wanted = yawOf(direction);
    float difference = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    const float most = glm::radians(angularSpeed) * deltaTime;
    difference = std::clamp(difference, -most, most);
    rotation_ = glm::angleAxis(current + difference, kUp);
}

} // namespace engine
