/*
 * Settles a shared operation once and then runs whatever was waiting on it, whether a callback or
 * a suspended coroutine.
 */
#include "engine/assets/asset_handle.h"

namespace engine {

void AssetOperation::complete(AsyncOperationStatus outcome, std::shared_ptr<Asset> asset, std::string errorText) {
    if (done) {
        return;
    }
    status = outcome;
    result = std::move(asset);
    error = std::move(errorText);
    progress = 1.0f;
    // Set before the continuations run, so one that calls complete() again returns early and one
    // that adds a callback has it run at once.
    done = true;
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (auto& callback : pending) {
        callback.run();
    }
}

void AssetOperation::cancel(std::string errorText) {
    if (done) {
        return;
    }
    canceled = true;
    std::erase_if(callbacks, [](const Continuation& c) { return !c.resumesCoroutine; });
    complete(AsyncOperationStatus::Failed, nullptr, std::move(errorText));
}

void AssetHandle::onCompleted(std::function<void(const AssetHandle&)> callback) const {
    if (!op_) {
        return;
    }
    if (op_->done) {
        callback(*this);
        return;
    }
    // The operation owns its callbacks, so a strong pointer here would form a cycle and keep an
    // uncompleted operation alive.
    std::weak_ptr<AssetOperation> weak = op_;
    op_->callbacks.push_back({[weak, callback = std::move(callback)] {
                                  if (auto op = weak.lock()) {
                                      callback(AssetHandle(op));
                                  }
                              },
                              false});
}

} // namespace engine
