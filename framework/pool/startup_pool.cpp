/*
 * Builds the listed pools from whichever engine callback matches the component's mode; in
 * CallManually mode neither callback acts.
 */
#include "framework/pool/startup_pool.h"

#include "framework/pool/object_pool_extensions.h"

namespace framework {

void StartupPool::awake() {
    if (startupPoolMode == StartupPoolMode::OnCreate) {
        CreateStartupPools();
    }
}

void StartupPool::start() {
    if (startupPoolMode == StartupPoolMode::OnStart) {
        CreateStartupPools();
    }
}

void StartupPool::CreateStartupPools() {
    if (startupPoolsCreated) {
        return;
    }
    // Set before the loop, so a nested call during pool creation returns early.
    startupPoolsCreated = true;
    for (const auto& entry : startupPools) {
        ObjectPoolExtensions::CreatePool(entry.template_.get(), entry.size, nullptr);
    }
}

} // namespace framework
