/*
 * Gives models, views and presenters their base classes and creates presenters through the
 * container. MvpFactory has the container instantiate the presenter, then passes it the model
 * through Initialize. Creating the view is a separate step that the factory does not take.
 */
#pragma once

#include "framework/di/dependency_container.h"

#include <memory>

namespace framework {

// The app template's small model-view-presenter classes.
class IModel {
public:
    virtual ~IModel() = default;
};

class IView {
public:
    virtual ~IView() = default;
};

class IPresenter {
public:
    virtual ~IPresenter() = default;
    virtual void Initialize(std::shared_ptr<IModel> model) = 0;
};

template <typename TModel, typename TView>
class BasePresenter : public IPresenter {
public:
    // Ignores the model, so Model stays null unless a derived class overrides this or sets the
    // member itself.
    void Initialize(std::shared_ptr<IModel>) override {}
    virtual void CreateView() = 0;
    virtual void CreateViewAsync() = 0;
    virtual void DestroyView() = 0;
    virtual void DestroyViewAsync() = 0;

    std::shared_ptr<TModel> Model;
    std::shared_ptr<TView> View;
};

// Factories of values from 0 to 10 typed arguments.
template <typename TValue, typename... TParams>
class IFactory {
public:
    // Checked at compile time: ten parameters are accepted, eleven stop the build.
    static_assert(sizeof...(TParams) <= 10);
    virtual ~IFactory() = default;
    virtual TValue Create(TParams... params) = 0;
};

class MvpFactory {
public:
    using Dependencies = di::Deps<IDependencyContainer>;

    explicit MvpFactory(std::shared_ptr<IDependencyContainer> container) : container(std::move(container)) {}

    template <typename T>
    std::shared_ptr<T> Create(std::shared_ptr<IModel> model) {
        // T must have an Initialize that accepts a shared IModel.
        auto presenter = container->Instantiate<T>();
        presenter->Initialize(std::move(model));
        return presenter;
    }

private:
    std::shared_ptr<IDependencyContainer> container;
};

} // namespace framework
