/*
 * Checks that a parent constraint carries an object along with weighted sources, each with its own
 * position and rotation offset. The fixture sets paw as source 0 with an offset of half a unit
 * forward and a quarter turn, while the constraint starts inactive. The tests then move the
 * sources and compare the object's world pose after a frame step or a direct apply().
 */
#include "engine/animation/constraints.h"
#include "engine/core/engine.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

Quaternion yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kUp);
}

void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, 1e-4f) << actual.x << "," << actual.y << "," << actual.z;
}

class ParentConstraints : public ::testing::Test {
protected:
    ParentConstraints() {
        paw.transform().setPosition({1.0f, 1.0f, 0.0f});
        constraint.addSource({paw, 1.0f, {0.0f, 0.0f, 0.5f}, yaw(90.0f)});
    }

    Engine engine;
    GameObject& paw = engine.createObject("paw");
    GameObject& cheese = engine.createObject("cheese");
    ParentConstraint& constraint = cheese.addComponent<ParentConstraint>();
};

TEST_F(ParentConstraints, FollowsTheSourceWithItsOffsetsEachFrame) {
    engine.step();
    expectNear(cheese.transform().position(), {0.0f, 0.0f, 0.0f}); // inactive: untouched
    constraint.constraintActive = true;
    engine.step();
    expectNear(cheese.transform().position(), {1.0f, 1.0f, 0.5f});

    // The paw turns a quarter to the right and moves: the offset turns with it.
    paw.transform().setPositionAndRotation({2.0f, 0.0f, 2.0f}, yaw(90.0f));
    engine.step();
    // The quarter turn takes the offset (0, 0, 0.5) to (0.5, 0, 0), and adding the paw's (2, 0, 2)
    // gives (2.5, 0, 2).
    expectNear(cheese.transform().position(), {2.5f, 0.0f, 2.0f});
    expectNear(cheese.transform().rotation() * kForward, yaw(180.0f) * kForward);
}

TEST_F(ParentConstraints, WeightBlendsFromTheCurrentPoseAndGoneSourcesAreSkipped) {
    constraint.constraintActive = true;
    constraint.weight = 0.5f;
    constraint.apply();
    expectNear(cheese.transform().position(), {0.5f, 0.5f, 0.25f});

    GameObject& other = engine.createObject("other");
    other.transform().setPosition({-1.0f, 1.0f, 0.5f});
    constraint.weight = 1.0f;
    constraint.setSource(0, {paw, 1.0f, {0.0f, 0.0f, 0.5f}, identityRotation()});
    constraint.addSource({other, 3.0f});
    constraint.apply();
    expectNear(cheese.transform().position(), {-0.5f, 1.0f, 0.5f}); // (1 x (1,1,0.5) + 3 x (-1,1,0.5)) / 4

    engine.destroy(other);
    // The first frame still blends both sources; the second is needed to see the pose with paw
    // alone, where the total weight is 1 and not 4.
    engine.runFrames(2); // gone at the end of the first frame

    expectNear(cheese.transform().position(), {1.0f, 1.0f, 0.5f});
    // A gone source keeps its slot, so index 1 is still valid and 2 is the first one out of range.
    EXPECT_THROW(constraint.getSource(2), std::out_of_range);
    constraint.removeSource(1);
    EXPECT_EQ(constraint.sourceCount(), 1);
}

TEST_F(ParentConstraints, OffsetsFromTheCurrentPoseKeepTheObjectWhereItIsThenCarryIt) {
    cheese.transform().setPositionAndRotation({3.0f, 0.0f, 1.0f}, yaw(30.0f));
    paw.transform().setRotation(yaw(-45.0f));
    // Taken while the paw is yawed by -45 degrees, so the offsets must undo that turn for the pose
    // to come out unchanged.
    constraint.setOffsetsFromCurrentPose(0);
    constraint.constraintActive = true;
    constraint.apply();
    expectNear(cheese.transform().position(), {3.0f, 0.0f, 1.0f});
    expectNear(cheese.transform().rotation() * kForward, yaw(30.0f) * kForward);
    paw.transform().setPosition(paw.transform().position() + Vector3(0.0f, 2.0f, 0.0f));
    constraint.apply();
    expectNear(cheese.transform().position(), {3.0f, 2.0f, 1.0f});
}

} // namespace
} // namespace engine
