/*
 * Checks that a ComponentReference creates a copy of a stored template and completes with a
 * component of that copy instead of the object. Creation is asynchronous, so the tests step the
 * engine until the handle is done before they use its result. The store counts live copies per
 * key, and releasing a handle destroys its copy and lowers the count.
 */
#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "framework/assets/component_reference.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

struct Crate : engine::CloneableComponent<Crate> {};

class ComponentReferenceTest : public ::testing::Test {
protected:
    ComponentReferenceTest() {
        // Crate has the component the references ask for and Bare lacks it, which separates a
        // template without the component from a missing template.
        store->addTemplate("Crate", [](engine::GameObject& root) { root.addComponent<Crate>(); });
        store->addTemplate("Bare", [](engine::GameObject&) {});
    }
    template <typename H>
    void runUntilDone(const H& handle) {
        // Gives up after 20 frames, so a handle that never finishes shows up as a failed check
        // instead of a hanging test.
        for (int i = 0; i < 20 && !handle.isDone(); ++i) {
            engine.step();
        }
    }
    engine::Engine engine;
    std::shared_ptr<engine::AssetStore> store = std::make_shared<engine::AssetStore>(engine);
};

TEST_F(ComponentReferenceTest, InstantiatesAtThePoseAndCompletesWithTheComponent) {
    ComponentReference<Crate> crate(store, "Crate");
    auto& parent = engine.createObject("Shelf");
    parent.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    // The pose is in world space: although the parent stands at x = 10, the copy ends up at (1, 2,
    // 3).
    auto handle = crate.InstantiateAsync({1.0f, 2.0f, 3.0f}, engine::identityRotation(), &parent);
    runUntilDone(handle);
    ASSERT_EQ(handle.status(), engine::AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(handle.error().empty());
    Crate* made = handle.result();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().parent(), &parent);
    EXPECT_EQ(made->transform().position(), engine::Vector3(1.0f, 2.0f, 3.0f));

    // Without a pose the copy sits at the parent's own position.
    auto local = crate.InstantiateAsync(&parent);
    runUntilDone(local);
    ASSERT_NE(local.result(), nullptr);
    EXPECT_EQ(local.result()->transform().position(), engine::Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(store->referenceCount("Crate"), 2);

    // The weak reference can be asked after the release, when made may no longer be used. The step
    // that follows lets the destruction take effect.
    engine::Weak<engine::GameObject> copy(&made->gameObject());
    crate.ReleaseInstance(handle);
    engine.step();
    EXPECT_FALSE(copy);
    EXPECT_FALSE(handle.isValid());
    EXPECT_EQ(store->referenceCount("Crate"), 1);
}

TEST_F(ComponentReferenceTest, ACopyWithoutTheComponentOrAMissingTemplateGivesNone) {
    // The reference is a temporary and is gone after this statement; the operation it started
    // still completes.
    auto bare = ComponentReference<Crate>(store, "Bare").InstantiateAsync();
    runUntilDone(bare);
    EXPECT_EQ(bare.status(), engine::AsyncOperationStatus::Succeeded);
    // Success only says that the copy was made, so callers have to check the result for null as
    // well.
    EXPECT_EQ(bare.result(), nullptr);

    auto missing = ComponentReference<Crate>(store, "Nothing").InstantiateAsync();
    runUntilDone(missing);
    EXPECT_EQ(missing.status(), engine::AsyncOperationStatus::Failed);
    EXPECT_FALSE(missing.error().empty());
    EXPECT_EQ(missing.result(), nullptr);
}

} // namespace
} // namespace framework
