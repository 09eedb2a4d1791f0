/*
 * Declares the queue service, the front that fills it and the action that shows a screen. Callers
 * go through GameQueueActionContext, which wraps a callback, timeline, tween or screen in an
 * action and appends it to the shared service. The service decides when it runs, from the active
 * screen, the order in the list and the dependencies. Initialize must have run before screen
 * changes can start anything. The screen templates are defined at the end, since callers
 * instantiate them with their own presenter and model types.
 */
#pragma once

#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/ui/game_queue_action.h"
#include "framework/ui/play_queue_actions.h"
#include "framework/ui/screen_manager_interface.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace framework {

// The action queue in the application scope: the service (as its interfaces and itself, so the scope initialises
// it and it follows the active screen from then on) and the front callers use.
void RegisterGameQueueActionService(di::ContainerBuilder& builder);

// Runs queued actions one at a time, in order, when the screen of their location is the active one.
class GameQueueActionServices : public IInitializable {
public:
    using Dependencies = di::Deps<IScreenManager>;
    using Interfaces = di::TypeList<IInitializable>;
    using ActionList = std::vector<std::shared_ptr<IGameQueueAction>>;

    explicit GameQueueActionServices(std::shared_ptr<IScreenManager> screenManager)
        : screenManager_(std::move(screenManager)) {}

    void Initialize() override;
    // The index counts from the front; a negative one appends, or keeps the place of a queued
    // action with the same id.
    bool Insert(const std::string& location, std::shared_ptr<IGameQueueAction> action, int index);
    // The pointer is copied, not moved: the location is read from the same action, and the order
    // in which arguments are evaluated is not fixed.
    bool Append(std::shared_ptr<IGameQueueAction> action) { return Insert(action->location, action, -1); }
    bool Append(const std::string& location, std::shared_ptr<IGameQueueAction> action) {
        return Insert(location, std::move(action), -1);
    }
    // Matches by id within the action's location, so a different object with the same id removes
    // the queued one.
    bool Remove(const IGameQueueAction& action);
    void UpdateIndexInQueue(std::shared_ptr<IGameQueueAction> action, int index);
    bool CheckAllDependActionComplete(const IGameQueueAction& action) const;

    // The pointer refers to the live list, whose contents change as actions start, complete or are
    // inserted.
    const ActionList* Queue(const std::string& location) const;
    const std::string& CurrentLocation() const { return curLocation_; }

private:
    void OnStartAtLocation(const std::shared_ptr<IScreenPresenter>& screen);
    void Dequeue(const std::string& location);
    engine::Task<void> DequeueAtEndOfFrame(std::string location);

    std::shared_ptr<IScreenManager> screenManager_;
    std::map<std::string, ActionList> queueActions_;
    // Filled by Insert and emptied on completion, not on start, so a running action still holds
    // back its dependents.
    std::set<std::string> trackUnCompleteActions_;
    // The active screen's id as of the last start at a location; empty without a screen.
    std::string curLocation_;
    // True from the moment a pass is scheduled until Dequeue finds the list empty or the screen
    // changes.
    bool isDequeuing_ = false;
    engine::Connection activeScreen_;
    // Owned by the service alone, so weak copies expire exactly when it is destroyed.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

// The front callers use to add actions.
class GameQueueActionContext {
public:
    using Dependencies = di::Deps<GameQueueActionServices, IScreenManager>;

    GameQueueActionContext(std::shared_ptr<GameQueueActionServices> services, std::shared_ptr<IScreenManager> manager)
        : services_(std::move(services)), screenManager_(std::move(manager)) {}

    // The callback runs when the action starts and may be empty. With autoHandleComplete the
    // action completes as soon as the callback returns.
    std::shared_ptr<IGameQueueAction> AddCommonActionToQueueAction(std::function<void(IGameQueueAction&)> callback,
                                                                   const std::string& actionId,
                                                                   const std::string& location,
                                                                   bool autoHandleComplete);

    // Opens a presenter (ignoring time scale and the popup queue) and completes once it is no longer open.
    template <typename TPresenter>
    std::shared_ptr<IGameQueueAction> AddScreenToQueueAction(const std::string& actionId = "",
                                                             const std::string& location = "");
    // The model is handed to the screen and also kept as the action's state.
    template <typename TPresenter, typename TModel>
    std::shared_ptr<IGameQueueAction> AddScreenToQueueAction(std::shared_ptr<TModel> model,
                                                             const std::string& actionId = "",
                                                             const std::string& location = "");

    // The location is taken unchanged.
    std::shared_ptr<IGameQueueAction> AddTimelineToQueueAction(engine::PlayableDirector* timeline,
                                                               const std::string& actionId,
                                                               const std::string& location);
    std::shared_ptr<IGameQueueAction> AddTweenToQueueAction(engine::Tween tween, const std::string& actionId,
                                                            const std::string& location);

    // The location itself, or the active screen's id; throws std::logic_error when neither exists.
    std::string GetCurrentLocation(const std::string& location) const;
    // The priority is a list index, so 0 runs first and a negative value goes last. It has no
    // effect on an action that has already started and left the list.
    std::shared_ptr<IGameQueueAction> SetPriority(std::shared_ptr<IGameQueueAction> action, int priority) {
        services_->UpdateIndexInQueue(action, priority);
        return action;
    }

private:
    std::shared_ptr<GameQueueActionServices> services_;
    std::shared_ptr<IScreenManager> screenManager_;
};

// Opens a screen when it starts and completes when that screen is closed, hidden or destroyed.
class ShowPopupQueueAction : public BaseQueueAction {
public:
    using OpenFn = std::function<engine::Task<std::shared_ptr<IScreenPresenter>>(IScreenManager&)>;
    // The open function is only stored here and is called when the action starts, not when it is
    // queued.
    ShowPopupQueueAction(std::string id, std::string where, std::shared_ptr<IScreenManager> manager, OpenFn open)
        : BaseQueueAction(std::move(id), std::move(where)), screenManager_(std::move(manager)), open_(std::move(open)) {
    }
    void Action() override;

private:
    engine::Task<void> Run();
    std::shared_ptr<IScreenManager> screenManager_;
    OpenFn open_;
};

template <typename TPresenter>
std::shared_ptr<IGameQueueAction> GameQueueActionContext::AddScreenToQueueAction(const std::string& actionId,
                                                                                 const std::string& location) {
    // The default id comes from the presenter type, so queueing the same presenter twice at one
    // location without an id replaces the first entry instead of showing the screen twice.
    const std::string id = actionId.empty() ? "ShowScreen_" + std::string(di::shortTypeName<TPresenter>()) : actionId;
    auto open = [](IScreenManager& m) -> engine::Task<std::shared_ptr<IScreenPresenter>> {
        auto task = m.OpenScreen<TPresenter>(true, true);
        co_return co_await task;
    };
    // The location is resolved now, at queueing time, so an empty one ties the action to the
    // screen active at this moment.
    auto action = std::make_shared<ShowPopupQueueAction>(id, GetCurrentLocation(location), screenManager_, open);
    services_->Append(action);
    return action;
}

template <typename TPresenter, typename TModel>
std::shared_ptr<IGameQueueAction> GameQueueActionContext::AddScreenToQueueAction(std::shared_ptr<TModel> model,
                                                                                 const std::string& actionId,
                                                                                 const std::string& location) {
    const std::string id = actionId.empty() ? "ShowScreen_" + std::string(di::shortTypeName<TPresenter>()) : actionId;
    // The coroutine reads the model through this closure, which must therefore outlive it; the
    // closure lives in open_, and Run keeps the action alive meanwhile.
    auto open = [model](IScreenManager& m) -> engine::Task<std::shared_ptr<IScreenPresenter>> {
        auto task = m.OpenScreen<TPresenter, TModel>(model, true, true);
        co_return co_await task;
    };
    auto action = std::make_shared<ShowPopupQueueAction>(id, GetCurrentLocation(location), screenManager_, open);
    // Stored as a std::shared_ptr<TModel>, so std::any_cast has to name exactly that type.
    action->state = model;
    services_->Append(action);
    return action;
}

} // namespace framework
