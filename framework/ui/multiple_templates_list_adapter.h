#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/task.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_items.h"
#include "engine/ui/scroll_list.h"
#include "framework/di/dependency_container.h"
#include "framework/di/di_extensions.h"
#include "framework/di/type_id.h"
#include "framework/ui/basic_list_adapter.h"
#include "framework/ui/ui_interfaces.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace framework {

// A presenter class a model names: its identity and how the container makes one.
struct PresenterTypeInfo {
    di::TypeId id;
    std::function<std::shared_ptr<IUIPresenter>(IDependencyContainer&)> make;
};

template <typename TPresenter>
const PresenterTypeInfo& PresenterTypeOf() {
    static const PresenterTypeInfo info{di::typeOf<TPresenter>(), [](IDependencyContainer& container) {
                                            return std::shared_ptr<IUIPresenter>(container.Instantiate<TPresenter>());
                                        }};
    return info;
}

class MultipleTemplatesModel {
public:
    virtual ~MultipleTemplatesModel() = default;
    virtual std::string TemplateName() const = 0;
    virtual const PresenterTypeInfo& PresenterType() const = 0;
};

// The row templates by name (the template object's name) and the row size along the list's axis each gives.
struct MultipleTemplatesParams {
    std::vector<engine::Weak<engine::GameObject>> itemTemplates;
    bool templateControlsDefaultItemSize = true;
    std::map<std::string, engine::Weak<engine::GameObject>> ItemTemplates;
    std::map<std::string, float> ItemSizes;

    void InitIfNeeded(const engine::ScrollList& list) {
        if (initialised_) {
            return;
        }
        initialised_ = true;
        for (const auto& weak : itemTemplates) {
            engine::GameObject* itemTemplate = weak.get();
            const auto* rect = itemTemplate ? itemTemplate->getComponent<engine::RectTransform>() : nullptr;
            if (!rect) {
                throw engine::ScrollListError("An item template needs a RectTransform");
            }
            ItemTemplates[itemTemplate->name()] = weak;
            // A template's own size along the list's axis: its height in a vertical list, its width in a
            // horizontal one, since that is the extent each of its rows takes while scrolling.
            const engine::Rect own = rect->localRect();
            ItemSizes[itemTemplate->name()] =
                templateControlsDefaultItemSize ? list.alongAxis({own.width, own.height}) : list.cellSize;
        }
    }

private:
    bool initialised_ = false;
};

// A list whose rows come from different templates chosen by each model. A presenter belongs to an item index
// and is handed whichever row shows that item; items not yet bound have an empty slot in Presenters(). Models are held
// by shared pointer, the base being abstract.
template <typename TModel, typename TView, typename TPresenter>
class MultipleTemplatesListAdapter : public engine::Component {
public:
    MultipleTemplatesParams Parameters;
    engine::ScrollItems<std::shared_ptr<TModel>> Models;

    engine::ScrollList& List() const { return *list_.get(); }
    const std::vector<std::shared_ptr<TPresenter>>& Presenters() const { return presenters_; }

    engine::Task<void> InitItemAdapter(std::vector<std::shared_ptr<TModel>> models) {
        for (const auto& presenter : presenters_) {
            if (presenter) {
                presenter->Dispose();
            }
        }
        auto initialised = [this] { return list_ && list_->initialized(); };
        co_await engine::waitUntil(initialised);
        Parameters.InitIfNeeded(List());
        Models.clear();
        Models.resetItems(std::move(models));
        for (std::size_t i = 0; i < Models.size(); ++i) {
            List().setItemSize(static_cast<int>(i), Parameters.ItemSizes.at(Models[i]->TemplateName()));
        }
    }

    MyListItemViewsHolder CreateViewsHolder(int itemIndex) {
        Parameters.InitIfNeeded(List());
        const std::string name = Models[static_cast<std::size_t>(itemIndex)]->TemplateName();
        engine::GameObject& root = engine().instantiate(*Parameters.ItemTemplates.at(name).get(), &gameObject());
        root.setActive(true);
        return {&root, itemIndex};
    }

    void UpdateViewsHolder(const MyListItemViewsHolder& holder) {
        const int index = holder.ItemIndex;
        if (index < 0 || index >= static_cast<int>(Models.size())) {
            return;
        }
        shownIndex_[holder.root] = index;
        const TModel& model = *Models[static_cast<std::size_t>(index)];
        TView* view = holder.root->getComponentInChildren<TView>(true);
        std::shared_ptr<TPresenter> presenter;
        const auto slot = static_cast<std::size_t>(index);
        if (slot < presenters_.size() && presenters_[slot]) {
            presenter = presenters_[slot];
            presenter->SetView(view);
            presenter->Dispose();
            presenter->BindData(model);
        } else {
            presenter = std::dynamic_pointer_cast<TPresenter>(model.PresenterType().make(*container_));
            if (!presenter) {
                throw std::bad_cast();
            }
            presenter->SetView(view);
            presenter->BindData(model);
            // Kept at its own index even when items are first bound out of order (a jump down the list).
            if (slot >= presenters_.size()) {
                presenters_.resize(slot + 1);
            }
            presenters_[slot] = presenter;
        }
        if (readiedViewSet_.insert(view).second) {
            presenter->OnViewReady();
        }
    }

    bool IsRecyclable(const MyListItemViewsHolder& holder, int itemIndex) const {
        auto shown = shownIndex_.find(holder.root);
        if (shown == shownIndex_.end() || shown->second >= static_cast<int>(Models.size()) ||
            itemIndex >= static_cast<int>(Models.size())) {
            return false;
        }
        return Models[static_cast<std::size_t>(shown->second)]->PresenterType().id ==
               Models[static_cast<std::size_t>(itemIndex)]->PresenterType().id;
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
            return *CreateViewsHolder(index).root;
        };
        list_->bindCell = [this](engine::GameObject& root, int index) { UpdateViewsHolder({&root, index}); };
        list_->canReuse = [this](engine::GameObject& root, int index) { return IsRecyclable({&root, -1}, index); };
    }

private:
    engine::Weak<engine::ScrollList> list_;
    std::shared_ptr<IDependencyContainer> container_;
    std::vector<std::shared_ptr<TPresenter>> presenters_;
    std::set<const TView*> readiedViewSet_;
    // Which item each row last showed, for the recycling check.
    std::map<const engine::GameObject*, int> shownIndex_;
};

} // namespace framework
