/*
 * Spawns copies of a prefab through the pool manager while a scene scope that holds a Pantry is
 * current, and checks that the copies get that Pantry and the prefab does not. The scene has to be
 * loaded and stepped before the first spawn, since the scope built there supplies the value. The
 * scene context is reached without an object, so the test resets it at the end to keep it from
 * carrying over to later tests.
 */
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "framework/di/di_extensions.h"
#include "framework/di/injectable_component.h"
#include "framework/pool/object_pool_manager.h"
#include "framework/scope_helpers.h"
#include "framework/test_scope.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

struct Pantry {
    int cheese = 12;
};

class Eater : public InjectableComponent<Eater, engine::CloneableComponent<Eater>> {
public:
    std::shared_ptr<Pantry> pantry;
    void Inject(std::shared_ptr<Pantry> p) { pantry = std::move(p); }
};

TEST(SpawnWithAutoInject, CopiesMadeForTheSpawnAreInjectedFromTheCurrentSceneScope) {
    engine::Engine engine;
    engine.scenes().registerScene("1.MainScene", [](engine::Scene& scene) {
        scene.createObject("MainScope").addComponent<testing::TestScope>([](di::ContainerBuilder& b) {
            testing::registerKernel(b);
            b.RegisterInstance(std::make_shared<Pantry>());
        });
    });
    engine.scenes().loadScene("1.MainScene");
    engine.step();

    engine::AssetStore store(engine);
    // The deleter does nothing because store is a local variable that the shared pointer must not
    // delete. Declaring store before manager keeps it alive for as long as manager can use it.
    ObjectPoolManager manager(std::make_shared<GameAssets>(std::shared_ptr<engine::AssetStore>(&store, [](auto*) {})));
    engine::GameObject& prefab = engine.createObject("eater");
    prefab.addComponent<Eater>();

    engine::GameObject* first = manager.SpawnWithAutoInject(&prefab, nullptr, {1, 0, 0}, engine::identityRotation());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getComponent<Eater>()->pantry, nullptr);
    EXPECT_EQ(first->getComponent<Eater>()->pantry->cheese, 12);
    EXPECT_NEAR(first->transform().position().x, 1.0f, 1e-4f);
    engine::GameObject* second = manager.SpawnWithAutoInject(&prefab, nullptr, {2, 0, 0}, engine::identityRotation());
    // The first copy is still out, so this one is newly made, which shows that injection is
    // repeated beyond the copy that came with the pool.
    ASSERT_NE(second, first);
    EXPECT_NE(second->getComponent<Eater>()->pantry, nullptr);
    EXPECT_EQ(prefab.getComponent<Eater>()->pantry, nullptr);
    DIExtensions::CurrentSceneContext.reset();
}

} // namespace
} // namespace framework
