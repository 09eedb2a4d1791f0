/*
 * Tests two ways of registering a component that comes from a template in the asset store. Both
 * copy the template when the component is resolved; the plain resource is left without injection,
 * while the new-template form injects the whole copy and can place it under a given parent. The
 * failing cases then check that an unusable path gives a clear error and leaves neither a copy nor
 * a reference behind.
 */
#include "engine/assets/asset_store.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "framework/di/resource_registration.h"
#include "framework/scope_helpers.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace framework {
namespace {

class Lamp : public InjectableComponent<Lamp, engine::CloneableComponent<Lamp>> {
public:
    void Inject(std::shared_ptr<SignalBus> bus) {
        signalBus = std::move(bus);
        // Counted so that a second injection of the same copy would be noticed.
        ++injections;
    }
    int brightness = 0;
    std::shared_ptr<SignalBus> signalBus;
    int injections = 0;
};

// Sits on the child object of the lamp template and shows whether injection went below the root.
class Bulb : public InjectableComponent<Bulb, engine::CloneableComponent<Bulb>> {
public:
    void Inject(std::shared_ptr<SignalBus> bus) { signalBus = std::move(bus); }
    std::shared_ptr<SignalBus> signalBus;
};

// Has no Inject and is not a Lamp, so a template holding just this one loads but cannot supply the
// component asked for.
class Plain : public engine::CloneableComponent<Plain> {};

class ResourceRegistration : public ::testing::Test {
protected:
    // The brightness of 7 differs from the default of 0, so a resolved lamp that shows it must
    // have come from the template.
    ResourceRegistration() {
        store->addTemplate("Prefabs/Lamp", [](engine::GameObject& root) {
            root.addComponent<Lamp>().brightness = 7;
            root.engine().createObject("Bulb", &root).addComponent<Bulb>();
        });
        store->addTemplate("Prefabs/Plain", [](engine::GameObject& root) { root.addComponent<Plain>(); });
    }
    // Adds the shared registrations first and then those of the test, so each test spells out just
    // the resource it is about.
    std::shared_ptr<di::Scope> build(const std::function<void(di::ContainerBuilder&)>& install) {
        return di::Scope::CreateRoot([&](di::ContainerBuilder& b) {
            testing::registerKernel(b);
            b.RegisterInstance(store);
            install(b);
        });
    }

    engine::Engine engine;
    std::shared_ptr<engine::AssetStore> store = std::make_shared<engine::AssetStore>(engine);
};

// Registering makes nothing; the first resolve makes the copy and a second returns the same one,
// as the lifetime is singleton. The copy stands at the top of the scene, and its bulb has no bus
// because this form does not inject.
TEST_F(ResourceRegistration, AResourceIsACopyOfTheTemplateMadeOnFirstResolveAndNotInjected) {
    auto scope = build([](di::ContainerBuilder& b) {
        ContainerExtensions::RegisterResource<Lamp>(b, "Prefabs/Lamp", di::Lifetime::Singleton).AsSelf();
    });
    EXPECT_EQ(engine.scenes().findObjectsOfType<Lamp>().size(), 0u) << "nothing is made before it is asked for";
    auto lamp = scope->Resolve<Lamp>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->brightness, 7);
    EXPECT_EQ(lamp->gameObject().parent(), nullptr);
    EXPECT_EQ(scope->Resolve<Lamp>(), lamp) << "one copy for a single instance";
    EXPECT_EQ(lamp->gameObject().child(0).getComponent<Bulb>()->signalBus, nullptr);
    // The copy lives on while the template's count is back at zero, so the reference taken for
    // copying was released.
    EXPECT_EQ(store->referenceCount("Prefabs/Lamp"), 0) << "the copy does not hold its template";
    scope->Dispose();
}

// The bus on the child's bulb shows that injection covers the tree, and the count of 1 that the
// root is not visited twice on the way.
TEST_F(ResourceRegistration, ANewTemplateResourceIsInjectedOnceAndPlacedUnderItsParent) {
    engine::GameObject& root = engine.createObject("Root");
    auto scope = build([&](di::ContainerBuilder& b) {
        ContainerExtensions::RegisterComponentInNewTemplateResource<Lamp>(b, "Prefabs/Lamp", di::Lifetime::Singleton)
            .UnderTransform(root.transform())
            .AsSelf();
    });
    auto lamp = scope->Resolve<Lamp>();
    auto bus = scope->Resolve<SignalBus>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->gameObject().parent(), &root);
    EXPECT_EQ(lamp->signalBus, bus);
    EXPECT_EQ(lamp->injections, 1);
    EXPECT_EQ(lamp->gameObject().child(0).getComponent<Bulb>()->signalBus, bus) << "the whole copy is injected";
    scope->Dispose();
}

// Pairs a path with one of the two registration forms, so both have to fail in the same way.
struct MissingCase {
    const char* name;
    std::string path;
    bool newTemplate;
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

class ResourceRegistrationMissing : public ResourceRegistration, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(ResourceRegistrationMissing, ResolvingFailsWithThePathFollowedByNotFound) {
    const MissingCase& c = GetParam();
    auto scope = build([&](di::ContainerBuilder& b) {
        if (c.newTemplate) {
            ContainerExtensions::RegisterComponentInNewTemplateResource<Lamp>(b, c.path, di::Lifetime::Transient)
                .AsSelf();
        } else {
            ContainerExtensions::RegisterResource<Lamp>(b, c.path, di::Lifetime::Transient).AsSelf();
        }
    });
    try {
        scope->Resolve<Lamp>();
        // Reached when the resolve did not throw. It records a fatal failure and returns from the
        // test.
        FAIL() << "resolved a missing resource";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), c.path + " not found");
    }
    // Matters for the template without a lamp: a copy made before the component is found missing
    // has to be destroyed again.
    EXPECT_EQ(engine.scenes().findObjectsOfType<Plain>().size(), 0u) << "no stray copy is left";
    EXPECT_EQ(store->referenceCount(c.path), 0);
    scope->Dispose();
}

// Two paths times two registration forms: a path unknown to the store, and a template that exists
// but lacks the lamp.
INSTANTIATE_TEST_SUITE_P(Paths, ResourceRegistrationMissing,
                         ::testing::Values(MissingCase{"UnknownPath", "Prefabs/Nothing", false},
                                           MissingCase{"UnknownPathNewTemplate", "Prefabs/Nothing", true},
                                           MissingCase{"TemplateWithoutTheComponent", "Prefabs/Plain", false},
                                           MissingCase{"TemplateWithoutTheComponentNewTemplate", "Prefabs/Plain",
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace framework
