#pragma once

#include "framework/di/container.h"
#include "framework/di/injectable_component.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace framework {

using Parameter = di::Parameter;

// The facade every other part of the code uses instead of the container itself. The virtual operations are
// the type-value forms, in slot order; the typed forms are templates over them and sit beside their slot.
class IDependencyContainer {
public:
    virtual ~IDependencyContainer() = default;

    virtual bool TryResolve(di::TypeId type, std::shared_ptr<void>& out) = 0;
    template <typename T>
    bool TryResolve(std::shared_ptr<T>& out) {
        std::shared_ptr<void> raw;
        if (!TryResolve(di::typeOf<T>(), raw)) {
            return false;
        }
        out = std::static_pointer_cast<T>(raw);
        return true;
    }

    virtual std::shared_ptr<void> Resolve(di::TypeId type) = 0;
    template <typename T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(Resolve(di::typeOf<T>()));
    }

    virtual std::vector<std::shared_ptr<void>> ResolveAll(di::TypeId type) = 0;
    template <typename T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        std::vector<std::shared_ptr<T>> result;
        for (auto& p : ResolveAll(di::typeOf<T>())) {
            result.push_back(std::static_pointer_cast<T>(p));
        }
        return result;
    }

    // Builds any class, registered or not; each extra argument fills the constructor parameter it matches.
    virtual std::shared_ptr<void> Instantiate(const di::Type& type, const std::vector<Parameter>& extra) = 0;
    template <typename T>
    std::shared_ptr<T> Instantiate(const std::vector<Parameter>& extra = {}) {
        const di::Type type = di::typeValue<T>();
        auto made = Instantiate(type, extra);
        if (!made) {
            throw std::bad_cast();
        }
        return std::static_pointer_cast<T>(made);
    }

    virtual void Inject(const di::InjectTarget& target) = 0;
    template <typename T>
    void Inject(T& object) {
        Inject(di::injectTarget(object));
    }

    // Every injectable component of the object and its children.
    virtual void InjectSceneObject(engine::GameObject& object) = 0;
    // Instantiates the template as a scene object, injects it and returns it.
    virtual engine::GameObject& InstantiateTemplate(const engine::GameObject& original) = 0;
};

// The facade of one scope. Registered scoped, so each scope has its own wrapper bound to its own container.
class ContainerWrapper : public IDependencyContainer {
public:
    using Dependencies = di::Deps<di::Scope>;
    using Interfaces = di::TypeList<IDependencyContainer>;

    explicit ContainerWrapper(std::shared_ptr<di::Scope> container) : container_(std::move(container)) {}

    bool TryResolve(di::TypeId type, std::shared_ptr<void>& out) override { return container_->TryResolve(type, out); }
    std::shared_ptr<void> Resolve(di::TypeId type) override { return container_->Resolve(type); }
    std::vector<std::shared_ptr<void>> ResolveAll(di::TypeId type) override { return container_->ResolveAll(type); }
    std::shared_ptr<void> Instantiate(const di::Type& type, const std::vector<Parameter>& extra) override {
        return container_->Instantiate(type, extra);
    }
    void Inject(const di::InjectTarget& target) override { container_->Inject(target); }
    void InjectSceneObject(engine::GameObject& object) override { di::InjectSceneObject(*container_, object); }
    engine::GameObject& InstantiateTemplate(const engine::GameObject& original) override {
        return di::InstantiateTemplate(*container_, original);
    }

    using IDependencyContainer::Inject;
    using IDependencyContainer::Instantiate;
    using IDependencyContainer::Resolve;
    using IDependencyContainer::ResolveAll;
    using IDependencyContainer::TryResolve;

    di::Scope& Container() const { return *container_; }

private:
    std::shared_ptr<di::Scope> container_; // not owning: the wrapper lives inside its scope
};

} // namespace framework
