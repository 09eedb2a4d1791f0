#include "engine/tasks/task.h"

#include "engine/log/log.h"

namespace engine::detail {

void logUnobserved(const std::exception_ptr& error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        // A cancelled task ended normally.
    } catch (...) {
        log::currentException();
    }
}

} // namespace engine::detail
