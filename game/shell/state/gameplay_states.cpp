#include "game/shell/state/gameplay_states.h"

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/awaitables.h"
#include "framework/pool/object_pool_manager.h"
#include "game/shell/loading/loading_screen_ingame.h"
#include "game/shell/signals/cutscene_signals.h"
#include "game/ui/home/home_screen.h"

namespace game {

bool IsWorldLoaded(engine::Engine& engine) {
    const engine::Scene* scene = engine.scenes().getSceneByName(kWorldScene);
    return scene && scene->isLoaded();
}

void ChooseModeState::Enter() {
    engine::fireAndForget(Entering());
}

engine::Task<void> ChooseModeState::Entering() {
    if (framework::ObjectPoolManager::Instance) {
        framework::ObjectPoolManager::Instance->RecycleAll();
    }
    co_await screenManager_->CloseAllScreenAsync();
    // Entered while the main scope is still being built: screens are created through the current scene's
    // container, which exists once that build has finished.
    co_await engine::nextFrame();
    if (IsWorldLoaded(*runtime_->engine)) {
        co_await gameAssets_->UnloadSceneAsync(std::string(kWorldScene));
    }
    auto open = screenManager_->OpenScreen<HomeScreenPresenter>(std::make_shared<GamePlayScreenModel>(), true, true);
    co_await open;
    // Opening the home screen runs time again; a popup opened meanwhile (the reconnect popup of a device that
    // starts offline) keeps it stopped.
    if (screenManager_->IsAnyPopupOpen()) {
        runtime_->engine->setTimeScale(0.0f);
    }
}

void GamePlayState::Enter() {
    engine::fireAndForget(Entering());
}

engine::Task<void> GamePlayState::Entering() {
    if (IsWorldLoaded(*runtime_->engine)) {
        co_return;
    }
    auto open = screenManager_->OpenScreen<LoadingScreenIngamePresenter>(true, true);
    co_await open;
    auto load = gameAssets_->LoadSceneAsync(std::string(kWorldScene), engine::LoadSceneMode::Additive, true);
    co_await load;
    if (load.status() != engine::AsyncOperationStatus::Succeeded) {
        // Back home instead of leaving the loading screen up.
        engine::log::error("The world scene did not load: " + load.error());
        if (StateMachine()) {
            StateMachine()->TransitionTo<ChooseModeState>();
        }
        co_return;
    }
    signalBus_->Fire<CloseLoadingViewSignal>();
}

} // namespace game
