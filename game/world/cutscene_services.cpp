#include "game/world/cutscene_services.h"

#include "engine/log/log.h"
#include "engine/tasks/awaitables.h"
#include "game/shell/signals/cutscene_signals.h"

namespace game {

engine::Task<void> CutsceneServices::PlayCutSceneByName(std::string key, std::function<void()> onComplete,
                                                        std::function<void()> onStarted) {
    engine::log::info("Play cut-scene " + key);
    uiService_->HideAllUICache();
    signalBus_->Fire<OpenCutscene>();
    if (onStarted) {
        onStarted();
    }
    co_await engine::delay(CutsceneSeconds);
    signalBus_->Fire<HideCutScene>();
    uiService_->ShowCachedUI();
    if (onComplete) {
        onComplete();
    }
}

} // namespace game
