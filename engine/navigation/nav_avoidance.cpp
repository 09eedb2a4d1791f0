/*
 * Picks one horizontal velocity per call by loading the neighbours as moving circles into a Detour
 * query and letting it sample around the desired velocity. The query object is allocated once with
 * room for kMaxNeighbours circles and reused, so what one call loads has to be reset before the
 * next. One instance therefore serves one caller at a time.
 */
#include "engine/navigation/nav_avoidance.h"

#include <DetourObstacleAvoidance.h>
#include <algorithm>
#include <array>

namespace engine {
namespace {

struct QueryFree {
    void operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }
};

// The four sampling presets of Detour's crowd sample, from coarse to fine: (divisions, rings, depth).
dtObstacleAvoidanceParams paramsFor(ObstacleAvoidanceType quality) {
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.4f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    struct Preset {
        unsigned char divs, rings, depth;
    };
    constexpr std::array<Preset, 4> presets{{{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}}};
    // The quality doubles as an index into the presets: LowQuality (1) gives 0 and HighQuality (4)
    // gives 3. The clamp keeps values outside 1 to 4 within the table.
    const auto index = static_cast<std::size_t>(std::clamp(static_cast<int>(quality), 1, 4) - 1);
    params.adaptiveDivs = presets[index].divs;
    params.adaptiveRings = presets[index].rings;
    params.adaptiveDepth = presets[index].depth;
    return params;
}

} // namespace

struct NavAvoidance::Impl {
    std::unique_ptr<dtObstacleAvoidanceQuery, QueryFree> query{dtAllocObstacleAvoidanceQuery()};
};

NavAvoidance::NavAvoidance() : impl_(std::make_unique<Impl>()) {
    impl_->query->init(kMaxNeighbours, 0);
}

NavAvoidance::~NavAvoidance() = default;

Vector3 NavAvoidance::choose(ObstacleAvoidanceType quality, Vector3 position, float radius, Vector3 current,
                             Vector3 desired, float maxSpeed, std::span<const NavNeighbour> neighbours) {
    // Written as !(maxSpeed > 0) so that a NaN speed also returns here.
    if (quality == ObstacleAvoidanceType::NoObstacleAvoidance || neighbours.empty() || !(maxSpeed > 0.0f)) {
        return desired;
    }
    dtObstacleAvoidanceQuery& query = *impl_->query;
    query.reset();
    for (const NavNeighbour& n : neighbours.first(std::min<std::size_t>(neighbours.size(), kMaxNeighbours))) {
        // The velocity goes in twice, as the neighbour's actual and its desired one, since
        // NavNeighbour carries no separate intention.
        query.addCircle(&n.position.x, n.radius, &n.velocity.x, &n.velocity.x);
    }
    const dtObstacleAvoidanceParams params = paramsFor(quality);
    current.y = 0.0f;
    desired.y = 0.0f;
    Vector3 chosen(0.0f);
    query.sampleVelocityAdaptive(&position.x, radius, maxSpeed, &current.x, &desired.x, &chosen.x, &params);
    chosen.y = 0.0f;
    return chosen;
}

} // namespace engine
