/*
 * Opens, stacks and closes screens and popups. An open request takes its presenter from a cache
 * keyed by type, or builds it once, and then opens it directly or through the popup queue.
 * Presenters report back over the signal bus, and the handlers here update the open stack, the
 * current and previous screen, the parent layer and the queue state. Coroutines that use the
 * manager after a wait first check life_ through a weak pointer, because the manager may be gone
 * by then. The start of a scene switch clears the stack, the cache and the queue.
 */
#include "framework/ui/screen_manager.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/when_all.h"
#include "framework/di/di_extensions.h"
#include "framework/ui/notification_popup.h"
#include "framework/ui/screen_helper.h"

#include <algorithm>
#include <stdexcept>

namespace framework {

ScreenManager::ScreenManager(std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<ILogService> logger,
                             std::shared_ptr<IViewTemplates> views, std::shared_ptr<UIRuntime> runtime,
                             std::shared_ptr<IGameAssets> gameAssets, std::shared_ptr<engine::AssetStore> store)
    : signalBus_(std::move(signalBus)), logger_(std::move(logger)), views_(std::move(views)),
      runtime_(std::move(runtime)), gameAssets_(std::move(gameAssets)), store_(std::move(store)) {
    // Handlers that take a signal are subscribed without naming its type; the two that take
    // nothing must name it. Each line here needs its counterpart in Dispose, or the bus would keep
    // calling a manager that is gone.
    signalBus_->Subscribe<StartLoadingNewSceneSignal, &ScreenManager::CleanUpAllScreen>(this);
    signalBus_->Subscribe<&ScreenManager::OnShowScreen>(this);
    signalBus_->Subscribe<&ScreenManager::OnCloseScreen>(this);
    signalBus_->Subscribe<&ScreenManager::OnManualInitScreen>(this);
    signalBus_->Subscribe<&ScreenManager::OnDestroyScreen>(this);
    signalBus_->Subscribe<PopupBlurBgShowedSignal, &ScreenManager::OnPopupBlurBgShowed>(this);
}

void ScreenManager::Dispose() {
    signalBus_->Unsubscribe<StartLoadingNewSceneSignal, &ScreenManager::CleanUpAllScreen>(this);
    signalBus_->Unsubscribe<&ScreenManager::OnShowScreen>(this);
    signalBus_->Unsubscribe<&ScreenManager::OnCloseScreen>(this);
    signalBus_->Unsubscribe<&ScreenManager::OnManualInitScreen>(this);
    signalBus_->Unsubscribe<&ScreenManager::OnDestroyScreen>(this);
    signalBus_->Unsubscribe<PopupBlurBgShowedSignal, &ScreenManager::OnPopupBlurBgShowed>(this);
    // Presenters often hold the manager that holds them; a screen still closing when the scope goes (its outro
    // cancelled by the teardown) never sends the close that would let it go, so the manager lets go of all.
    CleanUpAllScreen();
}

RootUICanvas* ScreenManager::GetRootUICanvas() {
    // The reference is weak, so once a scene switch has destroyed the canvas it reads as empty and
    // the next call searches again. With no canvas loaded the result is null, and the layer
    // getters pass that on.
    if (!rootUICanvas_) {
        rootUICanvas_ = runtime_->engine->scenes().findObjectOfType<RootUICanvas>();
    }
    return rootUICanvas_.get();
}

engine::GameObject* ScreenManager::CurrentRootScreen() {
    RootUICanvas* root = GetRootUICanvas();
    return root ? root->RootUIShowTransform() : nullptr;
}

engine::GameObject* ScreenManager::CurrentHiddenRoot() {
    RootUICanvas* root = GetRootUICanvas();
    return root ? root->RootUIClosedTransform() : nullptr;
}

engine::GameObject* ScreenManager::CurrentOverlayRoot() {
    RootUICanvas* root = GetRootUICanvas();
    return root ? root->RootUIOverlayTransform() : nullptr;
}

engine::GameObject* ScreenManager::LayerFor(const IScreenPresenter& presenter) {
    return CheckPopupIsOverlay(presenter) ? CurrentOverlayRoot() : CurrentRootScreen();
}

void ScreenManager::ApplyTimeScale(bool ignoreTimeScale) {
    runtime_->engine->setTimeScale(ignoreTimeScale ? 1.0f : 0.0f);
}

// Looks at the stack, so it also sees popups opened past the queue; isPopupOpen_ is set by queued
// opens alone.
bool ScreenManager::IsAnyPopupOpen() const {
    return std::any_of(activeScreens_.begin(), activeScreens_.end(),
                       [](const auto& p) { return CheckScreenIsPopup(*p); });
}

// ---- creation

engine::Task<std::shared_ptr<IScreenPresenter>> ScreenManager::GetScreenCore(ScreenClass screenClass) {
    if (auto it = typeToLoadedScreenPresenter_.find(screenClass.type); it != typeToLoadedScreenPresenter_.end()) {
        co_return it->second;
    }
    // The first request for a type leaves an empty slot here and fills it, starting the creation.
    // A second request arriving during the load finds the slot filled and waits for the same
    // result, so only one presenter is built.
    auto& slot = typeToPendingScreen_[screenClass.type];
    if (!slot) {
        slot = std::make_shared<PendingCreation>();
        InstantiateScreen(screenClass, slot).forget();
    }
    // A copy is needed because the slot is a reference into the map, and another waiter may erase
    // that entry while this one is suspended.
    std::shared_ptr<PendingCreation> pending = slot;
    std::weak_ptr<bool> alive = life_;
    // Named first: g++ 12 miscompiles a capturing lambda written inside a co_await expression.
    auto created = [pending] { return pending->done; };
    co_await engine::waitUntil(created);
    if (alive.expired()) {
        co_return nullptr;
    }
    // Every waiter drops the entry, failed or not, so a failure is retried by the next request.
    if (auto it = typeToPendingScreen_.find(screenClass.type);
        it != typeToPendingScreen_.end() && it->second == pending) {
        // The pointer comparison above matters: an earlier waiter may already have dropped the
        // entry and a new request put a fresh creation under the same type, which must stay.
        typeToPendingScreen_.erase(it);
    }
    if (pending->error) {
        std::rethrow_exception(pending->error);
    }
    co_return pending->presenter;
}

engine::Task<void> ScreenManager::LoadViewTemplate(const std::string& key) {
    if (!gameAssets_) {
        co_return;
    }
    if (store_ && !store_->contains(key) && views_->Contains(key)) {
        // The view exists only as a registered template, so the store gets an entry that builds
        // nothing. This gives the load below a key to find, while the real view is still made by
        // InstantiateView.
        store_->addTemplate(key, [](engine::GameObject&) {});
    }
    AssetHandle handle = gameAssets_->LoadAssetAsync(key, true, "");
    co_await handle;
    if (handle.status() != engine::AsyncOperationStatus::Succeeded) {
        throw std::runtime_error("The view template " + key + " cannot be loaded: " + handle.error());
    }
}

engine::Task<void> ScreenManager::InstantiateScreen(ScreenClass screenClass, std::shared_ptr<PendingCreation> pending) {
    std::weak_ptr<bool> alive = life_;
    try {
        auto container = runtime_->currentContainer ? runtime_->currentContainer()
                                                    : DIExtensions::GetCurrentContainer(*runtime_->engine);
        // The presenter is created before its view, because its screen info names the template to
        // load and decides the layer.
        std::shared_ptr<IScreenPresenter> presenter = screenClass.create(*container);
        const ScreenInfoAttribute& info = presenter->GetScreenInfo();
        // The temporary key lives until this whole expression ends, which covers the wait. Keeping
        // the task and awaiting it in a later statement would leave its reference parameter
        // dangling.
        co_await LoadViewTemplate(std::string(info.ScreenPath));
        if (alive.expired()) {
            throw std::logic_error("The screen manager is gone");
        }
        engine::GameObject* parent = LayerFor(*presenter);
        if (!parent) {
            throw std::logic_error("No RootUICanvas in the loaded scenes");
        }
        engine::GameObject& instance = views_->InstantiateView(info.ScreenPath, *parent);
        auto* view = instance.getComponent<IScreenView>();
        if (!view) {
            // Without this the object just created would stay in the layer with no presenter to
            // own it.
            runtime_->engine->destroy(instance);
            throw std::logic_error(std::string(info.ScreenPath) + " has no screen view");
        }
        presenter->SetView(view);
        // Manual initialisation can cache a presenter of this type while the template loads; the
        // first one cached is kept.
        if (!typeToLoadedScreenPresenter_.emplace(screenClass.type, presenter).second) {
            throw std::logic_error(std::string(screenClass.shortName) + " is already cached");
        }
        pending->presenter = presenter;
    } catch (...) {
        // This task is started with forget, so the error is stored for GetScreenCore, which
        // rethrows it to those waiting.
        pending->error = std::current_exception();
    }
    // Set last and on both paths: waiters read the presenter or the error as soon as this is true,
    // and would wait forever if it were skipped.
    pending->done = true;
}

// ---- opening

engine::Task<std::shared_ptr<IScreenPresenter>> ScreenManager::OpenScreenCore(ScreenClass screenClass, OpenAction open,
                                                                              bool modelForm, bool ignoreTimeScale,
                                                                              bool ignoreQueue) {
    std::weak_ptr<bool> alive = life_;
    std::shared_ptr<IScreenPresenter> p = co_await GetScreenCore(screenClass);
    if (alive.expired()) {
        co_return nullptr;
    }
    if (!p) {
        engine::log::error("The " + std::string(screenClass.shortName) + " screen does not exist");
        co_return nullptr;
    }
    // Plain screens never queue, and they change the time scale only when opened with a model.
    if (!CheckScreenIsPopup(*p)) {
        p->SetViewParent(CurrentRootScreen());
        co_await open(*p);
        if (modelForm && !alive.expired()) {
            ApplyTimeScale(ignoreTimeScale);
        }
        co_return p;
    }
    if (ignoreQueue) {
        p->SetViewParent(LayerFor(*p));
        co_await open(*p);
        if (!alive.expired()) {
            ApplyTimeScale(ignoreTimeScale);
        }
        co_return p;
    }
    // The time-scale step runs when this popup has opened, not when its caller's wait ends: by then the popup
    // may have closed, and time would stay stopped with nothing on screen.
    popupQueue_.push_back([this, alive, p, open, ignoreTimeScale]() -> engine::Task<void> {
        p->SetViewParent(LayerFor(*p));
        co_await open(*p);
        if (alive.expired()) {
            co_return;
        }
        isPopupOpen_ = true;
        queuedPopup_ = p;
        ApplyTimeScale(ignoreTimeScale);
    });
    // While a queued popup shows, the loop that opened it is still waiting in ProcessPopupQueue
    // and will take this entry next, so the caller returns with a presenter that may not be open
    // yet. Otherwise this caller runs the loop itself, and its own wait lasts until the queue is
    // empty.
    if (!isPopupOpen_) {
        co_await ProcessPopupQueue();
    }
    co_return p;
}

engine::Task<void> ScreenManager::ProcessPopupQueue() {
    std::weak_ptr<bool> alive = life_;
    while (!popupQueue_.empty()) {
        // The function must be moved to a local before the pop. Its body is a coroutine that reads
        // its captures from the function object, so destroying that object in the queue would
        // break it at its first resume.
        QueuedOpen action = std::move(popupQueue_.front());
        popupQueue_.pop_front();
        co_await action();
        if (alive.expired()) {
            co_return;
        }
        // The flag is cleared by a popup's close, by the destruction of the queued popup, or by
        // the clean-up of all screens.
        auto released = [this, alive] { return alive.expired() || !isPopupOpen_; };
        co_await engine::waitUntil(released);
        if (alive.expired()) {
            co_return;
        }
    }
}

// ---- signals

void ScreenManager::Show(const std::shared_ptr<IScreenPresenter>& p) {
    // The old value has to be saved before the next line replaces it; OnShowScreen uses it to
    // decide what to do with the screen underneath.
    previousActiveScreen_ = currentActiveScreen_.value();
    currentActiveScreen_.setValue(p);
    p->SetViewParent(LayerFor(*p));
    // Removing before adding keeps each presenter in the stack once and moves a reopened one to
    // the top: showing A with [A, B] open gives [B, A].
    std::erase(activeScreens_, p);
    activeScreens_.push_back(p);
}

void ScreenManager::OnShowScreen(const ScreenShowSignal& signal) {
    const std::shared_ptr<IScreenPresenter> p = signal.ScreenPresenter;
    Show(p);
    // A local copy keeps the presenter alive and fixed, as closing it can send signals whose
    // handlers change previousActiveScreen_. The test that follows stops a presenter shown twice
    // in a row from closing or hiding itself.
    std::shared_ptr<IScreenPresenter> previous = previousActiveScreen_;
    if (!previous || previous == p) {
        return;
    }
    if (p->IsClosePrevious()) {
        previous->CloseView();
        previousActiveScreen_ = nullptr;
        return;
    }
    previous->OnOverlap();
    // Only a screen covering another screen hides it. A popup leaves what lies below visible, and
    // a popup below is not hidden either.
    if (!CheckScreenIsPopup(*p) && previous->CurrentTransform() && !CheckScreenIsPopup(*previous)) {
        previous->HideView();
    }
}

void ScreenManager::OnCloseScreen(const ScreenCloseSignal& signal) {
    const std::shared_ptr<IScreenPresenter> p = signal.ScreenPresenter;
    if (CheckScreenIsPopup(*p)) {
        // Releases the loop in ProcessPopupQueue, which then opens the next queued popup.
        isPopupOpen_ = false;
        runtime_->engine->setTimeScale(1.0f);
    }
    if (!activeScreens_.empty() && activeScreens_.back() == p) {
        // Cleared before the screen below returns, so that Show records no previous screen and the
        // returning one does not overlap or hide the one just closed. With [A, B] open, closing B
        // leaves A on top; A is opened again if it was hidden and otherwise only made current.
        currentActiveScreen_.setValue(nullptr);
        activeScreens_.pop_back();
        if (!activeScreens_.empty()) {
            std::shared_ptr<IScreenPresenter> q = activeScreens_.back();
            if (q->GetScreenStatus() != ScreenStatus::Opened) {
                q->OpenViewAsync().forget();
            } else {
                Show(q);
            }
        }
    } else {
        // A presenter closed from below the top just leaves the stack; the current screen stays as
        // it is.
        std::erase(activeScreens_, p);
    }
    // The view is parked rather than destroyed, and the presenter stays cached for the next open.
    p->SetViewParent(CurrentHiddenRoot());
}

void ScreenManager::OnManualInitScreen(const ManualInitScreenSignal& signal) {
    const std::shared_ptr<IScreenPresenter> p = signal.ScreenPresenter;
    // The run-time class is used, not the interface, because this key must match the one that
    // opens look up.
    const std::type_index type(typeid(*p));
    if (typeToLoadedScreenPresenter_.count(type) != 0) {
        return;
    }
    const ScreenInfoAttribute& info = p->GetScreenInfo();
    engine::GameObject* show = CurrentRootScreen();
    engine::GameObject* child = show ? show->findChild(info.ScreenPath) : nullptr;
    auto* view = child ? child->getComponent<IScreenView>() : nullptr;
    if (!view) {
        // Not cached: a later open then builds the presenter from its template instead of using one without a view.
        logger_->Error("The " + std::string(info.ScreenPath) +
                       " object may be not instantiated in the RootUICanvas!!!");
        return;
    }
    typeToLoadedScreenPresenter_.emplace(type, p);
    p->SetView(view);
    if (signal.IncludingBindData) {
        p->BindData().forget();
    }
}

void ScreenManager::OnDestroyScreen(const ScreenSelfDestroyedSignal& signal) {
    const std::shared_ptr<IScreenPresenter> p = signal.ScreenPresenter;
    // Dropped so that the next show does not act on a presenter whose view is gone.
    if (previousActiveScreen_ == p) {
        previousActiveScreen_ = nullptr;
    }
    // Only this presenter's entry: a late signal from an older view must not evict its successor.
    if (auto it = typeToLoadedScreenPresenter_.find(std::type_index(typeid(*p)));
        it != typeToLoadedScreenPresenter_.end() && it->second == p) {
        typeToLoadedScreenPresenter_.erase(it);
    }
    std::erase(activeScreens_, p);
    // The showing queued popup is gone without a close: release the queue as its close would.
    if (queuedPopup_.lock() == p) {
        isPopupOpen_ = false;
        queuedPopup_.reset();
    }
}

void ScreenManager::OnPopupBlurBgShowed() {
    if (previousActiveScreen_ && previousActiveScreen_->GetScreenStatus() != ScreenStatus::Hide) {
        previousActiveScreen_->HideView();
    }
}

// ---- closing

engine::Task<void> ScreenManager::CloseCurrentScreen() {
    if (activeScreens_.empty()) {
        co_return;
    }
    // The local reference keeps the presenter alive through its close, during which the close
    // handler removes it from the stack.
    std::shared_ptr<IScreenPresenter> top = activeScreens_.back();
    co_await top->CloseViewAsync();
}

engine::Task<void> ScreenManager::CloseAllScreenAsync() {
    std::vector<std::shared_ptr<IScreenPresenter>> closing;
    // Emptying the member first matters: OnCloseScreen then finds no stack, so closing one screen
    // does not reopen the one below it. The local list keeps the presenters alive until all have
    // closed.
    closing.swap(activeScreens_);
    std::vector<engine::Task<void>> tasks;
    for (const auto& p : closing) {
        tasks.push_back(p->CloseViewAsync());
    }
    currentActiveScreen_.setValue(nullptr);
    previousActiveScreen_ = nullptr;
    for (auto& task : tasks) {
        co_await task;
    }
}

void ScreenManager::CloseAllScreen() {
    CloseAllScreenAsync().forget();
}

void ScreenManager::CleanUpAllScreen() {
    activeScreens_.clear();
    currentActiveScreen_.setValue(nullptr);
    previousActiveScreen_ = nullptr;
    for (auto& [type, p] : typeToLoadedScreenPresenter_) {
        // Presenters that are not open are only dropped from the cache, without a Dispose call.
        if (p->GetScreenStatus() == ScreenStatus::Opened) {
            p->Dispose();
        }
    }
    typeToLoadedScreenPresenter_.clear();
    // Popups queued in the scene being left belong to its scope; a showing one dies with the scene and never
    // sends the close that would release the queue.
    popupQueue_.clear();
    // A loop still waiting in ProcessPopupQueue wakes on this, finds the queue empty and ends.
    isPopupOpen_ = false;
    queuedPopup_.reset();
}

// ---- back key

void ScreenManager::Tick() {
    const bool held = runtime_->backKeyHeld && runtime_->backKeyHeld();
    const bool wentDown = held && !backKeyWasHeld_;
    // Updated before the early return, so a key held over three ticks acts only on the first, and
    // one pressed while closing is disabled does not act later when it is enabled.
    backKeyWasHeld_ = held;
    if (!wentDown || !enableBackToClose_) {
        return;
    }
    // With one screen or none, closing would leave nothing behind, so the user is asked about
    // quitting instead.
    if (activeScreens_.size() >= 2) {
        engine::log::info("Close last screen");
        activeScreens_.back()->CloseViewAsync().forget();
        return;
    }
    engine::log::info("Show popup confirm quit app");
    auto model = std::make_shared<NotificationPopupModel>();
    model->Title = "Are you sure?";
    model->Content = "Do you really want to quit?";
    model->Type = NotificationType::Option;
    std::weak_ptr<bool> alive = life_;
    // The popup's model holds this callback and may outlive the manager, hence the check before
    // this is used.
    model->OkNoticeAction = [this, alive] {
        if (!alive.expired()) {
            QuitApplication();
        }
    };
    OpenScreen<NotificationPopupPresenter>(model, true, true).forget();
}

void ScreenManager::QuitApplication() {
    if (runtime_->engine) {
        runtime_->engine->requestQuit();
    }
}

} // namespace framework
