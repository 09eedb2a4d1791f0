#pragma once

#include "engine/scene/weak.h"
#include "framework/app/log_service.h"
#include "framework/assets/game_assets.h"
#include "framework/di/lifecycle.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/root_ui_canvas.h"
#include "framework/ui/screen_manager_interface.h"
#include "framework/ui/screen_signals.h"
#include "framework/ui/ui_runtime.h"
#include "framework/ui/view_templates.h"

#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace framework {

class ScreenManager : public IScreenManager, public di::ITickable, public IInitializable, public di::IDisposable {
public:
    using Dependencies = di::Deps<SignalBus, ILogService, IViewTemplates, UIRuntime>;
    using Interfaces = di::TypeList<IScreenManager, di::ITickable, IInitializable, di::IDisposable>;

    // With an asset library, a view's template is loaded through it (auto-unloaded with the active scene) before
    // the view is built from the template registry, which is the store's source of views: views are not copied
    // from their template, since their components are the game's own. A view key the store lacks is added to its
    // catalogue on first use. Without one (bare test scopes) views come straight from the registry.
    ScreenManager(std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<ILogService> logger,
                  std::shared_ptr<IViewTemplates> views, std::shared_ptr<UIRuntime> runtime,
                  std::shared_ptr<IGameAssets> gameAssets = nullptr,
                  std::shared_ptr<engine::AssetStore> store = nullptr);

    engine::ReactiveProperty<std::shared_ptr<IScreenPresenter>>& CurrentActiveScreen() override {
        return currentActiveScreen_;
    }
    RootUICanvas* GetRootUICanvas() override;
    engine::GameObject* CurrentRootScreen() override;
    engine::GameObject* CurrentHiddenRoot() override;
    engine::GameObject* CurrentOverlayRoot() override;

    engine::Task<void> CloseCurrentScreen() override;
    void CloseAllScreen() override;
    engine::Task<void> CloseAllScreenAsync() override;
    void CleanUpAllScreen() override;
    bool IsAnyPopupOpen() const override;

    engine::Task<std::shared_ptr<IScreenPresenter>> GetScreenCore(ScreenClass screenClass) override;
    engine::Task<std::shared_ptr<IScreenPresenter>> OpenScreenCore(ScreenClass screenClass, OpenAction open,
                                                                   bool modelForm, bool ignoreTimeScale,
                                                                   bool ignoreQueue) override;

    void Tick() override;
    void Initialize() override {}
    void Dispose() override;
    void EnableBackToClose(bool enable) { enableBackToClose_ = enable; }

    // A popup is a presenter of the popup bases, whatever its view and model; an overlay popup's attribute says so.
    static bool CheckScreenIsPopup(const IScreenPresenter& presenter) { return presenter.IsPopup(); }
    static bool CheckPopupIsOverlay(const IScreenPresenter& presenter) {
        return CheckScreenIsPopup(presenter) && presenter.GetScreenInfo().IsOverlay;
    }

    // Inspection for tests and debug views.
    const std::vector<std::shared_ptr<IScreenPresenter>>& ActiveScreens() const { return activeScreens_; }
    bool IsPopupOpenFlag() const { return isPopupOpen_; }
    std::size_t QueuedPopupCount() const { return popupQueue_.size(); }
    std::size_t CachedPresenterCount() const { return typeToLoadedScreenPresenter_.size(); }

private:
    struct PendingCreation {
        bool done = false;
        std::shared_ptr<IScreenPresenter> presenter;
        std::exception_ptr error;
    };
    using QueuedOpen = std::function<engine::Task<void>()>;

    void OnShowScreen(const ScreenShowSignal& signal);
    void OnCloseScreen(const ScreenCloseSignal& signal);
    void OnManualInitScreen(const ManualInitScreenSignal& signal);
    void OnDestroyScreen(const ScreenSelfDestroyedSignal& signal);
    void OnPopupBlurBgShowed();

    engine::Task<void> InstantiateScreen(ScreenClass screenClass, std::shared_ptr<PendingCreation> pending);
    engine::Task<void> LoadViewTemplate(const std::string& key);
    engine::GameObject* LayerFor(const IScreenPresenter& presenter);
    void Show(const std::shared_ptr<IScreenPresenter>& p);
    engine::Task<void> ProcessPopupQueue();
    void ApplyTimeScale(bool ignoreTimeScale);
    // The back key's confirmed quit.
    void QuitApplication();

    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<ILogService> logger_;
    std::shared_ptr<IViewTemplates> views_;
    std::shared_ptr<UIRuntime> runtime_;
    std::shared_ptr<IGameAssets> gameAssets_;
    std::shared_ptr<engine::AssetStore> store_;

    std::vector<std::shared_ptr<IScreenPresenter>> activeScreens_;
    std::map<std::type_index, std::shared_ptr<IScreenPresenter>> typeToLoadedScreenPresenter_;
    std::map<std::type_index, std::shared_ptr<PendingCreation>> typeToPendingScreen_;
    bool isPopupOpen_ = false;
    std::deque<QueuedOpen> popupQueue_;
    // The popup the queue opened last, so its destruction can release the queue like its close does.
    std::weak_ptr<IScreenPresenter> queuedPopup_;
    engine::ReactiveProperty<std::shared_ptr<IScreenPresenter>> currentActiveScreen_;
    engine::Weak<RootUICanvas> rootUICanvas_;
    std::shared_ptr<IScreenPresenter> previousActiveScreen_;
    bool enableBackToClose_ = false;
    bool backKeyWasHeld_ = false;
    // Routines that outlive the manager (a drain at shutdown) check this after each wait.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

} // namespace framework
