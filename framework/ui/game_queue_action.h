/*
 * Defines the unit of work the action queue handles: data saying where and when it may run, and
 * three events marking its progress. The queue calls Execute and listens to OnStart and
 * OnComplete, so an override of Action has to raise OnStart itself. Actions must be owned by a
 * shared_ptr, since running ones take shared_from_this.
 */
#pragma once

#include "engine/events/event.h"
#include "engine/tasks/task.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace framework {

// An action waiting to run on a particular screen.
class IGameQueueAction : public std::enable_shared_from_this<IGameQueueAction> {
public:
    virtual ~IGameQueueAction() = default;

    std::string actionId;
    // Ids that must not be pending when this action starts; unset means no condition.
    std::optional<std::vector<std::string>> dependActions;
    std::string location;
    std::any state;
    // In seconds; zero or less starts the action immediately.
    float delay = -1.0f;
    bool isExecuting = false;

    engine::Event<IGameQueueAction&> OnExecute;
    engine::Event<IGameQueueAction&> OnStart;
    engine::Event<IGameQueueAction&> OnComplete;

    virtual void Execute() = 0;
    virtual void Complete() = 0;
    virtual void Dispose() = 0;

    // The setters return the action itself so that calls can be chained.
    IGameQueueAction& SetState(std::any value) {
        state = std::move(value);
        return *this;
    }
    IGameQueueAction& SetDelay(float seconds) {
        delay = seconds;
        return *this;
    }
    IGameQueueAction& SetDependActions(std::vector<std::string> ids) {
        dependActions = std::move(ids);
        return *this;
    }
};

class BaseQueueAction : public IGameQueueAction {
public:
    BaseQueueAction(std::string id, std::string where) {
        actionId = std::move(id);
        location = std::move(where);
    }

    // Starts the action after its delay, counted in unscaled time so a paused game still shows it.
    void Execute() override;
    virtual void Action() { OnStart.raise(*this); }
    void Complete() override;
    void Dispose() override;

private:
    engine::Task<void> StartAfterDelay();
};

} // namespace framework
