/*
 * Checks that injection into scene objects uses the scope whose container was asked, reaches down
 * the whole tree including inactive objects, and, when a template is instantiated, changes the
 * copy alone.
 */
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "framework/di/dependency_container.h"
#include "framework/scope_helpers.h"
#include "framework/test_scope.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

using testing::TestAppScope;
using testing::TestScope;

class Hud : public InjectableComponent<Hud, engine::CloneableComponent<Hud>> {
public:
    void Inject(std::shared_ptr<SignalBus> bus) {
        signalBus = std::move(bus);
        ++injections;
    }
    std::shared_ptr<SignalBus> signalBus;
    int injections = 0;
};

// Put on the panel beside an injectable component, so the walk over the tree also meets one that
// takes no injection.
class Plain : public engine::CloneableComponent<Plain> {};

// An application scope and a main-scene scope under it; injection must use the asking scope.
class SceneInjection : public ::testing::Test {
protected:
    SceneInjection() {
        auto& appObject = engine.createObject("App");
        // The application scope has to exist first, as the main scope receives it as its parent.
        app = &appObject.addComponent<TestAppScope>(testing::registerKernel);
        main = &engine.createObject("Main").addComponent<TestScope>([](di::ContainerBuilder&) {}, app);
        container = main->Container().Resolve<IDependencyContainer>();
        mainBus = main->Container().Resolve<SignalBus>();

        auto& panel = engine.createObject("Panel");
        panel.addComponent<Plain>();
        panel.addComponent<Hud>();
        auto& hidden = engine.createObject("Hidden", &panel);
        // An inactive child, which a search limited to active objects would miss.
        hidden.setActive(false);
        hidden.addComponent<Hud>();
        templateObject = &panel;
    }

    engine::Engine engine;
    TestAppScope* app = nullptr;
    TestScope* main = nullptr;
    std::shared_ptr<IDependencyContainer> container;
    std::shared_ptr<SignalBus> mainBus;
    engine::GameObject* templateObject = nullptr;
};

TEST_F(SceneInjection, InjectingASceneObjectFillsEveryInjectableComponentOfItsTreeFromTheAskingScope) {
    container->InjectSceneObject(*templateObject);
    // Passing true includes inactive objects, giving two components: one on the panel and one on
    // the hidden child.
    const auto huds = templateObject->getComponentsInChildren<Hud>(true);
    ASSERT_EQ(huds.size(), 2u);
    for (Hud* hud : huds) {
        EXPECT_EQ(hud->signalBus, mainBus);
        EXPECT_EQ(hud->injections, 1);
    }
    // The bus is separate in each scope. Without this check, the matches above would not prove
    // that the main scope was used rather than its parent.
    EXPECT_NE(mainBus, app->Container().Resolve<SignalBus>());
}

// The template starts without a bus and must stay so, while both components of the copy get the
// main scope's bus.
TEST_F(SceneInjection, InstantiatingATemplateInjectsTheCopyAndLeavesTheTemplateAlone) {
    engine::GameObject& copy = container->InstantiateTemplate(*templateObject);
    ASSERT_NE(&copy, templateObject);
    const auto copies = copy.getComponentsInChildren<Hud>(true);
    ASSERT_EQ(copies.size(), 2u);
    for (Hud* hud : copies) {
        EXPECT_EQ(hud->signalBus, mainBus);
    }
    for (Hud* hud : templateObject->getComponentsInChildren<Hud>(true)) {
        EXPECT_EQ(hud->signalBus, nullptr);
    }
}

} // namespace
} // namespace framework
