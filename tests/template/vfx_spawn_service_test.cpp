/*
 * Drives the effect spawn service through a real engine, asset store and object pool, frame by
 * frame. The fixture registers a template for each key in the service's lists and marks it with
 * that key, so a test can tell which template a copy came from and whether the pool still counts
 * it as spawned. Two ways of spawning are covered: the forms that return a task, awaited by
 * stepping frames, and the fire-and-forget form, watched by running the engine for a set time and
 * then searching the scene.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "framework/pool/object_pool_manager.h"
#include "template/services/vfx/pelmora_vfx_spawn_service.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace apptemplate {
namespace {

using engine::GameObject;
using engine::Vector3;

// Tells which template a pooled copy came from.
class VfxKey : public engine::CloneableComponent<VfxKey> {
public:
    std::string key;
};

class VfxSpawnTest : public ::testing::Test {
protected:
    VfxSpawnTest() {
        for (const auto* list : {&PelmoraVFXSpawnService::ListEncourageVFX, &PelmoraVFXSpawnService::ListComboVFX}) {
            for (const std::string& key : *list) {
                // The key is captured by value because the builder may run long after this loop
                // has ended.
                store->addTemplate(key, [key](GameObject& root) { root.addComponent<VfxKey>().key = key; });
            }
        }
        runtime->engine = &engine;
        service.Inject(runtime);
        // The position checks below start from this point, above all the height of 4.
        target.transform().setPosition({3.0f, 4.0f, 5.0f});
    }

    // Runs frames until the task is done (the template load takes a frame or two).
    GameObject* await(engine::Task<GameObject*> task) {
        // The limit of 20 frames keeps a stuck load from looping forever.
        for (int i = 0; i < 20 && !task.isCompleted(); ++i) {
            engine.step();
        }
        return task.get();
    }
    std::string keyOf(const GameObject* obj) const { return obj ? obj->getComponent<VfxKey>()->key : "(none)"; }
    // Searches the scene for a marked copy that the pool counts as out, since the fire-and-forget
    // form gives the caller nothing to hold. It returns the first one found, so tests keep a
    // single copy out when they use it.
    GameObject* spawnedCopy() {
        const auto copies = engine.scenes().findObjectsOfType<VfxKey>();
        for (VfxKey* copy : copies) {
            if (pool.IsSpawned(copy->gameObject())) {
                return &copy->gameObject();
            }
        }
        return nullptr;
    }

    // Declared before the engine, so it captures from the engine's construction on.
    engine::LogCapture log;
    engine::Engine engine;
    // Keeps the engine's scheduler current for the whole test; it must come after the engine,
    // whose scheduler it uses.
    engine::Scheduler::Scope scope{engine.scheduler()};
    std::shared_ptr<engine::AssetStore> store = std::make_shared<engine::AssetStore>(engine);
    std::shared_ptr<framework::GameAssets> assets = std::make_shared<framework::GameAssets>(store);
    framework::ObjectPoolManager pool{assets};
    std::shared_ptr<framework::UIRuntime> runtime = std::make_shared<framework::UIRuntime>();
    PelmoraVFXSpawnService service{std::make_shared<framework::SignalBus>(nullptr), assets};
    GameObject& target = engine.createObject("target");
};

TEST_F(VfxSpawnTest, AOneKeyListAlwaysSpawnsThatKeyAndALongerListReachesEveryKey) {
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(keyOf(await(service.SpawnVFX(target.transform(), nullptr, {"x3"}))), "x3");
    }
    std::set<std::string> seen;
    // If the three keys are equally likely, 40 draws miss one of them with a chance of about 3 *
    // (2/3)^40, roughly 3 in ten million.
    for (int i = 0; i < 40; ++i) {
        seen.insert(keyOf(await(service.SpawnComboVFX(target.transform()))));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"x2", "x3", "x4"}));
}

TEST_F(VfxSpawnTest, TheReturningFormsPlaceTheCopyAtTheTargetWithTheParentsRotation) {
    GameObject& parent = engine.createObject("parent");
    const auto tilt = glm::angleAxis(glm::radians(30.0f), engine::kForward);
    parent.transform().setRotation(tilt);

    GameObject* underParent = await(service.SpawnVFX(target.transform(), &parent.transform(), {"perfect"}));
    ASSERT_NE(underParent, nullptr);
    EXPECT_EQ(underParent->parent(), &parent);
    EXPECT_NEAR(glm::length(underParent->transform().position() - Vector3{3, 4, 5}), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(underParent->transform().rotation(), tilt)), 1.0f, 1e-4f);

    GameObject* atPoint = await(service.SpawnVFX(Vector3{-2, 1, 0}, &parent.transform(), {"perfect"}));
    ASSERT_NE(atPoint, nullptr);
    // A spawn at a point ignores the parent's tilt. The tolerance can tell the two apart, since
    // the dot product of a 30 degree tilt with identity is about 0.966.
    EXPECT_NEAR(std::abs(glm::dot(atPoint->transform().rotation(), engine::identityRotation())), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(atPoint->transform().position() - Vector3{-2, 1, 0}), 0.0f, 1e-4f);

    // Well past the two seconds after which the fire-and-forget form returns its copy.
    engine.runSeconds(5.0);
    EXPECT_TRUE(pool.IsSpawned(*underParent)) << "the returning forms leave the copy in place";
}

TEST_F(VfxSpawnTest, TheFireAndForgetFormReturnsTheCopyAfterTwoSecondsOfGameTime) {
    // At half speed, real and game time differ, so a timer on real time would return the copy too
    // early: 0.2 s of running is only 0.1 s of game time.
    engine.setTimeScale(0.5f);
    service.SpawnVFX(target.transform(), nullptr, {"amazing"}, false, false, true);
    engine.runSeconds(0.2);
    GameObject* copy = spawnedCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_GT(copy->transform().position().y, 4.0f);
    EXPECT_LT(copy->transform().position().y, 4.5f) << "floating on game time";

    engine.runSeconds(2.2); // about 1.2 s of game time: the float is over, the copy still out
    // Compared exactly, so the float has to finish on its end height, 1 above the target's 4, and
    // not merely close to it.
    EXPECT_EQ(copy->transform().position().y, 5.0f);
    EXPECT_TRUE(pool.IsSpawned(*copy));

    engine.runSeconds(1.4); // 1.9 s of game time since the spawn
    EXPECT_TRUE(pool.IsSpawned(*copy));
    // Brings the total to 4.2 s of running, or 2.1 s of game time, just past the two seconds.
    engine.runSeconds(0.4);
    EXPECT_FALSE(pool.IsSpawned(*copy));
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(VfxSpawnTest, ACopyHandedOutAgainIsNotReturnedByTheEarlierSpawnsTimer) {
    service.SpawnVFX(target.transform(), nullptr, {"toohot"}, false, false, false);
    engine.runSeconds(0.5);
    GameObject* copy = spawnedCopy();
    ASSERT_NE(copy, nullptr);
    // Returns the copy by hand while the first spawn's two-second timer is still running.
    pool.Recycle(*copy);
    GameObject* again = await(service.SpawnVFX(target.transform(), nullptr, {"toohot"}));
    // The test means something only if the pool hands out the very same object.
    ASSERT_EQ(again, copy);
    // About 2.5 s after the first spawn, so its timer has run out, yet the copy must stay out.
    engine.runSeconds(2.0);
    EXPECT_TRUE(pool.IsSpawned(*again));
}

TEST_F(VfxSpawnTest, RandomOffsetsAndTiltStayInTheirRangesAndFollowTheSeed) {
    struct Pose {
        Vector3 position;
        float degrees;
    };
    auto spawnWithSeed = [&](std::uint64_t seed) {
        engine.random().setSeed(seed);
        service.SpawnVFX(target.transform(), nullptr, {"youregood"}, true, true, false);
        // Long enough for the spawn to finish and far shorter than the two seconds before the copy
        // is returned.
        engine.runSeconds(0.1);
        GameObject* copy = spawnedCopy();
        const engine::Quaternion r = copy->transform().rotation();
        // For a turn about z alone, z is the sine and w the cosine of half the angle: a tilt of 30
        // degrees gives 0.259 and 0.966, and this yields 30 again.
        const float degrees = glm::degrees(2.0f * std::atan2(r.z, r.w));
        const Pose pose{copy->transform().position(), degrees};
        // Leaves no copy out, so the next search cannot find this one by mistake.
        pool.Recycle(*copy);
        return pose;
    };
    std::set<int> angles;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const Pose pose = spawnWithSeed(seed);
        // The target is at x 3 and y 4, so the offset spans -1 to 1 across and 0 to 2 upwards. The
        // depth is always -1, although the target's z is 5.
        EXPECT_GE(pose.position.x, 2.0f);
        EXPECT_LE(pose.position.x, 4.0f);
        EXPECT_GE(pose.position.y, 4.0f);
        EXPECT_LE(pose.position.y, 6.0f);
        EXPECT_EQ(pose.position.z, -1.0f);
        const float whole = std::round(pose.degrees);
        EXPECT_NEAR(pose.degrees, whole, 1e-2f);
        EXPECT_GE(whole, -50.0f);
        EXPECT_LE(whole, 49.0f);
        angles.insert(static_cast<int>(whole));
    }
    // There are 100 whole angles from -50 to 49, and 200 even draws would hit about 87 of them, so
    // 60 leaves wide room while still catching a narrow range.
    EXPECT_GT(angles.size(), 60u);
    const Pose a = spawnWithSeed(7);
    const Pose b = spawnWithSeed(7);
    // Exact equality is fair here, since the same seed must repeat the same draws in the same
    // order.
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.degrees, b.degrees);
}

TEST_F(VfxSpawnTest, AKeyThatDoesNotLoadFailsTheSpawn) {
    auto task = service.SpawnVFX(target.transform(), nullptr, {"sparkle"});
    for (int i = 0; i < 20 && !task.isCompleted(); ++i) {
        engine.step();
    }
    ASSERT_TRUE(task.isCompleted());
    // The returning form hands the failure to the caller through the task.
    EXPECT_THROW(task.get(), std::runtime_error);

    // Nobody awaits this form, so the same failure has to show up in the log instead.
    service.SpawnVFX(target.transform(), nullptr, {"sparkle"}, true, true, true);
    engine.runSeconds(0.5);
    EXPECT_TRUE(log.contains(engine::LogLevel::Exception, "Can't load VFX sparkle"));
    EXPECT_EQ(spawnedCopy(), nullptr);
}

} // namespace
} // namespace apptemplate
