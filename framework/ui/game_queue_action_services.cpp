/*
 * Keeps one action list per location and starts actions from the list of the active screen. A
 * screen change sets the current location and schedules Dequeue for the end of the frame; Dequeue
 * starts the first action that is ready, and that action's completion calls Dequeue again, which
 * carries the chain on. Ids of queued, uncompleted actions are tracked across all locations, so an
 * action can wait for one queued elsewhere. The context class builds the actions and appends them
 * to the service.
 */
#include "framework/ui/game_queue_action_services.h"

#include "engine/tasks/awaitables.h"

#include <algorithm>
#include <stdexcept>

namespace framework {
namespace {

// Any index outside the list means the end: with three entries, 1 inserts before the second, while
// -1 and 7 append.
void tryInsert(GameQueueActionServices::ActionList& list, std::shared_ptr<IGameQueueAction> action, int index) {
    if (index >= 0 && index < static_cast<int>(list.size())) {
        list.insert(list.begin() + index, std::move(action));
    } else {
        list.push_back(std::move(action));
    }
}

auto findId(GameQueueActionServices::ActionList& list, const std::string& id) {
    return std::find_if(list.begin(), list.end(), [&](const auto& a) { return a->actionId == id; });
}

} // namespace

void RegisterGameQueueActionService(di::ContainerBuilder& builder) {
    // Both are singletons so that all callers share one set of queues. AsSelf is needed because
    // the context depends on the concrete service type.
    builder.Register<GameQueueActionServices>(di::Lifetime::Singleton).AsImplementedInterfaces().AsSelf();
    builder.Register<GameQueueActionContext>(di::Lifetime::Singleton).AsSelf();
}

void GameQueueActionServices::Initialize() {
    activeScreen_ = screenManager_->CurrentActiveScreen().subscribe(
        [this](const std::shared_ptr<IScreenPresenter>& screen) { OnStartAtLocation(screen); });
}

// Null means nothing was ever queued at the location; a list that has been used up stays in the
// map and comes back empty.
const GameQueueActionServices::ActionList* GameQueueActionServices::Queue(const std::string& location) const {
    auto it = queueActions_.find(location);
    return it == queueActions_.end() ? nullptr : &it->second;
}

void GameQueueActionServices::OnStartAtLocation(const std::shared_ptr<IScreenPresenter>& screen) {
    // No active screen counts as the empty location.
    curLocation_ = screen ? screen->ScreenId() : std::string();
    isDequeuing_ = false;
    auto it = queueActions_.find(curLocation_);
    if (it != queueActions_.end() && !it->second.empty()) {
        // Set before the wait, so that inserts in the meantime join this pass instead of
        // scheduling another.
        isDequeuing_ = true;
        DequeueAtEndOfFrame(curLocation_).forget();
    }
}

// Takes the location by value because curLocation_ can change during the wait.
engine::Task<void> GameQueueActionServices::DequeueAtEndOfFrame(std::string location) {
    // The service may be destroyed before the frame ends; life_ expires with it, and this check
    // comes before any member is touched.
    std::weak_ptr<bool> alive = life_;
    co_await engine::endOfFrame();
    if (!alive.expired()) {
        Dequeue(location);
    }
}

// Returns true for a new id and false when an action with the same id was replaced. The location
// should equal the action's own, since Remove searches by the latter and Dequeue skips an action
// whose location is not the current one.
bool GameQueueActionServices::Insert(const std::string& location, std::shared_ptr<IGameQueueAction> action, int index) {
    auto found = queueActions_.find(location);
    if (found != queueActions_.end()) {
        ActionList& list = found->second;
        if (auto it = findId(list, action->actionId); it != list.end()) {
            const int position = static_cast<int>(it - list.begin());
            // The replaced action never runs: drop its handlers so nothing keeps waiting on it.
            std::shared_ptr<IGameQueueAction> old = *it;
            // Without an explicit new index the replacement inherits the old place, so appending a
            // queued id again does not send it to the back.
            if (index < 0 || index == position) {
                *it = action;
            } else {
                list.erase(it);
                // The index applies to the list after the old entry has been erased.
                tryInsert(list, action, index);
            }
            if (!old->isExecuting) {
                old->Dispose();
            }
            return false;
        }
        tryInsert(list, action, index);
    } else {
        queueActions_[location].push_back(action);
    }
    trackUnCompleteActions_.insert(action->actionId);
    // The start is put off to the end of the frame, so actions added together are ordered first:
    // append A, then insert B at 0 in the same frame, and B starts first.
    if (location == curLocation_ && !isDequeuing_) {
        OnStartAtLocation(screenManager_->CurrentActiveScreen().value());
    }
    return true;
}

bool GameQueueActionServices::Remove(const IGameQueueAction& action) {
    auto found = queueActions_.find(action.location);
    if (found == queueActions_.end()) {
        return false;
    }
    auto it = findId(found->second, action.actionId);
    if (it == found->second.end()) {
        return false;
    }
    found->second.erase(it);
    return true;
}

// Moves a queued action and does nothing if its id is not queued. Taking the pointer by value
// keeps the action alive while Remove drops the list's reference, and the id stays tracked, so
// dependents keep waiting.
void GameQueueActionServices::UpdateIndexInQueue(std::shared_ptr<IGameQueueAction> action, int index) {
    auto found = queueActions_.find(action->location);
    if (found == queueActions_.end() || !Remove(*action)) {
        return;
    }
    tryInsert(found->second, std::move(action), index);
}

// Only ids that were queued and have not completed block; an id that was never queued counts as
// complete.
bool GameQueueActionServices::CheckAllDependActionComplete(const IGameQueueAction& action) const {
    if (!action.dependActions) {
        return true;
    }
    return std::none_of(action.dependActions->begin(), action.dependActions->end(),
                        [this](const std::string& id) { return trackUnCompleteActions_.count(id) != 0; });
}

void GameQueueActionServices::Dequeue(const std::string& location) {
    ActionList& list = queueActions_[location];
    if (list.empty()) {
        isDequeuing_ = false;
        return;
    }
    // Iterates over a copy, because Execute can run handlers that change the list before it
    // returns.
    for (const auto& candidate : ActionList(list)) {
        if (candidate->isExecuting) {
            return;
        }
        // An action that is not ready is passed over, not waited for, so a later one may start
        // before it.
        if (candidate->location != curLocation_ || !CheckAllDependActionComplete(*candidate)) {
            continue;
        }
        // The handlers are stored in the action's own events, so a shared_ptr captured here would
        // make the action own itself and never be freed.
        std::weak_ptr<IGameQueueAction> weak = candidate;
        auto removeFromList = [this, location, weak] {
            ActionList& l = queueActions_[location];
            if (auto a = weak.lock()) {
                std::erase(l, a);
            }
        };
        candidate->OnComplete
            .subscribe([this, location, removeFromList](IGameQueueAction& a) {
                // The id goes first so that dependents pass their check in the Dequeue below. The
                // entry must be gone too: isExecuting is still true while OnComplete is raised,
                // and a listed executing action stops Dequeue.
                trackUnCompleteActions_.erase(a.actionId);
                removeFromList();
                Dequeue(location);
            })
            .release();
        // A started action leaves the list at once, so from then on it can no longer be moved or
        // replaced.
        candidate->OnStart.subscribe([removeFromList](IGameQueueAction&) { removeFromList(); }).release();
        candidate->Execute();
        return;
    }
}

std::shared_ptr<IGameQueueAction>
GameQueueActionContext::AddCommonActionToQueueAction(std::function<void(IGameQueueAction&)> callback,
                                                     const std::string& actionId, const std::string& location,
                                                     bool autoHandleComplete) {
    // The location is used as given; unlike the screen variants, an empty one is not filled in
    // from the active screen.
    auto action = std::make_shared<BaseQueueAction>(actionId, location);
    action->OnStart
        .subscribe([callback, autoHandleComplete](IGameQueueAction& a) {
            if (callback) {
                callback(a);
            }
            // Without this, the callback or its later work has to call Complete, or the next
            // action is not started by this one.
            if (autoHandleComplete) {
                a.Complete();
            }
        })
        .release();
    services_->Append(action);
    return action;
}

std::shared_ptr<IGameQueueAction> GameQueueActionContext::AddTimelineToQueueAction(engine::PlayableDirector* timeline,
                                                                                   const std::string& actionId,
                                                                                   const std::string& location) {
    auto action = std::make_shared<PlayTimelineQueueAction>(timeline, actionId, location);
    services_->Append(action);
    return action;
}

std::shared_ptr<IGameQueueAction> GameQueueActionContext::AddTweenToQueueAction(engine::Tween tween,
                                                                                const std::string& actionId,
                                                                                const std::string& location) {
    auto action = std::make_shared<PlayTweenQueueAction>(tween, actionId, location);
    services_->Append(action);
    return action;
}

std::string GameQueueActionContext::GetCurrentLocation(const std::string& location) const {
    if (!location.empty()) {
        return location;
    }
    const auto& current = screenManager_->CurrentActiveScreen().value();
    if (!current) {
        throw std::logic_error("No active screen to queue the action at");
    }
    return current->ScreenId();
}

void ShowPopupQueueAction::Action() {
    // Raised before the screen opens, so the action has left its list by the time the active
    // screen changes.
    OnStart.raise(*this);
    Run().forget();
}

engine::Task<void> ShowPopupQueueAction::Run() {
    // The list no longer holds the action once it has started, so the coroutine keeps it alive
    // until Complete.
    auto self = shared_from_this();
    auto opening = open_(*screenManager_);
    std::shared_ptr<IScreenPresenter> presenter = co_await opening;
    if (presenter) {
        // Any status other than Opened ends the wait, so a screen that is merely hidden also lets
        // the queue continue.
        auto closed = [presenter] { return presenter->GetScreenStatus() != ScreenStatus::Opened; };
        co_await engine::waitUntil(closed);
    }
    // No presenter could be had: complete at once so the location's queue goes on.
    Complete();
}

} // namespace framework
