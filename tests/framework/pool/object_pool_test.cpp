/*
 * Drives ObjectPoolManager against a real engine: prefabs or keyed templates go in, copies come
 * out, and recycling returns them to a pool object that sits in the scene. The fixture owns the
 * engine, asset store and manager, and the tests step the engine where a load, a destruction or a
 * delay has to take effect. The later tests go through the component overloads, StartupPool and
 * ObjectPoolExtensions, which must end up in the same pools as the manager's own calls.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "framework/pool/object_pool_extensions.h"
#include "framework/pool/startup_pool.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;

class Crumb : public engine::CloneableComponent<Crumb> {
public:
    int value = 3;
};

// Members are built in declaration order and destroyed in reverse, so engine has to stay above
// scope, store and prefab, which use it, and assets above manager. The constructor body runs last,
// when prefab already refers to an object.
class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        prefab.addComponent<Crumb>();
        // A scale other than one lets the placement test tell a kept prefab scale from a reset
        // one.
        prefab.transform().setLocalScale({2, 2, 2});
        // The value 9 differs from Crumb's default 3, so a copy shows that it came from the keyed
        // template.
        store->addTemplate("Cheese", [](GameObject& root) { root.addComponent<Crumb>().value = 9; });
    }
    // Compares each axis with a tolerance, because world positions pass through parent transforms
    // and may pick up rounding.
    static void expectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }

    engine::LogCapture log;
    engine::Engine engine;
    engine::Scheduler::Scope scope{engine.scheduler()};
    std::shared_ptr<engine::AssetStore> store = std::make_shared<engine::AssetStore>(engine);
    std::shared_ptr<GameAssets> assets = std::make_shared<GameAssets>(store);
    ObjectPoolManager manager{assets};
    GameObject& prefab = engine.createObject("crumb");
};

TEST_F(ObjectPoolTest, FirstSpawnMakesThePoolWithOneCopyAndASecondSpawnClonesAnother) {
    GameObject* first = manager.Spawn(&prefab, Vector3{1, 2, 3});
    ASSERT_NE(first, nullptr);
    GameObject* holder = first->parent();
    ASSERT_NE(holder, nullptr);
    // The holder's name is the prefab's name behind a "[Pool] " prefix. The warning text checked
    // in ASecondRecycleOnlyWarns contains this same path.
    EXPECT_EQ(holder->name(), "[Pool] crumb");
    EXPECT_EQ(holder->parent()->name(), "ObjectPoolManager");
    EXPECT_TRUE(first->activeInHierarchy());
    expectNear(first->transform().position(), {1, 2, 3});

    // With the first copy still out there is nothing idle to hand over, so the pool clones: two
    // out, none pooled.
    GameObject* second = manager.Spawn(&prefab);
    EXPECT_NE(second, first);
    EXPECT_EQ(manager.CountSpawned(&prefab), 2);
    EXPECT_EQ(manager.CountPooled(&prefab), 0);
    EXPECT_EQ(manager.Spawn(nullptr), nullptr);
}

TEST_F(ObjectPoolTest, RecycledCopiesAreReusedNewestFirstAndDestroyedOnesSkipped) {
    GameObject* a = manager.Spawn(&prefab);
    GameObject* b = manager.Spawn(&prefab);
    GameObject* c = manager.Spawn(&prefab);
    // Recycling in the order a, b, c makes the pool a stack with c on top. The spawns below then
    // take c, pass over the destroyed b, take a, and finally clone because nothing is left.
    manager.Recycle(*a);
    manager.Recycle(*b);
    manager.Recycle(*c);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(manager.CountPooled(&prefab), 3);

    EXPECT_EQ(manager.Spawn(&prefab), c);
    engine.destroy(*b);
    // The step comes before the next spawn so that the pool meets an entry whose object is already
    // gone.
    engine.step();
    EXPECT_EQ(manager.Spawn(&prefab), a) << "the destroyed copy is skipped";
    GameObject* fresh = manager.Spawn(&prefab);
    EXPECT_NE(fresh, nullptr);
    // There is no comparison with b, since the address of a destroyed object may be used again.
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, c);
    EXPECT_EQ(manager.CountPooled(&prefab), 0);
}

TEST_F(ObjectPoolTest, ASecondRecycleOnlyWarns) {
    GameObject* a = manager.Spawn(&prefab);
    manager.Recycle(*a);
    // Clearing the log lets the exact comparison below see the messages of the second recycle
    // alone.
    log.clear();
    manager.Recycle(*a);
    EXPECT_EQ(log.messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "Can't recycle object ObjectPoolManager/[Pool] crumb/crumb, maybe you already recycled it!"}));
    // The refused recycle must not add a second entry, or two later spawns would be handed the
    // same object.
    EXPECT_EQ(manager.CountPooled(&prefab), 1);
}

// Both parents are moved off the origin so that local and world placement give different results.
// With table at y 5, a position of (1, 1, 1) taken as local would read back as (1, 6, 1) in world
// space.
TEST_F(ObjectPoolTest, PlacementIsInWorldSpaceOnFirstSpawnAndOnReuse) {
    GameObject& shelf = engine.createObject("shelf");
    shelf.transform().setLocalPosition({10, 0, 0});
    GameObject& table = engine.createObject("table");
    table.transform().setLocalPosition({0, 5, 0});
    const auto turn = glm::angleAxis(glm::radians(90.0f), engine::kUp);

    GameObject* a = manager.Spawn(&prefab, &table, Vector3{1, 1, 1}, turn);
    expectNear(a->transform().position(), {1, 1, 1});
    // An explicit parent replaces the pool's holder as the resting place, yet the copy still
    // counts as pooled: the next spawn returns it and moves it from shelf to table.
    manager.Recycle(*a, &shelf);
    EXPECT_EQ(a->parent(), &shelf);
    EXPECT_FALSE(a->activeSelf());

    GameObject* again = manager.Spawn(&prefab, &table, Vector3{2, 3, 4}, turn);
    ASSERT_EQ(again, a);
    EXPECT_EQ(again->parent(), &table);
    expectNear(again->transform().position(), {2, 3, 4});
    // The dot product of two unit quaternions is 1 when they are equal, so one number checks the
    // whole rotation.
    EXPECT_NEAR(glm::dot(again->transform().rotation(), turn), 1.0f, 1e-4f);
    expectNear(again->transform().localScale(), {2, 2, 2});
}

TEST_F(ObjectPoolTest, CreatePoolOnceAndListsClearOrAppend) {
    ObjectPool* pool = manager.CreatePool(&prefab, 2);
    // A second call for the same prefab returns the existing pool and ignores the new size, so the
    // count stays at 2 rather than growing to 5 or 7.
    EXPECT_EQ(manager.CreatePool(&prefab, 5), pool);
    EXPECT_EQ(manager.CountPooled(&prefab), 2);
    EXPECT_EQ(manager.CountAllPooled(), 2);

    GameObject* a = manager.Spawn(&prefab);
    // The prefab serves as a marker already in the list: the default call clears it away, while
    // the call with true keeps it and appends after it.
    std::vector<GameObject*> list{&prefab};
    manager.GetSpawned(&prefab, list);
    EXPECT_EQ(list, (std::vector<GameObject*>{a}));
    list = {&prefab};
    manager.GetSpawned(&prefab, list, true);
    EXPECT_EQ(list, (std::vector<GameObject*>{&prefab, a}));
    EXPECT_TRUE(manager.IsSpawned(*a));
    EXPECT_FALSE(manager.IsSpawned(prefab));
}

TEST_F(ObjectPoolTest, RecycleAllReturnsEveryCopyOut) {
    GameObject& other = engine.createObject("other");
    GameObject* a = manager.Spawn(&prefab);
    GameObject* b = manager.Spawn(&other);
    GameObject* c = manager.Spawn(&prefab);
    // Passing a prefab recycles that prefab's copies alone, so b stays active until the call
    // without arguments.
    manager.RecycleAll(&prefab);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    manager.RecycleAll();
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(manager.CountSpawned(&prefab) + manager.CountSpawned(&other), 0);
}

TEST_F(ObjectPoolTest, CleanUpAllOfAKeyedTemplateReleasesTheKeyAndASpawnLoadsItAgain) {
    // Spawning by key returns a task, because the template has to be loaded before it can be
    // copied. The step lets that load finish.
    engine::Task<GameObject*> spawned = manager.Spawn(std::string("Cheese"));
    engine.step();
    ASSERT_TRUE(spawned.isCompleted());
    GameObject* copy = spawned.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<Crumb>()->value, 9);
    EXPECT_TRUE(assets->AssetsAutoUnloadByScene().empty()) << "pool templates are not tied to a scene";

    ObjectPool* pool = copy->parent()->getComponent<ObjectPool>();
    // Clean-up is addressed by the loaded template object that the pool holds, not by the key
    // string.
    GameObject* keyed = pool->template_.get();
    manager.CleanUpAll(keyed);
    EXPECT_EQ(store->referenceCount("Cheese"), 0);
    EXPECT_FALSE(log.contains(LogLevel::Warning, "Cannot ReleaseAsset"));

    engine::Task<GameObject*> again = manager.Spawn(std::string("Cheese"));
    engine.step();
    ASSERT_NE(again.get(), nullptr);
    // A count of two shows that the second spawn loaded the template afresh after its reference
    // had been given up.
    EXPECT_EQ(store->loadsStarted(), 2);
    EXPECT_NE(again.get()->parent()->getComponent<ObjectPool>(), pool);

    engine::Task<GameObject*> missing = manager.Spawn(std::string("NoSuchTemplate"));
    // An unknown key needs no step: the task is complete on return, holds null, and the failure
    // goes to the log instead of being thrown.
    ASSERT_TRUE(missing.isCompleted());
    EXPECT_EQ(missing.get(), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Unable to load load assets NoSuchTemplate"));
}

TEST_F(ObjectPoolTest, UnloadingTheSceneOfTheDefaultRootDestroysItsPoolsAndASpawnRebuildsThem) {
    engine.scenes().registerScene("Level", [](engine::Scene&) {});
    engine.scenes().loadScene("Level");
    GameObject& kept = engine.createObject("kept-template");
    // Keeping the template out of the scene unload means that only the pool and its copies
    // disappear, so the same template can be spawned again afterwards.
    engine.scenes().dontDestroyOnLoad(kept);
    GameObject* a = manager.Spawn(&kept);
    // A weak handle is needed here because the scene change destroys the copy, and the raw pointer
    // cannot tell whether its object still exists.
    engine::Weak<GameObject> oldCopy(a);
    engine.scenes().registerScene("Other", [](engine::Scene&) {});
    engine.scenes().loadScene("Other");
    engine.step();
    EXPECT_FALSE(oldCopy);
    EXPECT_EQ(manager.CountSpawned(&kept), 0);

    GameObject* b = manager.Spawn(&kept);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parent()->parent()->name(), "ObjectPoolManager");
    // The rebuilt root belongs to the scene loaded in the meantime, not to the one that held the
    // first root.
    EXPECT_EQ(&b->scene(), engine.scenes().getSceneByName("Other"));
}

TEST_F(ObjectPoolTest, AnOldContainerDestroyedLaterLeavesTheNewPoolAlone) {
    GameObject* a = manager.Spawn(&prefab);
    // The holder is remembered before the clean-up so that it can be destroyed after a new pool
    // for the same prefab exists. Its teardown must not remove the newer pool's record, or b would
    // no longer count as spawned.
    GameObject* oldHolder = a->parent();
    manager.CleanUpAll(&prefab);
    GameObject* b = manager.Spawn(&prefab);
    engine.destroy(*oldHolder);
    engine.step();
    EXPECT_TRUE(manager.IsSpawned(*b));
    EXPECT_EQ(manager.CountSpawned(&prefab), 1);
}

TEST_F(ObjectPoolTest, DelayedRecycleWaitsInSceneTime) {
    GameObject* a = manager.Spawn(&prefab);
    engine::Task<void> later = manager.Recycle(engine::Weak<GameObject>(a), 0.5f);
    // At time scale zero no scene time passes, so sixty frames must leave the half-second delay
    // untouched.
    engine.setTimeScale(0.0f);
    engine.runFrames(60);
    EXPECT_TRUE(a->activeSelf());
    engine.setTimeScale(1.0f);
    // If a frame lasts a sixtieth of a second, 30 frames make up the 0.5 seconds, and one more
    // leaves room for rounding.
    engine.runFrames(31);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(later.isCompleted());
}

TEST_F(ObjectPoolTest, ExtensionsAndStartupPoolGoThroughTheManager) {
    GameObject& placed = engine.createObject("startup");
    // The object is inactive while the component is added, so the list can be filled first.
    // Activation is then what creates the pools.
    placed.setActive(false);
    auto& startup = placed.addComponent<StartupPool>();
    startup.startupPools.push_back({engine::Weak<GameObject>(prefab), 3});
    placed.setActive(true);
    EXPECT_TRUE(startup.startupPoolsCreated);
    EXPECT_EQ(ObjectPoolExtensions::CountPooled(&prefab), 3);
    // The explicit call finds the pools already made and adds nothing: the count stays at 3.
    startup.CreateStartupPools();
    EXPECT_EQ(ObjectPoolExtensions::CountPooled(&prefab), 3);

    // The component overload copies the whole prefab object and returns the matching component of
    // the copy.
    Crumb* crumb = ObjectPoolExtensions::Spawn(*prefab.getComponent<Crumb>());
    ASSERT_NE(crumb, nullptr);
    EXPECT_EQ(ObjectPoolExtensions::CountSpawned(&prefab), 1);
    ObjectPoolExtensions::Recycle(*crumb);
    EXPECT_EQ(ObjectPoolExtensions::GetPooled(&prefab).size(), 3u);
}

TEST_F(ObjectPoolTest, ShortKeyFormsFillInZeroPositionIdentityRotationAndNoParent) {
    GameObject& shelf = engine.createObject("shelf");
    shelf.transform().setLocalPosition({5, 0, 0});
    engine::Task<GameObject*> underParent = manager.Spawn(std::string("Cheese"), engine::Weak<GameObject>(shelf));
    engine::Task<GameObject*> atPosition = manager.Spawn(std::string("Cheese"), Vector3{1, 2, 3});
    engine::Task<GameObject*> both =
        manager.Spawn(std::string("Cheese"), engine::Weak<GameObject>(shelf), Vector3{0, 1, 0});
    engine::Task<GameObject*> posed =
        manager.Spawn(std::string("Cheese"), Vector3{0, 0, 4}, engine::identityRotation());
    engine.step();
    ASSERT_TRUE(underParent.isCompleted() && atPosition.isCompleted() && both.isCompleted() && posed.isCompleted());
    EXPECT_EQ(underParent.get()->parent(), &shelf);
    // The shelf stands at x 5, so a world position of zero shows that the default position is a
    // world position and not an offset from the parent.
    expectNear(underParent.get()->transform().position(), {0, 0, 0});
    expectNear(atPosition.get()->transform().position(), {1, 2, 3});
    EXPECT_EQ(both.get()->parent(), &shelf);
    expectNear(both.get()->transform().position(), {0, 1, 0});
    expectNear(posed.get()->transform().position(), {0, 0, 4});
}

TEST_F(ObjectPoolTest, ComponentFormsUseTheComponentsObjectAndListComponents) {
    Crumb& crumbPrefab = *prefab.getComponent<Crumb>();
    ASSERT_NE(manager.CreatePool(crumbPrefab, 2), nullptr);
    EXPECT_EQ(manager.CountPooled(crumbPrefab), 2);
    Crumb* a = manager.Spawn(crumbPrefab, Vector3{1, 0, 0});
    Crumb* b = ObjectPoolExtensions::Spawn(crumbPrefab, Vector3{0, 2, 0}, engine::identityRotation());
    ASSERT_TRUE(a && b);
    expectNear(b->transform().position(), {0, 2, 0});
    EXPECT_EQ(ObjectPoolExtensions::CountSpawned(crumbPrefab), 2);
    EXPECT_EQ(ObjectPoolExtensions::GetSpawned(crumbPrefab), (std::vector<Crumb*>{a, b}));

    std::vector<Crumb*> listed{b};
    manager.GetSpawned(crumbPrefab, listed, true);
    // Appending does not filter duplicates: b was already listed, and the spawned copies a and b
    // follow it.
    EXPECT_EQ(listed, (std::vector<Crumb*>{b, a, b}));
    GameObject& shelf = engine.createObject("shelf");
    manager.Recycle(*a, &shelf);
    EXPECT_EQ(a->gameObject().parent(), &shelf);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(ObjectPoolExtensions::GetPooled(crumbPrefab).size(), 1u);

    ObjectPoolExtensions::RecycleAll(crumbPrefab);
    EXPECT_EQ(manager.CountSpawned(crumbPrefab), 0);
    // By now both copies are idle, so removing the pooled ones empties the pool.
    ObjectPoolExtensions::CleanUpPooled(crumbPrefab);
    EXPECT_EQ(manager.CountPooled(crumbPrefab), 0);
}

} // namespace
} // namespace framework
