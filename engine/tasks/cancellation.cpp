/*
 * Holds a cancellation flag and the callbacks to run when it is set. The mutex orders registration
 * against cancellation, so a callback is either stored for cancel() or run at once by
 * addCallback(). link() chains a child to a parent with such a callback, and the destructor takes
 * it off again by id.
 */
#include "engine/tasks/cancellation.h"

#include <algorithm>

namespace engine::detail {

CancellationState::~CancellationState() {
    for (const auto& [weakParent, id] : parents) {
        if (auto parent = weakParent.lock()) {
            parent->removeCallback(id);
        }
    }
}

void CancellationState::cancel() {
    std::vector<std::pair<std::uint64_t, std::function<void()>>> toRun;
    {
        std::lock_guard lock(mutex);
        if (cancelled.exchange(true)) {
            return;
        }
        toRun.swap(callbacks);
    }
    // Runs unlocked, since a callback may call addCallback() or removeCallback() on this same
    // state and the mutex is not recursive.
    for (auto& entry : toRun) {
        entry.second();
    }
}

void CancellationState::link(const std::shared_ptr<CancellationState>& child,
                             const std::shared_ptr<CancellationState>& parent) {
    // Weak: the parent must not keep its children alive, and a child that is gone has nothing to cancel.
    std::weak_ptr<CancellationState> weakChild = child;
    auto cancelChild = [weakChild] {
        if (auto alive = weakChild.lock()) {
            alive->cancel();
        }
    };
    const auto id = parent->addCallback(cancelChild);
    if (id != 0) {
        std::lock_guard lock(child->mutex);
        child->parents.emplace_back(parent, id);
    }
}

std::uint64_t CancellationState::addCallback(std::function<void()> callback) {
    {
        std::lock_guard lock(mutex);
        if (!cancelled.load()) {
            // Ids start at 1, which leaves 0 free to mean that nothing was stored.
            const auto id = ++nextId;
            callbacks.emplace_back(id, std::move(callback));
            return id;
        }
    }
    callback();
    return 0;
}

void CancellationState::removeCallback(std::uint64_t id) {
    std::lock_guard lock(mutex);
    std::erase_if(callbacks, [id](const auto& entry) { return entry.first == id; });
}

} // namespace engine::detail
