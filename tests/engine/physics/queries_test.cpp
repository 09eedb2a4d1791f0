/*
 * Checks raycasts, linecasts and sphere overlaps of a PhysicsWorld against a room of known
 * measures. The fixture builds the room and hangs a ball of radius 0.5 on layer 4, while the
 * room's solid boxes stay on layer 0. No test here steps the world, so the bodies keep the poses
 * they were created with and the expected heights follow from the builder's numbers.
 */
#include "engine/physics/test_world.h"

#include <array>
#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::buildRoom;

class Queries : public ::testing::Test {
protected:
    Queries() : room(buildRoom(world)) {
        ball = testing::addFloatingBall(world, {0.0f, 3.0f, -5.0f}, 0.5f);
        world.setLayer(ball.collider, 4);
    }
    // Must be declared before room, because members initialise in declaration order and buildRoom
    // fills this world.
    PhysicsWorld world;
    testing::Room room;
    testing::DynamicThing ball;
};

TEST_F(Queries, RaycastGivesTheNearestHitWithPointNormalAndDistance) {
    // The direction has length 2 on purpose: the expected distance is 5 - 1.5 = 3.5 in world
    // units, not 1.75 multiples of the direction.
    auto hit = world.raycast({-4.0f, 5.0f, 0.1f}, {0.0f, -2.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, room.shelf);
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    // A reach of 3 ends at y = 2, half a unit above the shelf's top.
    EXPECT_FALSE(world.raycast({-4.0f, 5.0f, 0.1f}, {0.0f, -1.0f, 0.0f}, 3.0f)) << "too short";
    EXPECT_FALSE(world.raycast({-4.0f, 5.0f, 0.1f}, {0.0f, 1.0f, 0.0f}));
}

struct MaskCase {
    const char* name;
    LayerMask mask;
    QueryTriggers triggers;
    Vector3 origin;
    enum { Ball, Trigger, Floor, Nothing } expected;
};

class RaycastFilters : public Queries, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastFilters, HonourLayerMaskAndTriggers) {
    const MaskCase& c = GetParam();
    auto hit = world.raycast(c.origin, {0.0f, -1.0f, 0.0f}, 100.0f, c.mask, c.triggers);
    // Indexed by MaskCase::expected, so the order here must match the enumerators. kNoId stands
    // for a miss on both sides of the comparison.
    const ColliderId expected[] = {ball.collider, room.trigger, room.floor, kNoId};
    EXPECT_EQ(hit ? hit->collider : kNoId, expected[c.expected]);
}

// The rays at z = -5 pass through the ball and those at z = 5 through the trigger, whose top is at
// y = 2.5. OnlyLayer4Misses looks for the ball's layer where the ball is not, so floor and trigger
// must both be filtered out.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastFilters,
    ::testing::Values(MaskCase{"BallOnLayer4", kAllLayers, QueryTriggers::Collide, {0, 6, -5}, MaskCase::Ball},
                      MaskCase{"MaskSkipsBall", ~(1u << 4), QueryTriggers::Collide, {0, 6, -5}, MaskCase::Floor},
                      MaskCase{"OnlyLayer4Misses", 1u << 4, QueryTriggers::Collide, {0, 6, 5}, MaskCase::Nothing},
                      MaskCase{"TriggerHit", kAllLayers, QueryTriggers::Collide, {0, 6, 5}, MaskCase::Trigger},
                      MaskCase{"TriggerIgnored", kAllLayers, QueryTriggers::Ignore, {0, 6, 5}, MaskCase::Floor}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, LinecastStopsAtItsEnd) {
    // This segment ends level with the box's top at y = 1.0, and merely touching it there must not
    // count as a hit.
    EXPECT_FALSE(world.linecast({4.0f, 3.0f, 0.0f}, {4.0f, 1.0f, 0.0f}));
    auto hit = world.linecast({4.0f, 3.0f, 0.0f}, {4.0f, 0.5f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, room.box.collider);
    EXPECT_NEAR(hit->point.y, 1.0f, 0.01f);
}

TEST_F(Queries, DisabledCollidersAreNeverFound) {
    world.setEnabled(ball.collider, false);
    auto hit = world.raycast({0.0f, 6.0f, -5.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, room.floor);
    EXPECT_TRUE(world.overlapSphere({0.0f, 3.0f, -5.0f}, 0.3f).empty());
}

TEST_F(Queries, SphereOverlapListsCollidersSortedById) {
    // Around the table's corner: table, floor and the box on it (and not the far trigger).
    auto found = world.overlapSphere({4.0f, 0.5f, 0.0f}, 0.7f);
    std::vector<ColliderId> expected{room.floor, room.table, room.box.collider};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    // ~1u clears the bit of layer 0, which holds the floor, the table and the box.
    EXPECT_EQ(world.overlapSphere({4.0f, 0.5f, 0.0f}, 0.7f, ~1u), std::vector<ColliderId>{});
    EXPECT_EQ(world.overlapSphere({0.0f, 1.5f, 5.0f}, 0.1f, kAllLayers, QueryTriggers::Ignore).size(), 0u);
    EXPECT_EQ(world.overlapSphere({0.0f, 1.5f, 5.0f}, 0.1f), std::vector<ColliderId>{room.trigger});
}

TEST_F(Queries, SphereOverlapIntoAFixedBufferKeepsTheLowestIds) {
    // Three colliders overlap this sphere but the buffer holds two, so the count is the number
    // written, not the number found.
    std::array<ColliderId, 2> buffer{};
    const std::size_t count = world.overlapSphere({4.0f, 0.5f, 0.0f}, 0.7f, std::span<ColliderId>(buffer));
    ASSERT_EQ(count, 2u);
    auto all = world.overlapSphere({4.0f, 0.5f, 0.0f}, 0.7f);
    EXPECT_EQ(buffer[0], all[0]);
    EXPECT_EQ(buffer[1], all[1]);
}

TEST_F(Queries, RaysHitTheFrontOfTriangleMeshesOnly) {
    ColliderDesc ramp;
    // With this winding, (b - a) x (c - a) gives (0, 4, -2) for both triangles, a normal of about
    // (0, 0.89, -0.45). The slope is 0.5 high in its middle, which the pose lifts to y = 1.0.
    ramp.shape = MeshShape{{{-1, 0, -1}, {1, 0, -1}, {1, 1, 1}, {-1, 1, 1}}, {0, 2, 1, 0, 3, 2}};
    ramp.pose.position = {-6.0f, 0.5f, 6.0f};
    ColliderId id = world.createCollider(ramp);
    auto down = world.raycast({-6.0f, 4.0f, 6.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider, id);
    EXPECT_NEAR(down->point.y, 1.0f, 1e-3f);
    EXPECT_GT(down->normal.y, 0.8f);
    EXPECT_LT(down->normal.z, -0.3f);
    // Starts 0.3 below the slope and meets its back; hitting something else would be acceptable.
    auto up = world.raycast({-6.0f, 0.7f, 6.0f}, {0.0f, 1.0f, 0.0f});
    EXPECT_TRUE(!up || up->collider != id);
}

} // namespace
} // namespace engine
