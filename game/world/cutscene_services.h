#pragma once

#include "engine/events/event.h"
#include "engine/scene/weak.h"
#include "engine/tasks/task.h"
#include "engine/timeline/playable_director.h"
#include "framework/assets/game_assets.h"
#include "framework/di/container.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/shell/services/ui_service.h"
#include "template/services/vibration/vibration_service.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AssetStore;
class Button;
} // namespace engine

namespace game {

class ICutsceneServices {
public:
    virtual ~ICutsceneServices() = default;
    virtual bool CanShowPopup() = 0;
    // Completes once the cut-scene's timeline has started (or has failed to load); `onComplete` runs when it ends.
    virtual engine::Task<void> PlayCutSceneByName(std::string name, std::function<void()> onComplete,
                                                  std::function<void()> onPlayed) = 0;
};

// On each cut-scene object: its timeline and its skip button, which stops the timeline. A copy finds its own
// director when it wakes (making one for `timeline` when the object has none).
class CutsceneComponentHelper : public engine::CloneableComponent<CutsceneComponentHelper> {
public:
    std::shared_ptr<const engine::TimelineAsset> timeline;
    engine::Weak<engine::PlayableDirector> director;
    engine::Weak<engine::Button> skipButton;

    // The editor's reset: the director among the children.
    void Reset();
    void Skip();

protected:
    void awake() override;
    void start() override;

private:
    std::shared_ptr<engine::Connection> skipClick_; // shared so the component can be copied; each copy makes its own
};

// A cut-scene object template under `key`: a timeline of that many seconds of game time, with its helper.
void AddCutsceneTemplate(engine::AssetStore& store, const std::string& key, double seconds);

// Plays a cut-scene object by asset key with the game's interface hidden, and restores everything when its
// timeline stops or is skipped. A cut-scene that fails to load runs the same completion at once (so whoever
// waits for it, the intro's first tutorial step among them, goes on), and a second cut-scene replaces a running
// one only after that one is stopped and destroyed.
class CutsceneServices : public ICutsceneServices, public framework::di::IDisposable {
public:
    using Dependencies =
        framework::di::Deps<framework::IGameAssets, IUIService, framework::SignalBus, apptemplate::IVibrationService>;
    using Interfaces = framework::di::TypeList<ICutsceneServices>;

    CutsceneServices(std::shared_ptr<framework::IGameAssets> gameAssets, std::shared_ptr<IUIService> uiService,
                     std::shared_ptr<framework::SignalBus> signalBus,
                     std::shared_ptr<apptemplate::IVibrationService> vibrationService)
        : gameAssets_(std::move(gameAssets)), uiService_(std::move(uiService)), signalBus_(std::move(signalBus)),
          vibrationService_(std::move(vibrationService)) {}

    bool CanShowPopup() override { return canShowPopup; }
    engine::Task<void> PlayCutSceneByName(std::string name, std::function<void()> onComplete,
                                          std::function<void()> onPlayed) override;
    void Dispose() override;

    engine::GameObject* CurrentCutscene() const { return cutSceneCurrent.get(); }

private:
    void Complete(const std::function<void()>& onComplete);
    void StopCurrent();

    std::shared_ptr<framework::IGameAssets> gameAssets_;
    std::shared_ptr<IUIService> uiService_;
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<apptemplate::IVibrationService> vibrationService_;
    engine::Weak<engine::GameObject> cutSceneCurrent;
    engine::Connection stopped_;
    bool canShowPopup = false;
    bool uiHidden_ = false;
};

} // namespace game
