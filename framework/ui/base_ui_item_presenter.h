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

class IUIItemPresenter : public IUIPresenter {
public:
    virtual void SetActiveView(bool active) = 0;
};

template <typename TView, typename... TModels>
class BaseUIItemPresenter;

// A cell's presenter: created by whoever shows the list, given a view made from the cell template (keyed by the
// view's short class name) or an existing one. The view belongs to the scene and is never destroyed here.
template <typename TView>
class BaseUIItemPresenter<TView> : public IUIItemPresenter {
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
class BaseUIItemPresenter<TView, TModel> : public BaseUIItemPresenter<TView> {
public:
    using BaseUIItemPresenter<TView>::BaseUIItemPresenter;
    virtual void OnViewReady() {}
    virtual void BindData(const TModel& model) = 0;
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

} // namespace ExtensionMethod

} // namespace framework
