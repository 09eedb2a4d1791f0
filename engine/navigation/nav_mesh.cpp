/*
 * Turns triangles into a single-tile Detour navigation mesh with Recast and answers point, path
 * and movement queries on it. A source gathers geometry with an area per triangle; the build
 * voxelises it, cuts away what the agent cannot use, makes polygons and gives each one a flag bit
 * for its area. Queries turn the caller's area mask into a filter on those bits, snap the given
 * positions to the nearest polygon and work from there. They need a successful build first and
 * otherwise return an empty result. The Detour query object is shared working state, even for the
 * const methods, so calls on one mesh must not overlap.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxPathPolygons = 512;
constexpr int kMaxCorners = 256;
constexpr int kRandomPointAttempts = 32;
// How far from the mesh a path's ends may lie.
constexpr std::array<float, 3> kPathEndExtents{2.0f, 4.0f, 2.0f};

// One deleter for both libraries' objects: overloading picks the matching free function, which is
// needed because these objects come from the libraries' own allocators and not from new.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Recast area ids: 0 means "no mesh here"; our area i is stored as i + 1.
unsigned char recastArea(int area) {
    // Walkable (0) is stored as 1 and a source's first own area (2) as 3. Indices above 15 share
    // the stored value 16, because polygon flags have only 16 bits.
    return area == kNotWalkableArea ? RC_NULL_AREA : static_cast<unsigned char>(std::clamp(area, 0, 15) + 1);
}

dtQueryFilter filterFor(int areaMask) {
    dtQueryFilter filter;
    // Bit i of the mask meets flag bit i of a polygon, and one common bit is enough to let it
    // through. kAllAreas (-1) becomes 0xFFFF; a mask of 0 matches no polygon.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFF));
    filter.setExcludeFlags(0);
    return filter;
}

// Detour takes a plain function pointer without user data, so the caller's random function reaches
// callRandom through this pointer. Being thread-local, it keeps draws on different threads apart.
thread_local const std::function<float()>* currentRandom = nullptr;
float callRandom() {
    return currentRandom ? std::clamp((*currentRandom)(), 0.0f, 0.99999f) : 0.0f;
}

rcConfig configFor(const NavMeshSettings& settings, const float* low, const float* high) {
    // Recast counts in cells, so sizes are divided by cs or ch, which must be set first. Height
    // and radius round up and climb rounds down, so rounding never lets the agent through a
    // tighter place or up a higher step. With the default settings the height is 1.0 / 0.05 = 20
    // cells, the climb 4 and the radius 2.
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Both areas are in cells: at a cell size of 0.1, 64 cells cover 0.64 square units. Isolated
    // regions below the first are dropped, and those below the second are merged into a neighbour
    // where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    rcVcopy(config.bmin, low);
    rcVcopy(config.bmax, high);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

} // namespace

void NavMeshSource::addTriangles(const std::vector<Vector3>& corners, const std::vector<std::uint32_t>& triangleIndices,
                                 int area) {
    // Incoming indices count from the start of corners, so they are shifted past the vertices
    // already here: with 8 present, index 2 becomes 10.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    for (std::uint32_t index : triangleIndices) {
        indices.push_back(base + index);
    }
    // Growing the list fills only the new entries with area; triangles that already have one keep
    // it.
    triangleAreas.resize(indices.size() / 3, area);
}

void NavMeshSource::addBox(Vector3 c, Vector3 h, int area) {
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs of x, y and z: corner 5 (binary 101) is +x, -y,
        // +z. The index list below depends on this numbering, in which 2, 3, 6 and 7 are the top.
        corners.push_back(c + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    }
    // Counter-clockwise seen from outside, so the top faces up for Recast.
    addTriangles(corners, {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 4, 6, 0, 6, 2,
                           1, 3, 7, 1, 7, 5, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6},
                 area);
}

int NavMeshSource::addArea(std::string name) {
    areaNames.push_back(std::move(name));
    // The two built-in areas come first, so with one name stored the result is 1 + 1 = 2. The
    // build appends the names in the same order, which keeps these indices valid there.
    return static_cast<int>(areaNames.size()) + 1;
}

// The query holds a plain pointer to the mesh. It is declared after the mesh so that it is
// destroyed first, the same order clear() uses.
struct NavMesh::Impl {
    RecastPtr<dtNavMesh> mesh;
    RecastPtr<dtNavMeshQuery> query;
    std::vector<std::string> areaNames{"Walkable", "Not Walkable"};
    Vector3 low{0.0f};
    Vector3 high{0.0f};

    // Detour walks every tile cell the query box covers: a box far beyond the mesh would take forever.
    std::array<float, 3> extentsFor(Vector3 position, float reach) const {
        // Distance to the farther side of the bounds on each axis, plus a margin of 1. For a mesh
        // from 0 to 10, a position at 4 and a reach of 1000, this is max(4, 6) + 1 = 7, which
        // still covers the whole mesh.
        const Vector3 toFar = glm::max(glm::abs(position - low), glm::abs(position - high)) + 1.0f;
        return {std::min(reach, toFar.x), std::min(reach, toFar.y), std::min(reach, toFar.z)};
    }

    // Returns 0 both when the search fails and when no polygon passes the filter within the box;
    // out may be read only when the result is not 0.
    dtPolyRef nearest(const float* position, const float* extents, const dtQueryFilter& filter, float* out) const {
        dtPolyRef ref = 0;
        if (dtStatusFailed(query->findNearestPoly(position, extents, &filter, &ref, out))) {
            return 0;
        }
        return ref;
    }
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::isBuilt() const {
    // The query is stored only at the end of a successful build, so its presence stands for the
    // mesh as well.
    return impl_->query != nullptr;
}

void NavMesh::clear() {
    impl_->query.reset();
    impl_->mesh.reset();
}

bool NavMesh::build(const NavMeshSource& source, const NavMeshSettings& settings) {
    // Dropping the old mesh first means that each early return below leaves none. The area names
    // are replaced even when the build then fails.
    clear();
    impl_->areaNames = {"Walkable", "Not Walkable"};
    impl_->areaNames.insert(impl_->areaNames.end(), source.areaNames.begin(), source.areaNames.end());
    // Indices that do not fill a last triangle are ignored: 7 indices give 2 triangles.
    const int triangles = static_cast<int>(source.indices.size() / 3);
    if (triangles == 0) {
        return false;
    }
    const float* vertices = &source.vertices.front().x;
    const int vertexCount = static_cast<int>(source.vertices.size());
    std::vector<int> indices(source.indices.begin(), source.indices.begin() + triangles * 3);
    // An index too large for int turns negative in the conversion, which is why both ends are
    // checked before Recast reads the vertices.
    if (std::any_of(indices.begin(), indices.end(), [&](int i) { return i < 0 || i >= vertexCount; })) {
        return false;
    }
    float low[3];
    float high[3];
    rcCalcBounds(vertices, vertexCount, low, high);
    rcConfig config = configFor(settings, low, high);
    rcContext context(false);

    // Steep triangles and "Not Walkable" ones still block; only the rest carries mesh, tagged with its area.
    std::vector<unsigned char> walkable(static_cast<std::size_t>(triangles), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, indices.data(), triangles,
                            walkable.data());
    std::vector<unsigned char> areas(walkable.size(), RC_NULL_AREA);
    for (std::size_t t = 0; t < areas.size(); ++t) {
        const int area = t < source.triangleAreas.size() ? source.triangleAreas[t] : kWalkableArea;
        // The slope test only decides between walkable and blocked; the value it wrote is replaced
        // by our own area id.
        areas[t] = walkable[t] ? recastArea(area) : RC_NULL_AREA;
    }

    RecastPtr<rcHeightfield> heightfield(rcAllocHeightfield());
    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    RecastPtr<rcPolyMesh> polyMesh(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    const bool ok = rcCreateHeightfield(&context, *heightfield, config.width, config.height, config.bmin, config.bmax,
                                        config.cs, config.ch) &&
                    rcRasterizeTriangles(&context, vertices, vertexCount, indices.data(), areas.data(), triangles,
                                         *heightfield, config.walkableClimb);
    if (!ok) {
        return false;
    }
    // The order matters: the first filter can make low obstacles walkable when they are within the
    // climb height, then the other two take away ledges and places without headroom.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *heightfield);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *heightfield);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *heightfield);
    // Each stage reads what the one before it produced, and the && chain stops at the first
    // failure. Eroding by the agent's radius comes before the regions, so the finished mesh is
    // where the agent's centre may go, already clear of walls.
    const bool built =
        rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *heightfield, *compact) &&
        rcErodeWalkableArea(&context, config.walkableRadius, *compact) && rcBuildDistanceField(&context, *compact) &&
        rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea) &&
        rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours) &&
        rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polyMesh) &&
        rcBuildPolyMeshDetail(&context, *polyMesh, *compact, config.detailSampleDist, config.detailSampleMaxError,
                              *detail);
    if (!built || polyMesh->npolys == 0) {
        return false;
    }
    for (int i = 0; i < polyMesh->npolys; ++i) {
        // Stored area 1 gets bit 0 and stored area 3 gets bit 2, undoing the shift by one, so the
        // flags line up with area masks. This has to happen before the tile data is created, which
        // copies the flags.
        polyMesh->flags[i] = static_cast<unsigned short>(1u << (polyMesh->areas[i] - 1));
    }

    dtNavMeshCreateParams params{};
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these three in world units, unlike the cell counts in config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polyMesh->bmin);
    rcVcopy(params.bmax, polyMesh->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    // The bounding volume tree speeds up finding the polygons in a box, which the nearest-point
    // lookups rely on.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return false;
    }
    RecastPtr<dtNavMesh> mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns data once init succeeds and frees it itself; only after
    // a failed init is it still ours to free.
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return false;
    }
    RecastPtr<dtNavMeshQuery> query(dtAllocNavMeshQuery());
    // 2048 is the number of search nodes. A path search that uses them all ends with the best
    // partial route it has.
    if (dtStatusFailed(query->init(mesh.get(), 2048))) {
        return false;
    }
    // Stored only once everything has succeeded. Moving the pointers leaves the mesh at the same
    // address, so the query's pointer to it stays valid.
    impl_->mesh = std::move(mesh);
    impl_->query = std::move(query);
    impl_->low = Vector3(polyMesh->bmin[0], polyMesh->bmin[1], polyMesh->bmin[2]);
    impl_->high = Vector3(polyMesh->bmax[0], polyMesh->bmax[1], polyMesh->bmax[2]);
    return true;
}

int NavMesh::areaFromName(std::string_view name) const {
    auto it = std::find(impl_->areaNames.begin(), impl_->areaNames.end(), name);
    return it == impl_->areaNames.end() ? -1 : static_cast<int>(it - impl_->areaNames.begin());
}

int NavMesh::areaMask(std::string_view name) const {
    const int area = areaFromName(name);
    // "Walkable" gives 1 and the first added area gives 4. An unknown name gives 0, a mask that
    // matches nothing, and avoids shifting by -1.
    return area < 0 ? 0 : 1 << area;
}

std::optional<NavMeshHit> NavMesh::samplePosition(Vector3 position, float maxDistance, int mask) const {
    // The negated comparison turns away NaN as well as negative distances; 0 is allowed.
    if (!isBuilt() || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    const auto extents = impl_->extentsFor(position, maxDistance);
    const dtQueryFilter filter = filterFor(mask);
    float nearest[3];
    const dtPolyRef ref = impl_->nearest(&position.x, extents.data(), filter, nearest);
    if (ref == 0) {
        return std::nullopt;
    }
    const Vector3 point(nearest[0], nearest[1], nearest[2]);
    const float distance = glm::length(point - position);
    // The search volume is a box, so its corners lie beyond maxDistance: with a reach of 1, a
    // point offset by (1, 1, 1) is about 1.73 away and is refused here.
    if (distance > maxDistance) {
        return std::nullopt;
    }
    unsigned char area = 0;
    impl_->mesh->getPolyArea(ref, &area);
    // Takes off the one that recastArea added, so stored area 3 is reported as 2.
    return NavMeshHit{point, distance, static_cast<int>(area) - 1};
}

std::optional<Vector3> NavMesh::randomPointNear(Vector3 center, float radius, const std::function<float()>& random,
                                                int mask) const {
    if (!isBuilt() || !(radius > 0.0f)) {
        return std::nullopt;
    }
    const auto extents = impl_->extentsFor(center, radius);
    const dtQueryFilter filter = filterFor(mask);
    float start[3];
    // The circle is drawn round this snapped point and not round center itself, so a result can
    // lie farther than radius from center.
    const dtPolyRef startRef = impl_->nearest(&center.x, extents.data(), filter, start);
    if (startRef == 0) {
        return std::nullopt;
    }
    // Detour picks a random polygon touching the circle and a point anywhere in it: keep only points inside.
    currentRandom = &random;
    std::optional<Vector3> found;
    // Each attempt is a new draw, and the first point inside the circle ends the loop. After
    // kRandomPointAttempts misses the result stays empty.
    for (int attempt = 0; attempt < kRandomPointAttempts && !found; ++attempt) {
        dtPolyRef ref = 0;
        float point[3];
        const dtStatus status =
            impl_->query->findRandomPointAroundCircle(startRef, start, radius, &filter, &callRandom, &ref, point);
        const Vector3 candidate(point[0], point[1], point[2]);
        if (dtStatusSucceed(status) && ref != 0 &&
            glm::length(candidate - Vector3(start[0], start[1], start[2])) <= radius) {
            found = candidate;
        }
    }
    // The pointer refers to the caller's function object, which may be gone after this call.
    currentRandom = nullptr;
    return found;
}

NavMeshPath NavMesh::calculatePath(Vector3 start, Vector3 end, int mask) const {
    NavMeshPath path;
    if (!isBuilt()) {
        return path;
    }
    const dtQueryFilter filter = filterFor(mask);
    float from[3];
    float to[3];
    // Both ends are snapped to the mesh within kPathEndExtents. If either finds no polygon, the
    // path stays Invalid and without corners.
    const dtPolyRef startRef = impl_->nearest(&start.x, kPathEndExtents.data(), filter, from);
    const dtPolyRef endRef = impl_->nearest(&end.x, kPathEndExtents.data(), filter, to);
    if (startRef == 0 || endRef == 0) {
        return path;
    }
    std::array<dtPolyRef, kMaxPathPolygons> polygons{};
    int count = 0;
    impl_->query->findPath(startRef, endRef, from, to, &filter, polygons.data(), &count, kMaxPathPolygons);
    if (count == 0) {
        return path;
    }
    path.status = NavPathStatus::Complete;
    // Detour ends the corridor at the polygon nearest to the goal when the goal cannot be reached,
    // and also cuts it off when the buffer is full. In both cases the last polygon is not endRef,
    // and the end point is moved onto that last polygon so the corners finish there.
    if (polygons[static_cast<std::size_t>(count - 1)] != endRef) {
        path.status = NavPathStatus::Partial;
        impl_->query->closestPointOnPoly(polygons[static_cast<std::size_t>(count - 1)], to, to, nullptr);
    }
    std::array<float, kMaxCorners * 3> corners{};
    int cornerCount = 0;
    // Pulls the corridor of polygons tight into corner points, the snapped start included. They
    // come as three floats each, so corner 2 is at 6, 7 and 8. The null arguments skip the
    // per-corner flags and polygons.
    impl_->query->findStraightPath(from, to, polygons.data(), count, corners.data(), nullptr, nullptr, &cornerCount,
                                   kMaxCorners);
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    }
    if (path.corners.empty()) {
        path.status = NavPathStatus::Invalid;
    }
    return path;
}

std::optional<Vector3> NavMesh::moveAlongSurface(Vector3 from, Vector3 to, int mask) const {
    if (!isBuilt()) {
        return std::nullopt;
    }
    const dtQueryFilter filter = filterFor(mask);
    float start[3];
    const dtPolyRef startRef = impl_->nearest(&from.x, kPathEndExtents.data(), filter, start);
    if (startRef == 0) {
        return std::nullopt;
    }
    std::array<dtPolyRef, 16> visited{};
    int visitedCount = 0;
    float result[3];
    if (dtStatusFailed(impl_->query->moveAlongSurface(startRef, start, &to.x, &filter, result, visited.data(),
                                                      &visitedCount, static_cast<int>(visited.size()))) ||
        visitedCount == 0) {
        return std::nullopt;
    }
    // Detour moves in the plane of the polygons and does not follow the surface height, so the
    // height is looked up on the last polygon visited. If that lookup fails, the height of the
    // moved point stays.
    float height = result[1];
    impl_->query->getPolyHeight(visited[static_cast<std::size_t>(visitedCount - 1)], result, &height);
    return Vector3(result[0], height, result[2]);
}

} // namespace engine
