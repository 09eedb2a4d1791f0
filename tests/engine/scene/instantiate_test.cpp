/*
 * Copies one prefab tree with engine.instantiate and checks what the copy takes over, where it
 * lands and which callbacks run on it. The prefab is an active object with one child, each
 * carrying a Recorder that writes "label:callback" lines to the journal from the base fixture.
 * journal.take() hands over the lines so far and empties the journal, so a test calls it just
 * before the part it wants to see alone.
 */
#include "engine/scene/game_object.h"
#include "engine/support/recording_engine_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

using enginetest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Instantiate : public enginetest::FixedStepEngineTest {
protected:
    Instantiate() {
        prefab.setTag("Food");
        prefab.setLayer(7);
        prefab.transform().setLocalPosition({9, 9, 9});
        prefab.addComponent<Recorder>(journal, "cheese").value = 42;
        GameObject& crumb = engine.createObject("crumb", &prefab);
        crumb.transform().setLocalPosition({0, 1, 0});
        crumb.addComponent<Recorder>(journal, "crumb");
        // Adding recorders to active objects has already run awake and onEnable. Those lines are
        // dropped here, so that a test sees the callbacks of the copy and not of the prefab.
        journal.take();
    }
    GameObject& prefab = engine.createObject("cheese");
};

TEST_F(Instantiate, CopiesTheTreeAndRunsAwakeOnTheCopy) {
    GameObject& table = engine.createObject("table");
    table.transform().setLocalPosition({10, 0, 0});
    GameObject& copy = engine.instantiate(prefab, {1, 2, 3}, glm::angleAxis(glm::radians(90.0f), kUp), &table);

    EXPECT_THAT(journal.take(), ElementsAre("cheese:awake", "cheese:onEnable", "crumb:awake", "crumb:onEnable"));
    EXPECT_EQ(copy.parent(), &table);
    EXPECT_EQ(copy.name(), "cheese");
    EXPECT_EQ(copy.tag(), "Food");
    EXPECT_EQ(copy.layer(), 7);
    const Vector3 position = copy.transform().position();
    // The given pose is in world space: the table stands at x = 10, so a pose taken as local would
    // end at x = 11.
    EXPECT_NEAR(position.x, 1, 1e-4f);
    EXPECT_NEAR(position.y, 2, 1e-4f);
    EXPECT_NEAR(position.z, 3, 1e-4f);
    ASSERT_EQ(copy.childCount(), 1u);
    EXPECT_EQ(copy.child(0).name(), "crumb");
    // The crumb sits 1 above its parent and a turn about the up axis leaves that offset alone: 2 +
    // 1 = 3.
    EXPECT_NEAR(copy.child(0).transform().position().y, 3, 1e-4f);

    Recorder* copied = copy.getComponent<Recorder>();
    Recorder* original = prefab.getComponent<Recorder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, original);
    EXPECT_EQ(copied->value, 42);
    copied->value = 1;
    EXPECT_EQ(original->value, 42);
    EXPECT_EQ(&copied->gameObject(), &copy);

    // The first step removes the original and runs the copy's start. Its lines are dropped, so the
    // list below is one plain frame of the copy.
    engine.destroy(prefab);
    engine.step();
    journal.take();
    engine.step();
    EXPECT_THAT(journal.take(), ElementsAre("cheese:fixedUpdate", "crumb:fixedUpdate", "cheese:update", "crumb:update",
                                            "cheese:lateUpdate", "crumb:lateUpdate"))
        << "the copy lives on after its original is gone";
}

TEST_F(Instantiate, WithoutPoseKeepsTheLocalPoseInTheActiveScene) {
    GameObject& copy = engine.instantiate(prefab);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(&copy.scene(), &engine.scenes().activeScene());
    EXPECT_FLOAT_EQ(copy.transform().position().x, 9.0f);
}

TEST_F(Instantiate, InactiveTemplateGivesAnInactiveCopyThatAwakesWhenActivated) {
    prefab.setActive(false);
    // Drops the onDisable lines that switching the prefab off has just written.
    journal.take();
    GameObject& copy = engine.instantiate(prefab);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_THAT(journal.take(), IsEmpty());
    copy.setActive(true);
    EXPECT_THAT(journal.take(), ElementsAre("cheese:awake", "cheese:onEnable", "crumb:awake", "crumb:onEnable"));
}

class Uncopyable : public Component {};

TEST_F(Instantiate, UncopyableComponentThrowsAndLeavesNoHalfCopy) {
    // The component sits on the child, so the copy fails below its root. The counts are taken
    // after adding it and must come out unchanged.
    prefab.child(0).addComponent<Uncopyable>();
    const std::size_t roots = engine.scenes().activeScene().rootCount();
    const std::size_t components = engine.components().componentCount();
    EXPECT_THROW(engine.instantiate(prefab), std::logic_error);
    EXPECT_EQ(engine.scenes().activeScene().rootCount(), roots);
    EXPECT_EQ(engine.components().componentCount(), components);
    EXPECT_THAT(journal.take(), IsEmpty());
}

} // namespace
} // namespace engine
