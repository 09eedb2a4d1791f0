/*
 * Checks the arithmetic of local and world poses, what reparenting does to them, and the limits on
 * parents and layers. Each test builds its own engine, and the poses need no frame: a world pose
 * is right as soon as a local one or the parent has changed. Positions and rotations are compared
 * with a tolerance of 1e-4, since they pass through float products of several transforms.
 */
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/support/recorder.h"

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

using enginetest::Journal;
using enginetest::Recorder;
using ::testing::ElementsAre;

void expectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

void expectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    // A quaternion and its negative stand for the same rotation, so a dot product of -1 counts as
    // equal too.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-4f);
}

Quaternion yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kUp);
}

TEST(Transform, WorldPoseComposesThroughParents) {
    Engine engine;
    GameObject& parent = engine.createObject("parent");
    parent.transform().setLocalPosition({1, 2, 3});
    parent.transform().setLocalRotation(yaw(90));
    parent.transform().setLocalScale(Vector3(2.0f));
    GameObject& child = engine.createObject("child", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    child.transform().setLocalRotation(yaw(90));

    // A quarter turn about y takes +x to -z; the parent's scale doubles the offset.
    expectNear(child.transform().position(), {1, 2, 1});
    // Turns about the same axis add up: 90 + 90 = 180. That also takes forward from +z to -z
    // below.
    expectSameRotation(child.transform().rotation(), yaw(180));
    expectNear(child.transform().lossyScale(), Vector3(2.0f));
    expectNear(child.transform().forward(), {0, 0, -1});
    // The way back undoes translation, turn and scale: {1, 2, 1} gives the child's local {1, 0, 0}
    // again.
    expectNear(parent.transform().inverseTransformPoint(child.transform().position()), {1, 0, 0});

    // These setters take world values, so the child's local pose must make up for the turned and
    // scaled parent.
    child.transform().setPosition({0, 0, 0});
    expectNear(child.transform().position(), {0, 0, 0});
    child.transform().setRotation(yaw(-30));
    expectSameRotation(child.transform().rotation(), yaw(-30));
}

TEST(Transform, ReparentingKeepsOrResetsTheWorldPose) {
    struct Case {
        bool worldPositionStays;
        bool toRoot;
    };
    // All four combinations, each with a fresh engine because the reparenting changes the tree.
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        Engine engine;
        GameObject& from = engine.createObject("from");
        from.transform().setLocalPosition({5, 0, 0});
        from.transform().setLocalRotation(yaw(45));
        GameObject& to = engine.createObject("to");
        to.transform().setLocalPosition({0, 3, -2});
        to.transform().setLocalRotation(yaw(-90));
        to.transform().setLocalScale({2, 4, 1});
        GameObject& object = engine.createObject("object", &from);
        object.transform().setLocalPosition({1, 1, 1});
        object.transform().setLocalRotation(yaw(10));

        // Read before the move, while the object still hangs under "from"; its world yaw is 45 +
        // 10 = 55 degrees.
        const Vector3 worldPosition = object.transform().position();
        const Quaternion worldRotation = object.transform().rotation();
        const Vector3 localPosition = object.transform().localPosition();
        GameObject* target = c.toRoot ? nullptr : &to;
        object.setParent(target, c.worldPositionStays);

        SCOPED_TRACE(testing::Message() << "stays " << c.worldPositionStays << " root " << c.toRoot);
        EXPECT_EQ(object.parent(), target);
        if (c.worldPositionStays) {
            expectNear(object.transform().position(), worldPosition);
            expectSameRotation(object.transform().rotation(), worldRotation);
            // The new parent's scale of {2, 4, 1} must not show in the world scale, so the local
            // scale has to cancel it.
            expectNear(object.transform().lossyScale(), Vector3(1.0f));
        } else {
            // Here the local numbers stay, and the world pose follows from the new parent.
            expectNear(object.transform().localPosition(), localPosition);
            expectSameRotation(object.transform().localRotation(), yaw(10));
        }
        EXPECT_EQ(from.childCount(), 0u);
    }
}

TEST(Transform, ReparentingUnderOwnChildIsRefused) {
    Engine engine;
    GameObject& a = engine.createObject("a");
    GameObject& b = engine.createObject("b", &a);
    // Either call would close a loop of parents. The refusal has to leave the links as they were.
    EXPECT_THROW(a.setParent(&b), std::invalid_argument);
    EXPECT_THROW(a.setParent(&a), std::invalid_argument);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(a.parent(), nullptr);
}

TEST(Transform, ReparentingUnderAnInactiveParentDisables) {
    // Declared before the engine and so destroyed after it: the recorder is handed this journal
    // and is still attached when the test ends.
    Journal journal;
    Engine engine;
    GameObject& hidden = engine.createObject("hidden");
    hidden.setActive(false);
    GameObject& object = engine.createObject("object");
    object.addComponent<Recorder>(journal, "o");
    journal.take();
    object.setParent(&hidden);
    object.setParent(nullptr);
    // Each move takes effect at once, without a step, and awake is not repeated.
    EXPECT_THAT(journal.take(), ElementsAre("o:onDisable", "o:onEnable"));
}

TEST(GameObject, LayerMustBeInRange) {
    Engine engine;
    GameObject& object = engine.createObject("o");
    // Layers run from 0 to 31. A refused value throws and leaves the previous layer in place.
    object.setLayer(31);
    EXPECT_EQ(object.layer(), 31);
    EXPECT_THROW(object.setLayer(32), std::out_of_range);
    EXPECT_THROW(object.setLayer(-1), std::out_of_range);
    EXPECT_EQ(object.layer(), 31);
    EXPECT_EQ(object.tag(), "Untagged");
}

} // namespace
} // namespace engine
