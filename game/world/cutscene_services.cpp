/*
 * Plays one cut-scene at a time as an object made from an asset key, and puts the interface back
 * when its timeline stops. Playing stops the running cut-scene, loads the new object, finds its
 * director through the helper component, hides the interface and starts the timeline. The end of
 * the timeline, a skip and a failed load all lead to the same completion, which cleans up, fires
 * the closing signals and calls the caller back. The current object and the flag for the hidden
 * interface tell that completion what there is to undo.
 */
#include "game/world/cutscene_services.h"

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/shell/signals/cutscene_signals.h"
#include "game/world/world_signals.h"

#include <exception>

namespace game {

// Searches without the flag that awake passes, and leaves the director empty when nothing is
// found. That is why start and PlayCutSceneByName call this again if it is still empty.
void CutsceneComponentHelper::Reset() {
    director = engine::Weak<engine::PlayableDirector>(gameObject().getComponentInChildren<engine::PlayableDirector>());
}

void CutsceneComponentHelper::awake() {
    if (timeline && !gameObject().getComponentInChildren<engine::PlayableDirector>(true)) {
        gameObject().addComponent<engine::PlayableDirector>(timeline, false);
    }
    Reset();
}

void CutsceneComponentHelper::Skip() {
    if (auto* d = director.get()) {
        d->stop();
    }
}

void CutsceneComponentHelper::start() {
    if (!director) {
        Reset();
    }
    if (auto* button = skipButton.get()) {
        skipClick_ = std::make_shared<engine::Connection>(button->onClick.subscribe([this] { Skip(); }));
    }
}

void AddCutsceneTemplate(engine::AssetStore& store, const std::string& key, double seconds) {
    // Made once and shared by every object built from this template; the captured pointer keeps it
    // alive.
    auto timeline = std::make_shared<engine::TimelineAsset>(engine::TimelineAsset{key, seconds});
    store.addTemplate(key, [timeline](engine::GameObject& object) {
        object.addComponent<CutsceneComponentHelper>().timeline = timeline;
    });
}

engine::Task<void> CutsceneServices::PlayCutSceneByName(std::string name, std::function<void()> onComplete,
                                                        std::function<void()> onPlayed) {
    engine::log::info("Play cut-scene " + name);
    canShowPopup = false;
    signalBus_->Fire(PreventAutoShowPopupSignal{});
    StopCurrent();
    engine::GameObject* instance = nullptr;
    try {
        instance = co_await gameAssets_->InstantiateAsync(name, engine::Vector3{0.0f}, engine::Quaternion{});
    } catch (const engine::OperationCanceled&) {
        throw; // the game is closing: nothing is left to play it in
    } catch (const std::exception& e) {
        engine::log::error("Cut-scene " + name + " failed to load: " + e.what());
    }
    auto* helper = instance ? instance->getComponentInChildren<CutsceneComponentHelper>() : nullptr;
    if (helper && !helper->director) {
        helper->Reset();
    }
    engine::PlayableDirector* director = helper ? helper->director.get() : nullptr;
    // The object is destroyed here because cutSceneCurrent does not hold it yet, so Complete would
    // not find it. The interface has not been hidden for it either.
    if (!director) {
        if (instance) {
            engine::log::error("Cut-scene " + name + " has no timeline");
            gameAssets_->DestroyInstance(*instance);
        }
        Complete(onComplete);
        co_return;
    }
    cutSceneCurrent = engine::Weak<engine::GameObject>(instance);
    signalBus_->Fire<OpenCutscene>();
    uiService_->HideAllUICache();
    uiHidden_ = true;
    if (onPlayed) {
        onPlayed();
    }
    vibrationService_->PlayPresetType(apptemplate::VibrationPresetType::SoftImpact);
    auto finish = [this, onComplete](engine::TimelinePlayer&) {
        // Taken out first: dropping the subscription drops this handler.
        CutsceneServices* self = this;
        // The callback is copied to the stack because disconnecting destroys this closure and its
        // captures; after that only the locals may be used.
        std::function<void()> done = onComplete;
        self->stopped_.disconnect();
        self->Complete(done);
    };
    // Subscribed before play, so that even an immediate stop is heard.
    stopped_ = director->player().stopped.subscribe(finish);
    director->play();
}

void CutsceneServices::Complete(const std::function<void()>& onComplete) {
    if (uiHidden_) {
        uiService_->ShowCachedUI();
        uiHidden_ = false;
    }
    if (auto* current = cutSceneCurrent.get()) {
        // Cleared before the destroy, so code that runs during it sees no current cut-scene.
        cutSceneCurrent = {};
        gameAssets_->DestroyInstance(*current);
    }
    signalBus_->Fire<HideCutScene>();
    signalBus_->Fire(OnEnableCulling{CullingPosition::RatHouse});
    canShowPopup = true;
    signalBus_->Fire(PreventAutoShowPopupSignal{});
    // Called last, when the state is restored, so the callback may start another cut-scene.
    if (onComplete) {
        onComplete();
    }
}

void CutsceneServices::StopCurrent() {
    // Stopping runs the running cut-scene's own completion, which destroys it.
    auto* current = cutSceneCurrent.get();
    auto* helper = current ? current->getComponentInChildren<CutsceneComponentHelper>() : nullptr;
    if (helper) {
        helper->Skip();
    }
    // Still set if stopping did not complete it, for example when the object has no helper.
    // Disconnecting first keeps the destroy from running the old completion.
    if (auto* still = cutSceneCurrent.get()) {
        stopped_.disconnect();
        cutSceneCurrent = {};
        gameAssets_->DestroyInstance(*still);
    }
}

void CutsceneServices::Dispose() {
    // The handler holds a plain pointer to this service, so it must not outlive it.
    stopped_.disconnect();
}

} // namespace game
