#pragma once

#include "framework/di/lifecycle.h"
#include "framework/di/parameter.h"
#include "framework/di/type_id.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// The dependency-injection container: registrations, a tree of scopes, constructor and member injection,
// and the scope's entry points. A request is served by the scope and its ancestors, never by its children.
namespace framework::di {

enum class Lifetime { Singleton, Scoped, Transient };

// What a class needs from the container: `using Dependencies = di::Deps<SignalBus, ILogService>;` and a
// constructor taking the matching InjectedType of each, in that order.
template <typename... Ts>
struct Deps {};

class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Scope;
using Factory = std::function<std::shared_ptr<void>(Scope&, const std::vector<Parameter>&)>;
using Caster = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);

struct Registration {
    TypeId implementation = nullptr;
    Lifetime lifetime = Lifetime::Singleton;
    Factory factory;
    std::vector<std::pair<TypeId, Caster>> exposed;
    std::shared_ptr<void> instance; // a singleton's one instance, held by the registering scope

    Caster casterFor(TypeId id) const {
        for (const auto& [type, caster] : exposed) {
            if (type == id) {
                return caster;
            }
        }
        return nullptr;
    }
};

namespace detail {

template <typename T>
struct SharedTarget {};
template <typename T>
struct SharedTarget<std::shared_ptr<T>> {
    using type = T;
};

template <typename T>
concept HasDependencies = requires {
    typename T::Dependencies;
};

template <typename T>
concept HasInjectMember = requires {
    &T::Inject;
};

template <typename T>
concept HasInterfaces = requires {
    typename T::Interfaces;
};

template <typename I, typename T>
std::shared_ptr<void> upcast(const std::shared_ptr<void>& p) {
    return std::static_pointer_cast<I>(std::static_pointer_cast<T>(p));
}

} // namespace detail

// A type value: the identity of a class and, when it can be built, how to build it with injection.
struct Type {
    TypeId id = nullptr;
    Factory construct;
};

// An existing object to fill through its Inject member.
struct InjectTarget {
    void* object = nullptr;
    void (*inject)(Scope&, void*) = nullptr;
};

template <typename T>
class RegistrationBuilder {
public:
    explicit RegistrationBuilder(Registration* registration) : registration_(registration) {}

    template <typename I>
    RegistrationBuilder& As() {
        static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>, "a class registers only as its own bases");
        if (!registration_->casterFor(typeOf<I>())) {
            registration_->exposed.emplace_back(typeOf<I>(), &detail::upcast<I, T>);
        }
        return *this;
    }

    RegistrationBuilder& AsSelf() { return As<T>(); }

    // The interfaces the class lists in `using Interfaces = di::TypeList<...>`, and every lifecycle interface
    // it implements, in that order.
    RegistrationBuilder& AsImplementedInterfaces() {
        if constexpr (detail::HasInterfaces<T>) {
            asList(typename T::Interfaces{});
        }
        asList(TypeList<framework::IInitializable, framework::ITickable, framework::ILateTickable,
                        framework::IFixedTickable, framework::ILateDisposable, IBuildInitializable, IStartable,
                        di::ITickable, di::ILateTickable, di::IFixedTickable, IPostTickable, IDisposable>{});
        return *this;
    }

    Registration& registration() { return *registration_; }

private:
    template <typename... Is>
    void asList(TypeList<Is...>) {
        (asIfBase<Is>(), ...);
    }
    template <typename I>
    void asIfBase() {
        if constexpr (std::is_base_of_v<I, T>) {
            As<I>();
        }
    }

    Registration* registration_;
};

class ContainerBuilder {
public:
    // Registers T built by constructor injection.
    template <typename T>
    RegistrationBuilder<T> Register(Lifetime lifetime);

    // Registers T made by the given factory (then filled through its Inject member, if any).
    template <typename T>
    RegistrationBuilder<T> Register(Lifetime lifetime, std::function<std::shared_ptr<T>(Scope&)> factory);

    // Registers an existing object as a single instance.
    template <typename T>
    RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance);

    // Runs once the scope's container has been built, in registration order.
    void RegisterBuildCallback(std::function<void(Scope&)> callback) { callbacks_.push_back(std::move(callback)); }

    bool Exists(TypeId id) const;
    std::size_t Count() const { return registrations_.size(); }

private:
    friend class Scope;
    Registration& add(TypeId implementation, Lifetime lifetime, Factory factory);

    std::vector<std::unique_ptr<Registration>> registrations_;
    std::vector<std::function<void(Scope&)>> callbacks_;
};

class Scope : public std::enable_shared_from_this<Scope> {
public:
    using Installer = std::function<void(ContainerBuilder&)>;

    static std::shared_ptr<Scope> CreateRoot(const Installer& install);
    std::shared_ptr<Scope> CreateChild(const Installer& install);

    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

    // By type value.
    bool TryResolve(TypeId id, std::shared_ptr<void>& out);
    std::shared_ptr<void> Resolve(TypeId id);
    // Every registration of the type, the root scope's first, each scope's in registration order.
    std::vector<std::shared_ptr<void>> ResolveAll(TypeId id);
    // This scope's own registrations of the type, after its per-scope instances of inherited scoped ones.
    std::vector<std::shared_ptr<void>> ResolveOwn(TypeId id);
    std::shared_ptr<void> Instantiate(const Type& type, const std::vector<Parameter>& extra = {});
    void Inject(const InjectTarget& target);

    template <typename T>
    bool TryResolve(std::shared_ptr<T>& out);
    template <typename T>
    std::shared_ptr<T> Resolve();
    template <typename T>
    std::vector<std::shared_ptr<T>> ResolveAll();
    template <typename T>
    std::vector<std::shared_ptr<T>> ResolveOwn();
    template <typename T>
    std::shared_ptr<T> Instantiate(const std::vector<Parameter>& extra = {});
    template <typename T>
    void Inject(T& object);

    Scope* Parent() const { return parent_.get(); }
    bool Disposed() const { return disposed_; }

    // Entry points, called by whatever drives the scope through the frame. An exception that leaves one
    // entry point is logged and the others still run.
    void Start();
    void Tick();
    void LateTick();
    void FixedTick();
    void PostTick();
    // Disposes the entry points, then drops the scope's instances, newest first. Runs once.
    void Dispose();

private:
    explicit Scope(std::shared_ptr<Scope> parent);
    void build(const Installer& install);
    Registration* find(TypeId id, Scope*& owner) const;
    std::shared_ptr<void> instanceFor(Registration& registration, Scope& owner);
    std::shared_ptr<void> create(Registration& registration, Scope& resolver);
    template <typename Entry, typename Call>
    void runEntries(std::vector<std::shared_ptr<Entry>>& entries, Call call);

    std::shared_ptr<Scope> parent_;
    std::vector<std::unique_ptr<Registration>> registrations_;
    std::map<TypeId, std::vector<Registration*>> index_;
    std::map<const Registration*, std::shared_ptr<void>> scoped_;
    std::vector<std::shared_ptr<void>> created_;
    std::vector<const Registration*> resolving_;

    std::vector<std::shared_ptr<IStartable>> startables_;
    std::vector<std::shared_ptr<di::ITickable>> tickables_;
    std::vector<std::shared_ptr<di::ILateTickable>> lateTickables_;
    std::vector<std::shared_ptr<di::IFixedTickable>> fixedTickables_;
    std::vector<std::shared_ptr<IPostTickable>> postTickables_;
    std::vector<std::shared_ptr<IDisposable>> disposables_;
    bool started_ = false;
    bool disposed_ = false;
};

// ---- construction with injection ----

namespace detail {

template <typename D>
InjectedType<D> argument(Scope& scope, const std::vector<Parameter>& extra) {
    for (const auto& p : extra) {
        if (auto v = p.template match<D>()) {
            return std::move(*v);
        }
    }
    if constexpr (isValueDependency<D>) {
        throw ResolveError(std::string("No argument given for a parameter of type: ") + std::string(fullTypeName<D>()));
    } else {
        return scope.Resolve<D>();
    }
}

template <typename T, typename... D>
std::shared_ptr<T> constructWith(Scope& scope, const std::vector<Parameter>& extra, Deps<D...>) {
    // Braced initialisation resolves the dependencies left to right.
    std::tuple<InjectedType<D>...> args{argument<D>(scope, extra)...};
    return std::apply([](auto&... a) { return std::make_shared<T>(std::move(a)...); }, args);
}

template <typename T, typename C, typename... A>
void callInject(Scope& scope, T& object, void (C::*)(A...)) {
    std::tuple<std::decay_t<A>...> args{scope.Resolve<typename SharedTarget<std::decay_t<A>>::type>()...};
    std::apply([&](auto&... a) { object.Inject(std::move(a)...); }, args);
}

template <typename T>
void injectMembers(Scope& scope, T& object) {
    if constexpr (HasInjectMember<T>) {
        callInject(scope, object, &T::Inject);
    }
}

template <typename T>
std::shared_ptr<T> construct(Scope& scope, const std::vector<Parameter>& extra) {
    std::shared_ptr<T> object;
    if constexpr (HasDependencies<T>) {
        object = constructWith<T>(scope, extra, typename T::Dependencies{});
    } else {
        object = std::make_shared<T>();
    }
    injectMembers(scope, *object);
    return object;
}

} // namespace detail

template <typename T>
Type typeValue() {
    Type type{typeOf<T>(), nullptr};
    if constexpr (!std::is_abstract_v<T>) {
        type.construct = [](Scope& scope, const std::vector<Parameter>& extra) -> std::shared_ptr<void> {
            return detail::construct<T>(scope, extra);
        };
    }
    return type;
}

template <typename T>
InjectTarget injectTarget(T& object) {
    return {&object, [](Scope& scope, void* raw) { detail::injectMembers(scope, *static_cast<T*>(raw)); }};
}

// ---- template members ----

template <typename T>
RegistrationBuilder<T> ContainerBuilder::Register(Lifetime lifetime) {
    static_assert(!std::is_abstract_v<T>, "register a concrete class");
    auto& r =
        add(typeOf<T>(), lifetime, [](Scope& scope, const std::vector<Parameter>& extra) -> std::shared_ptr<void> {
            return detail::construct<T>(scope, extra);
        });
    return RegistrationBuilder<T>(&r);
}

template <typename T>
RegistrationBuilder<T> ContainerBuilder::Register(Lifetime lifetime,
                                                  std::function<std::shared_ptr<T>(Scope&)> factory) {
    auto& r = add(typeOf<T>(), lifetime,
                  [factory = std::move(factory)](Scope& scope, const std::vector<Parameter>&) -> std::shared_ptr<void> {
                      auto object = factory(scope);
                      detail::injectMembers(scope, *object);
                      return object;
                  });
    return RegistrationBuilder<T>(&r);
}

template <typename T>
RegistrationBuilder<T> ContainerBuilder::RegisterInstance(std::shared_ptr<T> instance) {
    auto& r = add(typeOf<T>(), Lifetime::Singleton, nullptr);
    r.instance = std::move(instance);
    return RegistrationBuilder<T>(&r);
}

template <typename T>
bool Scope::TryResolve(std::shared_ptr<T>& out) {
    std::shared_ptr<void> raw;
    if (!TryResolve(typeOf<T>(), raw)) {
        return false;
    }
    out = std::static_pointer_cast<T>(raw);
    return true;
}

template <typename T>
std::shared_ptr<T> Scope::Resolve() {
    return std::static_pointer_cast<T>(Resolve(typeOf<T>()));
}

template <typename T>
std::vector<std::shared_ptr<T>> Scope::ResolveAll() {
    std::vector<std::shared_ptr<T>> result;
    for (auto& p : ResolveAll(typeOf<T>())) {
        result.push_back(std::static_pointer_cast<T>(p));
    }
    return result;
}

template <typename T>
std::vector<std::shared_ptr<T>> Scope::ResolveOwn() {
    std::vector<std::shared_ptr<T>> result;
    for (auto& p : ResolveOwn(typeOf<T>())) {
        result.push_back(std::static_pointer_cast<T>(p));
    }
    return result;
}

template <typename T>
std::shared_ptr<T> Scope::Instantiate(const std::vector<Parameter>& extra) {
    return std::static_pointer_cast<T>(Instantiate(typeValue<T>(), extra));
}

template <typename T>
void Scope::Inject(T& object) {
    Inject(injectTarget(object));
}

} // namespace framework::di
