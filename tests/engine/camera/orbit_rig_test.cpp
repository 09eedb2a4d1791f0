/*
 * Checks the camera rig's math without an engine. Tables feed headings, heights and inputs to
 * orbitPose and CameraAxis::update, lookRotation gets a few single directions, and the results are
 * compared with values worked out by hand.
 */
#include "engine/camera/orbit_rig.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void expectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(OrbitRigMath, PoseOrbitsTheTargetAndLooksAtIt) {
    OrbitRig rig;
    rig.bottom = {0.0f, 2.0f};
    rig.middle = {2.0f, 4.0f};
    rig.top = {6.0f, 1.0f};
    struct Case {
        float heading;
        float vertical;
        Vector3 position;
    };
    const Vector3 target{10.0f, 0.0f, 5.0f};
    // An orbit is height then radius, and vertical 0, 0.5 and 1 pick bottom, middle and top, with
    // straight blending between them. For 0.25 the height is 1 and the radius 3, so heading 0
    // gives z 5 - 3 = 2.
    const Case cases[] = {
        {0.0f, 0.5f, {10.0f, 2.0f, 1.0f}},   {90.0f, 0.5f, {6.0f, 2.0f, 5.0f}},  {180.0f, 0.0f, {10.0f, 0.0f, 7.0f}},
        {-90.0f, 1.0f, {11.0f, 6.0f, 5.0f}}, {0.0f, 0.25f, {10.0f, 1.0f, 2.0f}}, {0.0f, 0.75f, {10.0f, 4.0f, 2.5f}},
    };
    for (const auto& c : cases) {
        const CameraPose p = orbitPose(rig, target, target, c.heading, c.vertical);
        expectNear(p.position, c.position, "position");
        const Vector3 forward = p.rotation * kForward;
        expectNear(forward, glm::normalize(target - p.position), "looks at the target");
        EXPECT_NEAR((p.rotation * kRight).y, 0.0f, 1e-5f) << "no roll";
    }
}

TEST(OrbitRigMath, LookRotationMapsForwardAndHandlesStraightDown) {
    expectNear(lookRotation({1, 0, 0}) * kForward, {1, 0, 0}, "x");
    expectNear(lookRotation({0, 0, 1}) * kUp, {0, 1, 0}, "identity");
    // Straight down is parallel to the up vector, so up cannot fix the turn about the view line;
    // only the forward direction is checked here.
    expectNear(lookRotation({0, -1, 0}) * kForward, {0, -1, 0}, "down");
    expectNear(lookRotation({0, 0, 0}) * kForward, {0, 0, 1}, "zero keeps identity");
}

TEST(OrbitRigMath, AxesMoveByInputTimesSpeedAndStayInRange) {
    struct Case {
        CameraAxis axis;
        float input;
        double seconds;
        float expected;
    };
    auto h = [](float v, float speed) {
        CameraAxis a = CameraAxis::horizontal();
        a.value = v;
        a.maxSpeed = speed;
        return a;
    };
    auto v = [](float value, float speed) {
        CameraAxis a = CameraAxis::vertical();
        a.value = value;
        a.maxSpeed = speed;
        return a;
    };
    // The change is input * speed * seconds. Horizontal values wrap at 180: 170 + 45 = 215 becomes
    // -145. Vertical ones stop at 0 and 1: 0.5 + 2 gives 1.
    const Case cases[] = {
        {h(0, 90), 1.0f, 1.0, 90.0f},   {h(170, 90), 0.5f, 1.0, -145.0f}, {h(-170, 90), -1.0f, 0.5, 145.0f},
        {v(0.5f, 2), 1.0f, 1.0, 1.0f},  {v(0.5f, 2), -0.1f, 1.0, 0.3f},   {v(0.2f, 2), -1.0f, 1.0, 0.0f},
        {h(10, 300), 0.0f, 5.0, 10.0f},
    };
    for (const auto& c : cases) {
        CameraAxis a = c.axis;
        a.inputValue = c.input;
        a.update(c.seconds);
        EXPECT_NEAR(a.value, c.expected, 1e-4f) << c.axis.value << " input " << c.input;
    }
}

} // namespace
} // namespace engine
