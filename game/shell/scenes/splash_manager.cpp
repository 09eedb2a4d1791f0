/*
 * Applies the log switch before the first message, obtains the ad bridge, then leaves a detached
 * coroutine to load the next scene, so start() returns without waiting.
 */
#include "game/shell/scenes/splash_manager.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "sdk/bridge/ad_bridge.h"

#include <fmt/format.h>

namespace game {

namespace {

// Takes the engine rather than the component, so nothing after the delay reaches back into the
// manager.
engine::Task<void> LoadLoadingScene(engine::Engine& engine) {
    co_await engine::delay(1.0);
    engine.scenes().loadScene(SplashManager::LoadingSceneName, engine::LoadSceneMode::Single);
}

} // namespace

void SplashManager::start() {
    engine::log::setEnabled(UseDebug);
    engine::log::info("Do init all SDK, analytics here");
    sdk::AdBridge& bridge = sdk::AdBridge::Instant();
    engine::log::info(fmt::format("Do init: {0}", bridge.gameObject().name()));
    engine::fireAndForget(LoadLoadingScene(engine()));
}

} // namespace game
