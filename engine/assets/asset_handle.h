#pragma once

#include "engine/assets/asset.h"
#include "engine/tasks/cancellation.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

// The shared state of one store operation: every handle of it sees the same status, result and callbacks.
struct AssetOperation {
    std::string key;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    bool done = false;
    bool released = false;
    // Set when the load was abandoned because its store closed: awaiting it throws OperationCanceled.
    bool canceled = false;
    float progress = 0.0f;
    int references = 0;
    std::shared_ptr<Asset> result;
    std::string error;
    // What runs at completion, in the order it was added: completion callbacks and awaiting coroutines.
    struct Continuation {
        std::function<void()> run;
        bool resumesCoroutine = false;
    };
    std::vector<Continuation> callbacks;

    // Runs the completion callbacks once, in the order they were added.
    void complete(AsyncOperationStatus outcome, std::shared_ptr<Asset> asset, std::string errorText);
    // Ends the operation as abandoned: the awaiting coroutines resume into OperationCanceled, so they unwind
    // instead of waiting for ever; the completion callbacks are dropped, since the objects they would reach are
    // on their way out too. Nothing if the operation is already done.
    void cancel(std::string errorText);
};

// A reference to a store operation. Copies share the operation; a default handle is invalid.
class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<AssetOperation> operation) : op_(std::move(operation)) {}

    // False for the empty handle and once the operation has been released.
    bool isValid() const { return op_ && !op_->released; }
    bool isDone() const { return op_ && op_->done; }
    AsyncOperationStatus status() const { return op_ ? op_->status : AsyncOperationStatus::None; }
    float percentComplete() const { return op_ ? op_->progress : 0.0f; }
    std::string error() const { return op_ ? op_->error : std::string(); }
    std::shared_ptr<Asset> result() const { return op_ ? op_->result : nullptr; }
    const std::shared_ptr<AssetOperation>& operation() const { return op_; }

    // Runs the callback when the operation completes, at once when it already has. Nothing for an empty handle.
    void onCompleted(std::function<void(const AssetHandle&)> callback) const;

    // Resumes the awaiting coroutine once the operation is done; an empty handle goes on at once.
    auto operator co_await() const noexcept {
        struct Awaiter {
            std::shared_ptr<AssetOperation> op;
            bool await_ready() const noexcept { return !op || op->done; }
            void await_suspend(std::coroutine_handle<> waiting) const {
                op->callbacks.push_back({[waiting] { waiting.resume(); }, true});
            }
            void await_resume() const {
                if (op && op->canceled) {
                    throw OperationCanceled();
                }
            }
        };
        return Awaiter{op_};
    }

    friend bool operator==(const AssetHandle& a, const AssetHandle& b) { return a.op_ == b.op_; }

protected:
    std::shared_ptr<AssetOperation> op_;
};

// The same operation seen as a load of T: its result is the asset as a T, or null when it is not one.
template <typename T>
class TypedAssetHandle : public AssetHandle {
public:
    TypedAssetHandle() = default;
    explicit TypedAssetHandle(const AssetHandle& untyped) : AssetHandle(untyped) {}
    explicit TypedAssetHandle(std::shared_ptr<AssetOperation> operation) : AssetHandle(std::move(operation)) {}

    std::shared_ptr<T> result() const { return std::dynamic_pointer_cast<T>(AssetHandle::result()); }
};

} // namespace engine
