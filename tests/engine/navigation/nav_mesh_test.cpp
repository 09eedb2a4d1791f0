/*
 * Queries a NavMesh directly: area names and masks, paths, nearest-point samples and random
 * points. The tests work on one restaurant mesh, built from boxes on first use and only read
 * afterwards. Areas are picked by masks with one bit per area number, and the expected values
 * follow from the box positions in the builder.
 */
#include "engine/navigation/nav_agent_motion.h"
#include "engine/navigation/nav_mesh.h"

#include <gtest/gtest.h>
#include <random>

namespace engine {
namespace {

// A 20 x 20 m floor: the dining room west of x = 2, the kitchen east of it, a 2 x 8 m cupboard at x = -2,
// and a raised platform with no way up in the south-east corner.
NavMesh& restaurantMesh() {
    static NavMesh mesh;
    if (!mesh.isBuilt()) {
        NavMeshSource source;
        // The first area added gets number 2, after the two built-in ones; the tests below check
        // for that number.
        const int kitchen = source.addArea("Kitchen");
        source.addBox({-4.0f, -0.05f, 0.0f}, {6.0f, 0.05f, 10.0f}, kWalkableArea);
        // Centre and half extents: x runs from 2 to 10, joining the dining floor, which runs from
        // -10 to 2.
        source.addBox({6.0f, -0.05f, 0.0f}, {4.0f, 0.05f, 10.0f}, kitchen);
        source.addBox({-2.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 4.0f}, kNotWalkableArea);
        source.addBox({13.0f, 1.95f, -8.0f}, {1.5f, 0.05f, 1.5f}, kWalkableArea);
        EXPECT_TRUE(mesh.build(source));
    }
    return mesh;
}

bool insideCupboard(Vector3 p) {
    return p.x > -3.0f && p.x < -1.0f && p.z > -4.0f && p.z < 4.0f;
}

float pathLength(const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += glm::length(corners[i] - corners[i - 1]);
    }
    return length;
}

TEST(NavMesh, AreasAreFoundByName) {
    const NavMesh& mesh = restaurantMesh();
    EXPECT_EQ(mesh.areaFromName("Walkable"), kWalkableArea);
    EXPECT_EQ(mesh.areaFromName("Not Walkable"), kNotWalkableArea);
    EXPECT_EQ(mesh.areaFromName("Kitchen"), 2);
    // A mask is 1 shifted by the area number, so area 2 gives 4.
    EXPECT_EQ(mesh.areaMask("Kitchen"), 4);
    EXPECT_EQ(mesh.areaFromName("Cellar"), -1);
    // An unknown name gives an empty mask, which selects no area, and not the -1 of
    // areaFromName(), whose set bits would select many.
    EXPECT_EQ(mesh.areaMask("Cellar"), 0);
}

TEST(NavMesh, PathGoesAroundTheCupboard) {
    const NavMeshPath path = restaurantMesh().calculatePath({-6.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -6.0f, 0.01f);
    EXPECT_NEAR(path.corners.back().x, 1.0f, 0.01f);
    for (const Vector3& corner : path.corners) {
        // Checks the corners only, not the stretches between them; the length check below catches
        // a path that cuts straight through.
        EXPECT_FALSE(insideCupboard(corner)) << corner.x << "," << corner.z;
    }
    // Round the corners (-3, 4) and (-1, 4) the way is 5 + 2 + 4.47 = 11.47 m.
    EXPECT_GT(pathLength(path.corners), 10.0f); // around a 8 m long cupboard, not 7 m straight through
}

TEST(NavMesh, AnIslandIsReachedOnlyPartially) {
    const NavMeshPath path = restaurantMesh().calculatePath({0.0f, 0.0f, -8.0f}, {13.0f, 2.0f, -8.0f});
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    // This goal is 30 m beyond the floor's edge, with no mesh near it to aim for, so the path is
    // Invalid. The platform above does carry mesh but cannot be reached, so its path is Partial.
    EXPECT_EQ(restaurantMesh().calculatePath({0, 0, 0}, {0, 0, 40}).status, NavPathStatus::Invalid);
}

struct SampleCase {
    const char* name;
    Vector3 from;
    float maxDistance;
    const char* area; // "" for all areas
    bool found;
    float expectedX;
};

class SamplePosition : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SamplePosition, FindsTheNearestPointWithinDistanceAndMask) {
    const SampleCase& c = GetParam();
    const NavMesh& mesh = restaurantMesh();
    const int mask = std::string(c.area).empty() ? kAllAreas : mesh.areaMask(c.area);
    const auto hit = mesh.samplePosition(c.from, c.maxDistance, mask);
    ASSERT_EQ(hit.has_value(), c.found);
    if (hit) {
        EXPECT_NEAR(hit->position.x, c.expectedX, 0.15f);
        EXPECT_NEAR(hit->distance, glm::length(hit->position - c.from), 1e-4f);
        EXPECT_LE(hit->distance, c.maxDistance);
    }
}

// The mesh ends a little inside the boxes: inside the cupboard the nearer west face is at x = -3
// and the sample lands near -3.2, and from x = 15 it lands near 9.8 although the floor ends at 10.
// The border between two areas has no such margin, so KitchenOnly expects 2.0. The two huge
// reaches are 2 to the power of 31, to check that such a distance does not upset the search.
INSTANTIATE_TEST_SUITE_P(
    Cases, SamplePosition,
    ::testing::Values(SampleCase{"OnTheFloor", {-6.0f, 0.5f, 0.0f}, 1.0f, "", true, -6.0f},
                      SampleCase{"InsideTheCupboard", {-2.3f, 0.0f, 0.0f}, 5.0f, "", true, -3.2f},
                      SampleCase{"OffTheMapTooFar", {0.0f, 0.0f, 15.0f}, 1.0f, "", false, 0.0f},
                      SampleCase{"OffTheMapInReach", {15.0f, 0.0f, 0.0f}, 10.0f, "", true, 9.8f},
                      SampleCase{"KitchenOnly", {-6.0f, 0.0f, 0.0f}, 2147483648.0f, "Kitchen", true, 2.0f},
                      SampleCase{"HugeReachAllAreas", {0.0f, 50.0f, 0.0f}, 2147483648.0f, "", true, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavMesh, SampledKitchenPointsCarryTheKitchenArea) {
    const NavMesh& mesh = restaurantMesh();
    auto hit = mesh.samplePosition({6.0f, 0.0f, 0.0f}, 1.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->area, mesh.areaFromName("Kitchen"));
}

TEST(NavMesh, RandomPointsStayNearOnTheMeshAndInTheMask) {
    const NavMesh& mesh = restaurantMesh();
    // The fixed seed gives the same random numbers in each run, so a failure can be repeated.
    std::mt19937 engine(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Captures by reference, so each call advances the one generator; a copy would not carry its
    // state back.
    auto random = [&] { return unit(engine); };
    for (int i = 0; i < 20; ++i) {
        auto point = mesh.randomPointNear({6.0f, 0.0f, 0.0f}, 3.0f, random, mesh.areaMask("Kitchen"));
        ASSERT_TRUE(point);
        // The kitchen starts at x = 2, and the radius of 3 around x = 6 reaches only to 3, so this
        // bound fails only for points well outside the request.
        EXPECT_GE(point->x, 1.9f);
        // Points may lie slightly beyond the radius of 3 m; the bound allows 0.6 m more.
        EXPECT_LE(glm::length(*point - Vector3(6.0f, 0.0f, 0.0f)), 3.6f);
        // Sampling again with a reach of only 5 cm shows that the point really lies on the mesh.
        EXPECT_TRUE(mesh.samplePosition(*point, 0.05f));
    }
}

} // namespace
} // namespace engine
