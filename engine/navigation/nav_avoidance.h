#pragma once

// Local avoidance between agents: Detour's velocity sampling (dtObstacleAvoidanceQuery) picks, near the velocity
// an agent wants, one that keeps clear of the agents around it. The quality sets how finely it samples.
#include "engine/core/math.h"

#include <memory>
#include <span>

namespace engine {

// How carefully an agent steers round other agents; NoObstacleAvoidance walks straight through them (the others
// still give way to it).
enum class ObstacleAvoidanceType {
    NoObstacleAvoidance = 0,
    LowQualityObstacleAvoidance = 1,
    MedQualityObstacleAvoidance = 2,
    GoodQualityObstacleAvoidance = 3,
    HighQualityObstacleAvoidance = 4,
};

// Another agent as the one avoiding it sees it.
struct NavNeighbour {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float radius = 0.5f;
};

class NavAvoidance {
public:
    // At most this many neighbours are taken into account; pass the nearest ones.
    static constexpr int kMaxNeighbours = 6;

    NavAvoidance();
    ~NavAvoidance();
    NavAvoidance(const NavAvoidance&) = delete;
    NavAvoidance& operator=(const NavAvoidance&) = delete;

    // A horizontal velocity no faster than maxSpeed, as close to `desired` as keeping clear allows. With no
    // avoidance or no neighbours it is `desired` itself.
    Vector3 choose(ObstacleAvoidanceType quality, Vector3 position, float radius, Vector3 current, Vector3 desired,
                   float maxSpeed, std::span<const NavNeighbour> neighbours);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
