/*
 * Covers two helpers on top of the container: a factory that creates presenters and hands them
 * their model, and an extension that creates a registration's instance while the scope is being
 * built.
 */
#include "framework/di/container_extensions.h"
#include "framework/di/mvp.h"
#include "framework/scope_helpers.h"

#include <gtest/gtest.h>

namespace framework {
namespace {

struct Model : IModel {
    int value = 3;
};
struct Presenter : BasePresenter<Model, IView> {
    using Dependencies = di::Deps<IDependencyContainer>;
    explicit Presenter(std::shared_ptr<IDependencyContainer> c) : container(std::move(c)) {}
    // The struct keyword is needed because the plain name refers to the inherited member here. The
    // cast is not checked, so the model passed in has to be of this type.
    void Initialize(std::shared_ptr<IModel> model) override { Model = std::static_pointer_cast<struct Model>(model); }
    void CreateView() override {}
    void CreateViewAsync() override {}
    void DestroyView() override {}
    void DestroyViewAsync() override {}
    std::shared_ptr<IDependencyContainer> container;
};

// The factory is registered in the child scope, so the presenter must receive the child's
// container, not the root's.
TEST(MvpFactory, CreatesThePresenterInItsScopeAndInitialisesItWithTheModel) {
    auto app = di::Scope::CreateRoot(testing::registerKernel);
    auto scene = app->CreateChild([](di::ContainerBuilder& b) { b.Register<MvpFactory>(di::Lifetime::Singleton); });
    auto presenter = scene->Resolve<MvpFactory>()->Create<Presenter>(std::make_shared<Model>());
    EXPECT_EQ(presenter->Model->value, 3);
    EXPECT_EQ(presenter->container, scene->Resolve<IDependencyContainer>());
}

TEST(ContainerExtensions, AutoResolveCreatesTheInstanceAtBuildTime) {
    // Static because a local class cannot use an automatic variable of the function around it.
    static int made = 0;
    struct Eager {
        Eager() { ++made; }
    };
    auto app = di::Scope::CreateRoot([](di::ContainerBuilder& b) {
        auto r = b.Register<Eager>(di::Lifetime::Singleton);
        ContainerExtensions::AsInterfacesAndSelf(r);
        ContainerExtensions::AutoResolve<Eager>(b);
    });
    // The instance exists before anyone asks for it, and the resolve below reuses it, so the count
    // stays at 1.
    EXPECT_EQ(made, 1);
    app->Resolve<Eager>();
    EXPECT_EQ(made, 1);
}

} // namespace
} // namespace framework
