/*
 * Walks the rat over the test floor and checks how pull, camera and control decide its speed and
 * heading, then tests the movement arithmetic without that floor. The walking tests send input
 * through the on-screen stick, a scripted gamepad or the keyboard, run the engine and compare
 * positions. Expected distances come from a walking speed of 2 m/s at full pull.
 */
#include "engine/animation/animator.h"
#include "game/player/player_animation_controller.h"
#include "player_fixture.h"

#include <cmath>

namespace game {
namespace {

using testing::PlayerOnFloor;

// Leaves out height, so small vertical shifts on the floor don't count as walking.
float horizontalDistance(engine::Vector3 a, engine::Vector3 b) {
    return glm::length(engine::Vector2{b.x - a.x, b.z - a.z});
}

// Supplies a timed walk whose press, drag and release are all scheduled before the engine runs.
class Walking : public PlayerOnFloor {
protected:
    // Walks for `seconds` with the stick pulled `pull` pixels straight up the screen; returns the distance.
    float walk(float pull, double seconds) {
        const engine::Vector3 from = position();
        // The drag comes 0.2 s after the press, so the release is pushed back by as much to leave
        // the full `seconds` of walking. The run lasts 0.05 s longer to take in the release.
        pullStick(0.0, 0.2 + seconds, {0.0f, -1.0f}, pull);
        engine.runSeconds(0.25 + seconds);
        return horizontalDistance(from, position());
    }
};

TEST_F(Walking, HalfAPullCoversHalfTheDistance) {
    const float full = walk(120.0f, 2.0);
    // Lets the rat come to rest, so the second walk doesn't start with speed left from the first.
    engine.runSeconds(0.5);
    const float half = walk(60.0f, 2.0);
    // 2 m/s at a full pull; the stick arms 0.1 s after the press.
    EXPECT_NEAR(full, 2.0f * 2.0f, 0.35f);
    // The ratio may be held tighter than the distance, since starting and stopping affect both
    // walks alike.
    EXPECT_NEAR(half / full, 0.5f, 0.04f);
}

TEST_F(Walking, ThePullDrivesTheSpeedBlendAndReleaseStopsTheRat) {
    engine::Animator& animator = *control().AnimationController->animator.get();
    pullStick(0.0, 1.0, {0.0f, -1.0f}, 60.0f);
    // Samples between the drag at 0.2 s and the release at 1.0 s; the next run ends at 1.2 s,
    // after the release.
    engine.runSeconds(0.6);
    EXPECT_EQ(state(), "MoveState");
    EXPECT_NEAR(SuperJoystick::PullMagnitude, 0.5f, 1e-4f);
    EXPECT_NEAR(animator.getFloat("MoveSpeed"), 0.5f, 1e-4f);
    engine.runSeconds(0.6);
    EXPECT_EQ(SuperJoystick::PullMagnitude, 0.0f);
    EXPECT_FALSE(movement().isMovementPressed);
    EXPECT_EQ(state(), "IdleState");
    const engine::Vector3 v = control().velocity();
    EXPECT_NEAR(std::hypot(v.x, v.z), 0.0f, 0.05f);
}

TEST_F(Walking, MovesRelativeToTheCameraAndTurnsToItsHeading) {
    // The live camera turned a quarter to the right: "up" on the stick walks along +x.
    cameras().DefaultCamera->horizontalAxis.value = 90.0f;
    engine.runFrames(2);
    const engine::Vector3 from = position();
    pullStick(0.0, 1.7, {0.0f, -1.0f}, 120.0f);
    engine.runSeconds(1.8);
    const engine::Vector3 moved = position() - from;
    // The drag lasts from 0.2 s to 1.7 s, so about 1.5 s at 2 m/s gives 3 m, well over the limit.
    EXPECT_GT(moved.x, 2.0f);
    EXPECT_NEAR(moved.z, 0.0f, 0.2f);
    EXPECT_NEAR(MovementMath::YawDegrees(world.rat->transform().rotation()), 90.0f, 2.0f);
}

TEST_F(Walking, TheKeyboardIsAStickPulledAllTheWay) {
    const engine::Vector3 from = position();
    script.press(at(0.0), "<Keyboard>/w").release(at(1.0), "<Keyboard>/w");
    engine.runSeconds(1.2);
    // One second at full speed is 2 m; there is no arming delay with a key.
    EXPECT_NEAR(horizontalDistance(from, position()), 2.0f, 0.3f);
    EXPECT_EQ(state(), "IdleState");
}

TEST_F(Walking, AStickHeldWhileControlReturnsLeavesTheRatStanding) {
    control().DisableControl();
    script.set(at(0.0), "<Gamepad>/leftStick", engine::Vector2{0.0f, 1.0f});
    SuperJoystick::PullMagnitude = 1.0f;
    engine.runSeconds(0.2);
    control().EnableControl();
    const engine::Vector3 from = position();
    engine.runSeconds(0.5);
    // The stick was already held when control came back, and an unchanged value brings no new move
    // event, so the rat stands until the value changes.
    EXPECT_LT(horizontalDistance(from, position()), 0.01f);
    script.set(at(0.0), "<Gamepad>/leftStick", engine::Vector2{0.3f, 0.9f}); // a change reaches the rat
    engine.runSeconds(0.5);
    EXPECT_GT(horizontalDistance(from, position()), 0.5f);
}

TEST(MovementMathTest, TheStickTurnsWithTheYaw) {
    struct Case {
        engine::Vector2 stick;
        float yaw;
        engine::Vector3 expected;
    };
    const Case cases[] = {
        {{0, 1}, 0, {0, 0, 1}},   {{1, 0}, 0, {1, 0, 0}},    {{0, 1}, 90, {1, 0, 0}},
        {{1, 0}, 90, {0, 0, -1}}, {{0, 1}, 180, {0, 0, -1}}, {{0, 0.5f}, -90, {-0.5f, 0, 0}},
    };
    // A positive yaw turns forward towards +x: (0, 1) at 90 becomes (1, 0, 0). The half-length
    // stick in the last case shows that turning keeps the length.
    for (const Case& c : cases) {
        const engine::Vector3 got = MovementMath::TurnStick(c.stick, c.yaw);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.yaw;
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f) << c.yaw;
    }
}

TEST(MovementMathTest, TheCapIsPerAxis) {
    engine::Engine engine;
    auto& rat = engine.createObject("rat");
    auto& body = rat.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    rat.addComponent<engine::SphereCollider>();
    auto& control = rat.addComponent<PlayerControl>();
    auto& movement = rat.addComponent<PlayerMovementController>();
    control.MovementController = &movement;
    control.Rigid = &body;
    movement.player = &control;
    movement.isMobilePlatform = false;
    movement.SetMovement(10.0f, 7.0f);
    engine.runFrames(1);
    // The diagonal has 0.707 on each axis, and times 10 that is 7.07, cut to 7 on each. The
    // combined speed is then about 9.9; a cap on the length would have given 4.95 per axis.
    movement.HandleMoveInput(glm::normalize(engine::Vector2{1.0f, 1.0f}));
    movement.TickUpdate();
    EXPECT_NEAR(body.velocity().x, 7.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 7.0f, 1e-4f);
}

} // namespace
} // namespace game
