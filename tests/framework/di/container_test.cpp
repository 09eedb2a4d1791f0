/*
 * Pins down the rules of the dependency container: how long instances live, what a scope can see,
 * when lifecycle calls run and in which order, and how objects are built or filled from a scope.
 * Tests build a root scope, often with a child below it, and compare either instance pointers or
 * the lines that recorders write to a shared journal. Building a scope and starting it are
 * separate steps, and several tests depend on what happens in which of the two.
 */
#include "engine/log/log.h"
#include "framework/di/container_adapter.h"
#include "framework/di/dependency_container.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace framework {
namespace {

using di::Lifetime;
using di::Scope;

// Shared by the recorders of a test, so the order of calls across different services and scopes
// can be compared as one list.
struct Journal {
    std::vector<std::string> lines;
};

// A lifecycle service that records its calls under its name and can be told to throw on start.
class Recorder : public IInitializable,
                 public ITickable,
                 public ILateTickable,
                 public IFixedTickable,
                 public ILateDisposable {
public:
    Recorder(std::shared_ptr<Journal> journal, std::string name, bool throws = false)
        : journal_(std::move(journal)), name_(std::move(name)), throws_(throws) {}
    // Throws before writing, so a failed start leaves no line in the journal.
    void Initialize() override {
        if (throws_) {
            throw std::runtime_error(name_ + " failed");
        }
        journal_->lines.push_back("init " + name_);
    }
    void Tick() override { journal_->lines.push_back("tick " + name_); }
    void LateTick() override { journal_->lines.push_back("late " + name_); }
    void FixedTick() override { journal_->lines.push_back("fixed " + name_); }
    void LateDispose() override { journal_->lines.push_back("dispose " + name_); }

private:
    std::shared_ptr<Journal> journal_;
    std::string name_;
    bool throws_;
};

// The number serves only to make distinct types out of one implementation, so that several
// recorders can be registered side by side in a scope.
template <int N>
class NumberedRecorder : public Recorder {
public:
    using Recorder::Recorder;
};

// Empty on purpose: the tests compare its instances by address alone.
class Bus {};

// Scoped, so a child scope gets a facade of its own rather than the one of its parent.
void registerKernel(di::ContainerBuilder& b) {
    b.Register<ContainerWrapper>(Lifetime::Scoped).AsImplementedInterfaces();
    b.Register<ContainerAdapter>(Lifetime::Scoped).AsImplementedInterfaces();
}

template <int N>
void addRecorder(di::ContainerBuilder& b, std::shared_ptr<Journal> journal, std::string name, bool throws = false) {
    // The factory captures by value because it may run after this function has returned and its
    // arguments are gone.
    b.Register<NumberedRecorder<N>>(Lifetime::Singleton, [=](Scope&) {
         return std::make_shared<NumberedRecorder<N>>(journal, name, throws);
     }).AsImplementedInterfaces();
}

// A scoped registration made in the root also applies to its descendants, each with its own
// instance, while the singleton resolved from the grandchild is the very object the root holds.
TEST(Container, ScopedRegistrationGivesOneInstancePerScopeAndSingletonsAreShared) {
    struct Shared {};
    auto app = Scope::CreateRoot([](di::ContainerBuilder& b) {
        registerKernel(b);
        b.Register<Bus>(Lifetime::Scoped);
        b.Register<Shared>(Lifetime::Singleton);
    });
    auto main = app->CreateChild({});
    auto world = main->CreateChild({});

    EXPECT_NE(main->Resolve<Bus>(), world->Resolve<Bus>());
    EXPECT_NE(app->Resolve<Bus>(), main->Resolve<Bus>());
    EXPECT_EQ(main->Resolve<Bus>(), main->Resolve<Bus>());
    EXPECT_EQ(app->Resolve<Shared>(), world->Resolve<Shared>());

    // Each scope's facade is bound to its own container.
    auto mainFacade = main->Resolve<IDependencyContainer>();
    auto worldFacade = world->Resolve<IDependencyContainer>();
    EXPECT_NE(mainFacade, worldFacade);
    EXPECT_EQ(mainFacade->Resolve<Bus>(), main->Resolve<Bus>());
    EXPECT_EQ(worldFacade->Resolve<Bus>(), world->Resolve<Bus>());
}

TEST(Container, ScopeSeesItselfAndItsAncestorsButNeverItsChildren) {
    struct InApp {};
    struct InMain {};
    struct InWorld {};
    auto app = Scope::CreateRoot([](di::ContainerBuilder& b) { b.Register<InApp>(Lifetime::Singleton); });
    auto main = app->CreateChild([](di::ContainerBuilder& b) { b.Register<InMain>(Lifetime::Singleton); });
    auto world = main->CreateChild([](di::ContainerBuilder& b) { b.Register<InWorld>(Lifetime::Singleton); });

    // A row holds a scope and, for each of the three types, whether a lookup from that scope
    // should find it. Lookups climb towards the root, so the rows gain one hit per level.
    struct Case {
        Scope* scope;
        bool app, main, world;
    };
    const Case cases[] = {
        {app.get(), true, false, false}, {main.get(), true, true, false}, {world.get(), true, true, true}};
    for (const auto& c : cases) {
        std::shared_ptr<InApp> a;
        std::shared_ptr<InMain> m;
        std::shared_ptr<InWorld> w;
        EXPECT_EQ(c.scope->TryResolve(a), c.app);
        EXPECT_EQ(c.scope->TryResolve(m), c.main);
        EXPECT_EQ(c.scope->TryResolve(w), c.world);
    }
    // A failed TryResolve reports false, while Resolve throws for the same miss.
    EXPECT_THROW(app->Resolve<InWorld>(), di::ResolveError);
}

// In the root, "a" and "b" start, "c" throws, and "d" is therefore skipped. The exception is
// logged and does not leave Start, so the child scope can still be started and runs "x" and "y".
TEST(Container, InitialisationFollowsRegistrationOrderAndAThrowEndsOnlyThatScopesPass) {
    engine::LogCapture log;
    auto journal = std::make_shared<Journal>();
    auto app = Scope::CreateRoot([&](di::ContainerBuilder& b) {
        registerKernel(b);
        addRecorder<1>(b, journal, "a");
        addRecorder<2>(b, journal, "b");
        addRecorder<3>(b, journal, "c", true);
        addRecorder<4>(b, journal, "d");
    });
    auto scene = app->CreateChild([&](di::ContainerBuilder& b) {
        addRecorder<5>(b, journal, "x");
        addRecorder<6>(b, journal, "y");
    });
    EXPECT_TRUE(journal->lines.empty()) << "nothing initialises while scopes are built";

    app->Start();
    scene->Start();
    // A repeated start must add no lines; otherwise "init a" and "init b" would show up twice.
    app->Start(); // once only

    EXPECT_EQ(journal->lines, (std::vector<std::string>{"init a", "init b", "init x", "init y"}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Exception, "c failed"));
}

// Neither scope is started, so the journal holds no init lines and shows that frame calls do not
// depend on a start. Ticking the child does not reach the parent's "a".
TEST(Container, FrameCallsAndDisposalRunPerScopeInRegistrationOrder) {
    auto journal = std::make_shared<Journal>();
    auto app = Scope::CreateRoot([&](di::ContainerBuilder& b) {
        registerKernel(b);
        addRecorder<1>(b, journal, "a");
    });
    auto scene = app->CreateChild([&](di::ContainerBuilder& b) {
        addRecorder<2>(b, journal, "x");
        addRecorder<3>(b, journal, "y");
    });
    scene->Tick();
    scene->FixedTick();
    scene->LateTick();
    // Releasing the last pointer to the scope disposes its services, here in the order of
    // registration and not in reverse.
    scene.reset();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"tick x", "tick y", "fixed x", "fixed y", "late x", "late y",
                                                        "dispose x", "dispose y"}));
    journal->lines.clear();
    app->Tick();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"tick a"}));
}

// Two implementations share this interface, so a test can tell which registration or argument an
// object came from.
class ILogLike {
public:
    virtual ~ILogLike() = default;
};
class LogLike : public ILogLike {};
class OtherLog : public ILogLike {};

class NeedsLogAndText {
public:
    using Dependencies = di::Deps<ILogLike, std::string>;
    NeedsLogAndText(std::shared_ptr<ILogLike> log, std::string text) : log(std::move(log)), text(std::move(text)) {}
    std::shared_ptr<ILogLike> log;
    std::string text;
};

TEST(Container, InstantiateTakesMatchingExtraArgumentsAndResolvesTheRest) {
    auto app = Scope::CreateRoot([](di::ContainerBuilder& b) {
        registerKernel(b);
        b.Register<LogLike>(Lifetime::Singleton).AsImplementedInterfaces().As<ILogLike>();
    });
    auto facade = app->Resolve<IDependencyContainer>();
    auto registeredLog = app->Resolve<ILogLike>();

    // The text is matched by type to the argument passed in, and the log, for which nothing was
    // passed, comes from the scope.
    auto made = facade->Instantiate<NeedsLogAndText>({Parameter::of(std::string("hello"))});
    EXPECT_EQ(made->text, "hello");
    EXPECT_EQ(made->log, registeredLog);

    // An empty object matches nothing; an object of a derived class matches its base parameter.
    auto withNull = facade->Instantiate<NeedsLogAndText>(
        {Parameter::of(std::shared_ptr<ILogLike>()), Parameter::of(std::string("t"))});
    EXPECT_EQ(withNull->log, registeredLog);
    auto other = std::make_shared<OtherLog>();
    // The argument wins over the registered log: the object receives the OtherLog although a
    // LogLike is available.
    auto withOther = facade->Instantiate<NeedsLogAndText>({Parameter::of(other), Parameter::of(std::string("t"))});
    EXPECT_EQ(withOther->log.get(), other.get());

    // Nothing supplies the text here, neither the scope nor an argument, so the creation fails
    // instead of using an empty string.
    EXPECT_THROW(facade->Instantiate<NeedsLogAndText>(), di::ResolveError);
}

class Injected {
public:
    // Its parameter types tell the container what to resolve, so adding a parameter here adds a
    // dependency.
    void Inject(std::shared_ptr<ILogLike> log, std::shared_ptr<IDependencyContainer> container) {
        this->log = std::move(log);
        this->container = std::move(container);
    }
    std::shared_ptr<ILogLike> log;
    std::shared_ptr<IDependencyContainer> container;
};

// The log is registered in the root and found from the child through its ancestors. The container,
// being scoped, must be the child's own, which shows that resolving began in the scope that was
// asked.
TEST(Container, InjectFillsAnExistingObjectFromTheScopeAsked) {
    auto app = Scope::CreateRoot([](di::ContainerBuilder& b) {
        registerKernel(b);
        b.Register<LogLike>(Lifetime::Singleton).As<ILogLike>();
    });
    auto scene = app->CreateChild({});
    Injected object;
    scene->Resolve<IDependencyContainer>()->Inject(object);
    EXPECT_EQ(object.log, app->Resolve<ILogLike>());
    EXPECT_EQ(object.container, scene->Resolve<IDependencyContainer>());
}

TEST(Container, BuildStepsRunWhileTheScopeIsBuilt) {
    auto journal = std::make_shared<Journal>();
    // Its Initialize belongs to the build of the scope, unlike that of the recorder, which waits
    // for Start.
    struct BuildInit : di::IBuildInitializable {
        std::shared_ptr<Journal> journal;
        void Initialize() override { journal->lines.push_back("container init"); }
    };
    auto app = Scope::CreateRoot([&](di::ContainerBuilder& b) {
        registerKernel(b);
        b.Register<BuildInit>(Lifetime::Singleton, [&](Scope&) {
             auto s = std::make_shared<BuildInit>();
             s->journal = journal;
             return s;
         }).AsImplementedInterfaces();
        addRecorder<1>(b, journal, "a");
        // Registered last and yet run first: build callbacks come before the container's own
        // initialisation step, and both are done when CreateRoot returns.
        b.RegisterBuildCallback([&](Scope&) { journal->lines.push_back("callback"); });
    });
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"callback", "container init"}));
    app->Start();
    EXPECT_EQ(journal->lines.back(), "init a");
}

// The child's list starts with the root's LogLike and ends with its own OtherLog. The root lists
// just its own entry, since lookups do not go down.
TEST(Container, ResolveAllListsAncestorsFirstInRegistrationOrder) {
    auto app =
        Scope::CreateRoot([](di::ContainerBuilder& b) { b.Register<LogLike>(Lifetime::Singleton).As<ILogLike>(); });
    auto scene =
        app->CreateChild([](di::ContainerBuilder& b) { b.Register<OtherLog>(Lifetime::Singleton).As<ILogLike>(); });
    auto all = scene->ResolveAll<ILogLike>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(dynamic_cast<LogLike*>(all[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<OtherLog*>(all[1].get()), nullptr);
    EXPECT_EQ(app->ResolveAll<ILogLike>().size(), 1u);
}

} // namespace
} // namespace framework
