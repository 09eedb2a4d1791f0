/*
 * Builds a tree of scopes and serves requests from them. An installer fills a builder, whose
 * registrations move into the new scope and are indexed by exposed type. A request finds its
 * registration here or in an ancestor, takes the cached instance or creates one, and casts it to
 * the requested type. The entry points are collected while the scope is built and driven by the
 * frame calls until disposal.
 */
#include "framework/di/container.h"

#include "engine/log/log.h"

#include <algorithm>

namespace framework::di {

bool ContainerBuilder::Exists(TypeId id) const {
    // A registration exposed as nothing is exposed as its own type once the scope is built.
    return std::any_of(registrations_.begin(), registrations_.end(), [id](const auto& r) {
        return r->casterFor(id) != nullptr || (r->exposed.empty() && r->implementation == id);
    });
}

// Each registration has its own allocation, so the returned reference stays valid while the list
// grows and after it moves into the scope.
Registration& ContainerBuilder::add(TypeId implementation, Lifetime lifetime, Factory factory) {
    auto r = std::make_unique<Registration>();
    r->implementation = implementation;
    r->lifetime = lifetime;
    r->factory = std::move(factory);
    registrations_.push_back(std::move(r));
    return *registrations_.back();
}

Scope::Scope(std::shared_ptr<Scope> parent) : parent_(std::move(parent)) {}

Scope::~Scope() {
    Dispose();
}

std::shared_ptr<Scope> Scope::CreateRoot(const Installer& install) {
    std::shared_ptr<Scope> scope(new Scope(nullptr));
    scope->build(install);
    return scope;
}

std::shared_ptr<Scope> Scope::CreateChild(const Installer& install) {
    // The child keeps its ancestors alive; no scope holds its children.
    std::shared_ptr<Scope> child(new Scope(shared_from_this()));
    child->build(install);
    return child;
}

void Scope::build(const Installer& install) {
    ContainerBuilder builder;
    if (install) {
        install(builder);
    }
    registrations_ = std::move(builder.registrations_);
    for (auto& r : registrations_) {
        if (r->exposed.empty()) {
            r->exposed.emplace_back(r->implementation, [](const std::shared_ptr<void>& p) { return p; });
        }
        // Entries keep registration order, so with A and then B exposed as the same type, Resolve
        // gives B while ResolveAll gives A, B.
        for (const auto& [type, caster] : r->exposed) {
            index_[type].push_back(r.get());
        }
    }
    for (auto& callback : builder.callbacks_) {
        callback(*this);
    }
    // The container's own initialisation step runs while the scope is built; then the frame receivers are
    // collected, which creates them (and what they collect) now.
    for (auto& entry : ResolveOwn<IBuildInitializable>()) {
        entry->Initialize();
    }
    // A singleton or scoped service exposed as several of these interfaces is one object in each
    // list; a transient gets a new object per list.
    startables_ = ResolveOwn<IStartable>();
    tickables_ = ResolveOwn<di::ITickable>();
    lateTickables_ = ResolveOwn<di::ILateTickable>();
    fixedTickables_ = ResolveOwn<di::IFixedTickable>();
    postTickables_ = ResolveOwn<IPostTickable>();
    disposables_ = ResolveOwn<IDisposable>();
}

// The nearest scope wins, so a child's registration hides an ancestor's. The owner is reported
// because a singleton must be built in the scope that registered it.
Registration* Scope::find(TypeId id, Scope*& owner) const {
    for (const Scope* s = this; s; s = s->parent_.get()) {
        if (auto it = s->index_.find(id); it != s->index_.end()) {
            owner = const_cast<Scope*>(s);
            return it->second.back();
        }
    }
    return nullptr;
}

bool Scope::TryResolve(TypeId id, std::shared_ptr<void>& out) {
    if (id == typeOf<Scope>()) {
        // Not owning: whoever asks for its scope lives inside it.
        out = std::shared_ptr<void>(std::shared_ptr<void>(), this);
        return true;
    }
    Scope* owner = nullptr;
    Registration* r = find(id, owner);
    if (!r) {
        return false;
    }
    out = r->casterFor(id)(instanceFor(*r, *owner));
    return true;
}

std::shared_ptr<void> Scope::Resolve(TypeId id) {
    std::shared_ptr<void> out;
    if (!TryResolve(id, out)) {
        throw ResolveError("No such registration of type: " + std::string(id->fullName));
    }
    return out;
}

std::vector<std::shared_ptr<void>> Scope::ResolveAll(TypeId id) {
    std::vector<Scope*> chain;
    for (Scope* s = this; s; s = s->parent_.get()) {
        chain.push_back(s);
    }
    std::vector<std::shared_ptr<void>> result;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (auto found = (*it)->index_.find(id); found != (*it)->index_.end()) {
            for (Registration* r : found->second) {
                result.push_back(r->casterFor(id)(instanceFor(*r, **it)));
            }
        }
    }
    return result;
}

std::vector<std::shared_ptr<void>> Scope::ResolveOwn(TypeId id) {
    std::vector<std::shared_ptr<void>> result;
    std::vector<Scope*> ancestors;
    for (Scope* s = parent_.get(); s; s = s->parent_.get()) {
        ancestors.push_back(s);
    }
    // Only scoped registrations are taken from ancestors, because a singleton is driven by the
    // scope that registered it. With a singleton and a scoped tickable in the root, a child drives
    // its own instance of the scoped one and leaves the singleton to the root.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        for (auto& r : (*it)->registrations_) {
            if (r->lifetime == Lifetime::Scoped) {
                if (Caster caster = r->casterFor(id)) {
                    result.push_back(caster(instanceFor(*r, **it)));
                }
            }
        }
    }
    for (auto& r : registrations_) {
        if (Caster caster = r->casterFor(id)) {
            result.push_back(caster(instanceFor(*r, *this)));
        }
    }
    return result;
}

std::shared_ptr<void> Scope::instanceFor(Registration& registration, Scope& owner) {
    switch (registration.lifetime) {
    case Lifetime::Singleton:
        if (!registration.instance) {
            // Built from the owning scope even when a child asks, so its dependencies can't come
            // from that child.
            registration.instance = owner.create(registration, owner);
        }
        return registration.instance;
    case Lifetime::Scoped: {
        // One instance in every scope that resolves it, built from that scope.
        auto& slot = scoped_[&registration];
        // Creating may add dependencies to scoped_, but map insertion leaves this reference valid.
        // If it throws, the slot stays empty and the next request tries again.
        if (!slot) {
            slot = create(registration, *this);
        }
        return slot;
    }
    case Lifetime::Transient:
        return create(registration, *this);
    }
    return nullptr;
}

std::shared_ptr<void> Scope::create(Registration& registration, Scope& resolver) {
    if (disposed_) {
        throw ResolveError("Scope already disposed: " + std::string(registration.implementation->fullName));
    }
    // resolving_ is the stack of registrations this scope is building. If A needs B and B needs A,
    // it holds A, B when A is requested again, which throws here instead of recursing without end.
    if (std::find(resolving_.begin(), resolving_.end(), &registration) != resolving_.end()) {
        throw ResolveError("Circular dependency detected: " + std::string(registration.implementation->fullName));
    }
    resolving_.push_back(&registration);
    std::shared_ptr<void> object;
    try {
        object = registration.factory(resolver, {});
    } catch (...) {
        // Without this pop a later retry would be reported as a circular dependency.
        resolving_.pop_back();
        throw;
    }
    resolving_.pop_back();
    created_.push_back(object);
    return object;
}

// The result is neither cached nor recorded in created_, so the scope does not keep it alive.
std::shared_ptr<void> Scope::Instantiate(const Type& type, const std::vector<Parameter>& extra) {
    if (!type.construct) {
        throw ResolveError("Cannot instantiate type: " + std::string(type.id->fullName));
    }
    return type.construct(*this, extra);
}

void Scope::Inject(const InjectTarget& target) {
    if (target.object && target.inject) {
        target.inject(*this, target.object);
    }
}

template <typename Entry, typename Call>
void Scope::runEntries(std::vector<std::shared_ptr<Entry>>& entries, Call call) {
    if (disposed_) {
        return;
    }
    // Copy: an entry may end the scope's frame work (a scene unload) while it runs.
    const auto snapshot = entries;
    // disposed_ is checked only before the copy, so if an entry disposes the scope, the rest of
    // this pass still runs on the copy.
    for (const auto& entry : snapshot) {
        try {
            call(*entry);
        } catch (...) {
            engine::log::currentException();
        }
    }
}

void Scope::Start() {
    if (std::exchange(started_, true)) {
        return;
    }
    runEntries(startables_, [](IStartable& e) { e.Start(); });
}

void Scope::Tick() {
    runEntries(tickables_, [](di::ITickable& e) { e.Tick(); });
}

void Scope::LateTick() {
    runEntries(lateTickables_, [](di::ILateTickable& e) { e.LateTick(); });
}

void Scope::FixedTick() {
    runEntries(fixedTickables_, [](di::IFixedTickable& e) { e.FixedTick(); });
}

void Scope::PostTick() {
    runEntries(postTickables_, [](IPostTickable& e) { e.PostTick(); });
}

void Scope::Dispose() {
    if (disposed_) {
        return;
    }
    // Must come before disposed_ is set: after that runEntries returns at once, and create refuses
    // to build anything an entry still resolves.
    runEntries(disposables_, [](IDisposable& e) { e.Dispose(); });
    disposed_ = true;
    startables_.clear();
    tickables_.clear();
    lateTickables_.clear();
    fixedTickables_.clear();
    postTickables_.clear();
    disposables_.clear();
    scoped_.clear();
    for (auto it = registrations_.rbegin(); it != registrations_.rend(); ++it) {
        (*it)->instance.reset();
    }
    // An object enters created_ only when its factory returns, after the dependencies made for it.
    // If A needed B, the list is B, A, and popping from the back releases A first.
    while (!created_.empty()) {
        created_.pop_back();
    }
}

} // namespace framework::di
