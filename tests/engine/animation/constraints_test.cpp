/*
 * Checks a look-at constraint by stepping a small engine and reading which way the constrained
 * object faces. The fixture puts the source at x = 10 and leaves the object at the origin, so an
 * untouched object faces +z and a fully turned one faces +x. Results come either from a frame step
 * or from a direct apply().
 */
#include "engine/animation/constraints.h"
#include "engine/core/engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class LookAt : public ::testing::Test {
protected:
    LookAt() {
        rat.transform().setPosition({10, 0, 0});
        constraint.addSource({rat, 1.0f});
    }
    Vector3 facing() const { return icon.transform().rotation() * kForward; }

    Engine engine;
    GameObject& rat = engine.createObject("rat");
    GameObject& icon = engine.createObject("icon");
    LookAtConstraint& constraint = icon.addComponent<LookAtConstraint>();
};

TEST_F(LookAt, ActiveConstraintTurnsTheObjectTowardItsSourceEachFrame) {
    engine.step();
    EXPECT_NEAR(facing().z, 1.0f, 1e-5f) << "inactive: untouched";
    constraint.constraintActive = true;
    engine.step();
    EXPECT_NEAR(facing().x, 1.0f, 1e-5f);
    rat.transform().setPosition({0, 0, -10});
    engine.step();
    EXPECT_NEAR(facing().z, -1.0f, 1e-5f);
}

TEST_F(LookAt, WeightsBlendTheTurnAndAGoneSourceIsSkipped) {
    constraint.constraintActive = true;
    constraint.weight = 0.5f;
    constraint.apply();
    // Half weight makes half of the 90 degree turn from +z to +x, which is 45.
    EXPECT_NEAR(glm::degrees(std::atan2(facing().x, facing().z)), 45.0f, 1e-3f);

    GameObject& chef = engine.createObject("chef");
    chef.transform().setPosition({0, 0, -10});
    constraint.setSource(0, {chef, 1.0f});
    constraint.weight = 1.0f;
    engine.destroyImmediate(chef);
    engine.step();
    // Had the destroyed source still counted, full weight would have turned the object to 180
    // degrees.
    EXPECT_NEAR(glm::degrees(std::atan2(facing().x, facing().z)), 45.0f, 1e-3f) << "no live source: unchanged";
    constraint.removeSource(0);
    EXPECT_THROW(constraint.removeSource(0), std::out_of_range);
}

} // namespace
} // namespace engine
