#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/task.h"
#include "engine/ui/scroll_items.h"
#include "engine/ui/scroll_list.h"
#include "framework/di/dependency_container.h"
#include "framework/di/di_extensions.h"

#include <map>
#include <memory>
#include <vector>

namespace framework {

// A row of a list, or a cell of a grid: its root object and the item it shows.
struct MyListItemViewsHolder {
    engine::GameObject* root = nullptr;
    int ItemIndex = -1;
};
struct MyGridItemViewsHolder {
    engine::GameObject* root = nullptr;
    int ItemIndex = -1;
};

namespace detail {

// What the list and the grid share: one presenter per row view, made through the current scene's container and
// rebound to whichever item the row shows.
template <typename TModel, typename TView, typename TPresenter>
class BasicItemAdapter : public engine::Component {
public:
    // The row (or cell) template, copied under the list for every new row.
    engine::Weak<engine::GameObject> itemPrefab;
    engine::ScrollItems<TModel> Models;

    engine::ScrollList& List() const { return *list_.get(); }

    engine::Task<void> InitItemAdapter(std::vector<TModel> models) {
        auto initialised = [this] { return list_ && list_->initialized(); };
        co_await engine::waitUntil(initialised);
        Models.clear();
        Models.resetItems(std::move(models));
    }

    std::shared_ptr<TPresenter> GetPresenterAtIndex(int index) const { return indexToPresenter_.at(index); }

    std::vector<std::shared_ptr<TPresenter>> GetPresenters() const {
        std::vector<std::shared_ptr<TPresenter>> result;
        for (const auto& [index, presenter] : indexToPresenter_) {
            result.push_back(presenter);
        }
        return result;
    }

    void ForceUpdateFullVisibleItems() {
        if (List().inVisibilityPass()) {
            throw engine::ScrollListError("You shouldn't call ForceUpdateVisibleItems during a "
                                          "ComputeVisibilityForCurrentPosition, UpdateViewsHolder or "
                                          "CreateViewsHolder");
        }
        const int count = static_cast<int>(viewToPresenter_.size());
        for (int index = 0; index < count; ++index) {
            List().rebindIfVisible(index);
        }
    }

protected:
    void awake() override {
        list_ = gameObject().template getComponent<engine::ScrollList>();
        if (!list_) {
            list_ = &gameObject().template addComponent<engine::ScrollList>();
        }
        container_ = DIExtensions::GetCurrentContainer(engine());
        Models.attach(*list_);
        list_->createCellFor = [this](engine::GameObject&, int index) -> engine::GameObject& {
            return *MakeHolder(index);
        };
        list_->bindCell = [this](engine::GameObject& root, int index) { Bind(root, index); };
    }

    engine::GameObject* MakeHolder(int) {
        engine::GameObject& root = engine().instantiate(*itemPrefab.get(), &gameObject());
        root.setActive(true);
        return &root;
    }

    void Bind(engine::GameObject& root, int index) {
        if (index < 0 || index >= static_cast<int>(Models.size())) {
            return;
        }
        const TModel& model = Models[static_cast<std::size_t>(index)];
        TView* view = root.getComponentInChildren<TView>(true);
        auto found = viewToPresenter_.find(view);
        if (found != viewToPresenter_.end()) {
            found->second->Dispose();
        } else {
            // Recorded only once made, so a failed creation is tried again on the next binding.
            found = viewToPresenter_.emplace(view, container_->Instantiate<TPresenter>()).first;
            found->second->SetView(view);
            found->second->OnViewReady();
        }
        std::shared_ptr<TPresenter> presenter = found->second;
        indexToPresenter_[index] = presenter;
        presenter->BindData(model);
    }

private:
    engine::Weak<engine::ScrollList> list_;
    std::shared_ptr<IDependencyContainer> container_;
    std::map<const TView*, std::shared_ptr<TPresenter>> viewToPresenter_;
    std::map<int, std::shared_ptr<TPresenter>> indexToPresenter_;
};

} // namespace detail

// A list of rows made from one template, each row's view bound by its own presenter.
template <typename TModel, typename TView, typename TPresenter>
class BasicListAdapter : public detail::BasicItemAdapter<TModel, TView, TPresenter> {
public:
    MyListItemViewsHolder CreateViewsHolder(int itemIndex) { return {this->MakeHolder(itemIndex), itemIndex}; }
    void UpdateViewsHolder(const MyListItemViewsHolder& holder) { this->Bind(*holder.root, holder.ItemIndex); }
};

// The same over a grid: set the list's columns for the cells per row.
template <typename TModel, typename TView, typename TPresenter>
class BasicGridAdapter : public detail::BasicItemAdapter<TModel, TView, TPresenter> {
public:
    void UpdateCellViewsHolder(const MyGridItemViewsHolder& holder) { this->Bind(*holder.root, holder.ItemIndex); }
};

} // namespace framework
