#pragma once

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/task.h"
#include "framework/di/dependency_container.h"
#include "framework/di/type_id.h"
#include "framework/ui/ui_interfaces.h"
#include "framework/ui/view_templates.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace framework {

// The base component of every cell view.
class TViewMono : public engine::Component, public IUIView {};

// The cell presenter interfaces: IUIItemPresenter<> shows or hides its view; IUIItemPresenter<TView, TModel> is what
// a list owner drives (attach a view from the cell template or an existing one, then bind a model).
template <typename... Ts>
class IUIItemPresenter;

template <>
class IUIItemPresenter<> : public IUIPresenter {
public:
    virtual void SetActiveView(bool active) = 0;
};

template <typename TView, typename TModel>
class IUIItemPresenter<TView, TModel> {
public:
    virtual ~IUIItemPresenter() = default;
    virtual engine::Task<void> SetView(engine::GameObject& parent) = 0;
    virtual void SetView(TView* view) = 0;
    virtual void BindData(const TModel& model) = 0;
};

// The one-model presenter interface with its Init; nothing implements it.
template <typename TModel>
class IUIPresenterWithModel : public IUIPresenter {
public:
    virtual void Init(IUIView* view, const TModel& model) = 0;
};

template <typename TView, typename... TModels>
class BaseUIItemPresenter;

// A cell's presenter: created by whoever shows the list, given a view made from the cell template (keyed by the
// view's short class name) or an existing one. The view belongs to the scene and is never destroyed here.
template <typename TView>
class BaseUIItemPresenter<TView> : public IUIItemPresenter<> {
public:
    using Dependencies = di::Deps<IViewTemplates>;

    explicit BaseUIItemPresenter(std::shared_ptr<IViewTemplates> gameAssets)
        : GameAssets(std::move(gameAssets)), templatePath_(di::shortTypeName<TView>()) {}

    TView* View() const { return view_.get(); }
    virtual const std::string& TemplatePath() const { return templatePath_; }

    virtual engine::Task<void> SetView(engine::GameObject& parent) {
        if (!view_) {
            SetView(RequireView(GameAssets->InstantiateView(TemplatePath(), parent)));
        }
        co_return;
    }
    // A view made from the cell template with no parent (a root of the engine's active scene), placed at the world
    // position. The engine is named since a cell presenter knows none until it has a view.
    engine::Task<void> SetView(engine::Engine& engine, engine::Vector3 worldPosition) {
        if (!view_) {
            // Builders make a view under a parent: a view with none is made under a short-lived holder first.
            engine::GameObject& holder = engine.createObject("CellHolder");
            engine::GameObject& instance = GameAssets->InstantiateView(TemplatePath(), holder);
            instance.setParent(nullptr);
            holder.engine().destroy(holder);
            SetView(RequireView(instance));
            instance.transform().setPosition(worldPosition);
        }
        co_return;
    }
    // A copy of the given template under the parent, unless a view is set already.
    void SetView(const engine::GameObject& templateObject, engine::GameObject& parent) {
        if (!view_) {
            SetView(RequireView(templateObject.engine().instantiate(templateObject, &parent)));
        }
    }
    virtual void SetView(TView* view) { view_ = view; }
    void SetView(IUIView* view) override {
        auto* typed = view ? dynamic_cast<TView*>(view) : nullptr;
        if (view && !typed) {
            throw std::bad_cast();
        }
        SetView(typed);
    }
    void SetActiveView(bool active) override {
        if (TView* v = view_.get()) {
            v->gameObject().setActive(active);
        }
    }

protected:
    std::shared_ptr<IViewTemplates> GameAssets;

private:
    // A template without the view component leaves no stray object behind.
    TView* RequireView(engine::GameObject& instance) {
        auto* view = instance.getComponent<TView>();
        if (!view) {
            instance.engine().destroy(instance);
            throw std::logic_error(templatePath_ + " has no " + std::string(di::shortTypeName<TView>()));
        }
        return view;
    }

    engine::Weak<TView> view_;
    std::string templatePath_;
};

template <typename TView, typename TModel>
class BaseUIItemPresenter<TView, TModel> : public BaseUIItemPresenter<TView>, public IUIItemPresenter<TView, TModel> {
public:
    using BaseUIItemPresenter<TView>::BaseUIItemPresenter;
    using BaseUIItemPresenter<TView>::SetView;
    engine::Task<void> SetView(engine::GameObject& parent) override {
        return BaseUIItemPresenter<TView>::SetView(parent);
    }
    void SetView(TView* view) override { BaseUIItemPresenter<TView>::SetView(view); }
    virtual void OnViewReady() {}
    void BindData(const TModel& model) override = 0;
    virtual void Dispose() {}
};

template <typename TView, typename TModel1, typename TModel2>
class BaseUIItemPresenter<TView, TModel1, TModel2> : public BaseUIItemPresenter<TView> {
public:
    using BaseUIItemPresenter<TView>::BaseUIItemPresenter;
    virtual void BindData(const TModel1& first, const TModel2& second) = 0;
};

namespace ExtensionMethod {

// Creates a cell presenter through the container, gives it a view from its template under the parent and binds.
template <typename TPresenter, typename TModel>
engine::Task<std::shared_ptr<TPresenter>> InstantiateUIPresenter(IDependencyContainer& container,
                                                                 engine::GameObject& parent, const TModel& model) {
    std::shared_ptr<TPresenter> presenter = container.Instantiate<TPresenter>();
    auto attaching = presenter->SetView(parent);
    co_await attaching;
    presenter->BindData(model);
    co_return presenter;
}

// Creates the presenter on the first call only; every call binds the model.
template <typename TPresenter, typename TView, typename TModel>
void InstantiateUIPresenter(IDependencyContainer& container, std::shared_ptr<TPresenter>& presenter, TView* view,
                            const TModel& model) {
    if (!presenter) {
        presenter = container.Instantiate<TPresenter>();
        presenter->SetView(view);
    }
    presenter->BindData(model);
}

namespace detail {
template <typename TPresenter, typename TModel>
engine::Task<void> AddWhenAttached(std::vector<std::shared_ptr<TPresenter>>& list,
                                   std::shared_ptr<TPresenter> presenter, engine::Weak<engine::GameObject> parent,
                                   TModel model) {
    if (!parent) {
        co_return;
    }
    auto attaching = presenter->SetView(*parent);
    co_await attaching;
    presenter->BindData(model);
    list.push_back(std::move(presenter));
}
} // namespace detail

// Attaches a view from the cell template, binds and then appends the presenter to the list, without waiting: the
// list grows once the view exists, so calls started together may land out of order. The list must outlive it.
template <typename TPresenter, typename TModel>
void Add(std::vector<std::shared_ptr<TPresenter>>& list, std::shared_ptr<TPresenter> presenter,
         engine::GameObject& parent, const TModel& model) {
    detail::AddWhenAttached(list, std::move(presenter), engine::Weak<engine::GameObject>(&parent), model).forget();
}

} // namespace ExtensionMethod

} // namespace framework
