/*
 * Checks which rats a character's sight picks out, with the real component running in an engine
 * among colliders. The geometry tests place rats and walls, run two frames, call
 * FindVisibleTargets directly and read the lists it leaves on the component. The timing tests let
 * engine time pass and count what the periodic scan tells the controller. HorizontalAngle is
 * tested by itself, with no engine.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/npc/field_of_view.h"
#include "game/npc/use_fov.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace game {
namespace {

// A controller that keeps what its sight tells it.
class SeeingController : public engine::Component, public IUseFOV {
public:
    engine::GameObject* target() const override { return target_.get(); }
    void target(engine::GameObject* value) override { target_ = value; }
    // Counts each report, unlike the plain setter above, even when the target is the same as
    // before, so `told` follows the number of scans that saw something.
    void SetTarget(engine::GameObject* value) override {
        target_ = value;
        ++told;
    }
    int told = 0;

private:
    engine::Weak<engine::GameObject> target_;
};

// A character at the origin whose eyes, 1.5 m up, look along +z; rats and walls are placed around it.
class FieldOfViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& character = engine.createObject("Chef");
        character.setLayer(engine::requireLayer("NPC"));
        controller = &character.addComponent<SeeingController>();
        engine::GameObject& eyes = engine.createObject("Eyes", &character);
        eyes.transform().setLocalPosition({0.0f, 1.5f, 0.0f});
        sight = &character.addComponent<FieldOfView>();
        sight->Eyes = &eyes;
        // Rats are on Player and walls on Ground; the character's own NPC layer is in neither
        // mask, so it is neither a target nor an obstacle to itself.
        sight->TargetMask = engine::layerMask({"Player"});
        sight->ObstacleMask = engine::layerMask({"Ground"});
    }

    engine::GameObject& rat(engine::Vector3 at, const char* name = "Rat") {
        engine::GameObject& object = engine.createObject(name);
        object.setLayer(engine::requireLayer("Player"));
        object.transform().setPosition(at);
        object.addComponent<engine::SphereCollider>().setRadius(0.2f);
        return object;
    }
    engine::GameObject& wall(engine::Vector3 at) {
        engine::GameObject& object = engine.createObject("Wall");
        object.setLayer(engine::requireLayer("Ground"));
        object.transform().setPosition(at);
        object.addComponent<engine::BoxCollider>().setSize({2.0f, 4.0f, 0.2f});
        return object;
    }
    // A point at the eyes' height, `degrees` off the forward direction toward +x, `distance` away.
    static engine::Vector3 aside(float degrees, float distance) {
        // Zero degrees is +z, hence sine for x and cosine for z: 60 degrees at 5 m gives about
        // (4.33, 1.5, 2.5), and -60 mirrors x.
        const float r = degrees * 3.14159265f / 180.0f;
        return {std::sin(r) * distance, 1.5f, std::cos(r) * distance};
    }

    // Declared before the engine, so it is built first and destroyed last and can catch what the
    // engine logs during its whole life.
    engine::LogCapture log;
    engine::Engine engine;
    SeeingController* controller = nullptr;
    FieldOfView* sight = nullptr;
};

struct AngleCase {
    float degrees;
    bool seen;
};

class FieldOfViewAngles : public FieldOfViewTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(FieldOfViewAngles, TheFullAngleOffTheEyesIsComparedInclusively) {
    engine::GameObject& target = rat(aside(GetParam().degrees, 5.0f));
    engine.runFrames(2);
    EXPECT_EQ(sight->FindVisibleTargets() == &target, GetParam().seen) << GetParam().degrees << " degrees";
}

// The cases close in on the 90-degree limit but leave it out, since rounding in aside() could put
// such a rat a hair behind the eyes; the exact right angle is tested below with plain coordinates.
INSTANTIATE_TEST_SUITE_P(Sight, FieldOfViewAngles,
                         ::testing::Values(AngleCase{0.0f, true}, AngleCase{60.0f, true}, AngleCase{-60.0f, true},
                                           AngleCase{89.9f, true}, AngleCase{91.0f, false}, AngleCase{180.0f, false}));

TEST(FieldOfViewGeometry, NoHorizontalOffsetCountsAsInFrontAndRightAnglesAreNinety) {
    // With y dropped, one of the two vectors has zero length here and no angle exists; the answer
    // must be 0 rather than NaN, which would fail a comparison with the limit.
    EXPECT_EQ(HorizontalAngle({0.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), 0.0f);
    EXPECT_EQ(HorizontalAngle({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}), 0.0f);
    EXPECT_FLOAT_EQ(HorizontalAngle({1.0f, -4.0f, 0.0f}, {0.0f, 0.0f, 2.0f}), 90.0f);
    EXPECT_FLOAT_EQ(HorizontalAngle({0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}), 180.0f);
}

TEST_F(FieldOfViewTest, ATargetRightAboveTheEyesOrSquarelyToTheSideIsSeen) {
    engine::GameObject& above = rat({0.0f, 4.0f, 0.0f});
    engine.runFrames(2);
    EXPECT_EQ(sight->FindVisibleTargets(), &above);
    above.transform().setPosition({5.0f, 1.5f, 0.0f}); // exactly 90 degrees off
    engine.runFrames(2);
    EXPECT_EQ(sight->FindVisibleTargets(), &above);
}

TEST_F(FieldOfViewTest, AWallHidesTheRatThatIsStillWithinTheRadius) {
    engine::GameObject& hidden = rat({0.0f, 1.5f, 6.0f});
    engine::GameObject& open = rat({-3.0f, 1.5f, 6.0f}, "Beside");
    wall({0.0f, 1.5f, 3.0f});
    // The line from the eyes to Beside passes the wall's depth, z = 3, at x = -1.5, clear of the
    // wall's edge at x = -1. That rat is about 26.6 degrees off, so narrowing the angle to 10 is
    // what rules it out.
    sight->ViewAngle = 10.0f; // the one beside the wall is off to the side
    engine.runFrames(2);
    EXPECT_EQ(sight->FindVisibleTargets(), nullptr);
    EXPECT_TRUE(sight->visibleTargets.empty());
    EXPECT_EQ(sight->targetsInViewRadius.size(), 2u);
    EXPECT_FALSE(sight->CheckVisibleOutsidePov(&hidden));
    EXPECT_TRUE(sight->CheckVisibleOutsidePov(&open)) << "the line test ignores the angle";
    EXPECT_FALSE(sight->CheckVisibleOutsidePov(nullptr));
    EXPECT_EQ(sight->GetNearestTargetOutsidePov(), nullptr) << "the first within the radius is behind the wall";
    // Two frames are too short for the first timed scan, and the direct calls above do not report
    // to the controller.
    EXPECT_EQ(controller->told, 0);
}

TEST_F(FieldOfViewTest, ARatOutOfTheRadiusIsNotEvenListed) {
    rat({0.0f, 1.5f, 10.5f});
    engine.runFrames(2);
    EXPECT_EQ(sight->FindVisibleTargets(), nullptr);
    EXPECT_TRUE(sight->targetsInViewRadius.empty());
    sight->ViewRadius = 11.0f;
    EXPECT_NE(sight->FindVisibleTargets(), nullptr);
}

TEST_F(FieldOfViewTest, TheNearestIsChosenAndATieKeepsTheEarlierOfTheQuery) {
    rat(aside(10.0f, 6.0f), "Far");
    engine::GameObject& first = rat(aside(-30.0f, 4.0f), "First");
    engine::GameObject& second = rat(aside(30.0f, 4.0f), "Second");
    engine.runFrames(2);
    EXPECT_EQ(sight->FindVisibleTargets(), &first);
    EXPECT_EQ(sight->visibleTargets.size(), 3u);
    // Measured from the eyes: from the character's origin, 1.5 m lower, it would be about 4.27.
    EXPECT_NEAR(sight->minDistance, 4.0f, 1e-4f);
    first.transform().setPosition(aside(-30.0f, 7.0f));
    engine.runFrames(2);
    EXPECT_EQ(sight->FindVisibleTargets(), &second);
}

TEST_F(FieldOfViewTest, ScansTenTimesASecondOfGameTimeAndLosingSightLeavesTheControllersTarget) {
    engine::GameObject& target = rat({0.0f, 1.5f, 4.0f});
    engine.runSeconds(0.05);
    EXPECT_EQ(controller->told, 0) << "the first scan comes 0.1 s after the sight is enabled";
    engine.runSeconds(1.0);
    // Scans that find the same rat report it again, so 1.05 s gives about ten calls; the margin of
    // one absorbs the rounding of scan times to frames.
    EXPECT_NEAR(controller->told, 10, 1);
    EXPECT_EQ(controller->target(), &target);
    EXPECT_EQ(sight->nearestTarget.get(), &target);

    target.transform().setPosition({0.0f, 1.5f, -4.0f}); // behind the eyes
    engine.runSeconds(0.2);
    EXPECT_EQ(sight->nearestTarget.get(), nullptr);
    EXPECT_EQ(controller->target(), &target) << "losing sight is not reported";

    const int told = controller->told;
    // Back in view before time stops, so a scan would raise the count if one ran.
    target.transform().setPosition({0.0f, 1.5f, 4.0f});
    engine.setTimeScale(0.0f);
    engine.runSeconds(1.0);
    EXPECT_EQ(controller->told, told) << "no scans while time stands still";
    EXPECT_TRUE(log.contains("Start Find"));
}

TEST_F(FieldOfViewTest, DisablingStopsTheScansAndEnablingStartsThemAgain) {
    rat({0.0f, 1.5f, 4.0f});
    sight->setEnabled(false);
    engine.runSeconds(0.5);
    EXPECT_EQ(controller->told, 0);
    sight->setEnabled(true);
    engine.runSeconds(0.5);
    EXPECT_GT(controller->told, 0);
    // Unlike the disabling above, this stops the scans with the component still enabled, and it
    // leaves the visible list empty.
    sight->StopFind();
    const int told = controller->told;
    engine.runSeconds(0.5);
    EXPECT_EQ(controller->told, told);
    EXPECT_TRUE(sight->visibleTargets.empty());
    EXPECT_TRUE(log.contains("Stop Find"));
}

} // namespace
} // namespace game
