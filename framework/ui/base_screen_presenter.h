/*
 * Drives a screen's view through opening, closing, hiding and destruction, and reports the steps
 * that matter to others on the signal bus. SetView comes first: it attaches the view and, once
 * that is ready, listens for its destruction. After that, status_ decides which calls take effect,
 * and it is set before any wait or signal so that overlapping calls see the new state.
 * ModelPresenter layers a stored model over this, binding it ahead of the base's open. The
 * presenter must be owned by a shared_ptr, since its coroutines and signals take shared references
 * to it.
 */
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/weak.h"
#include "engine/tasks/awaitables.h"
#include "engine/ui/rect_transform.h"
#include "framework/app/log_service.h"
#include "framework/di/type_id.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/screen_helper.h"
#include "framework/ui/screen_signals.h"
#include "framework/ui/ui_interfaces.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace framework {

// Marks the popup presenters, whatever their view and model types.
class PopupPresenterBase {
public:
    virtual ~PopupPresenterBase() = default;
};

template <typename TView, typename TModel = void>
class BaseScreenPresenter;

// A screen presenter without a model. Holds its view weakly: the view belongs to its scene.
template <typename TView>
class BaseScreenPresenter<TView, void> : public IScreenPresenter {
public:
    using Dependencies = di::Deps<SignalBus, ILogService>;

    BaseScreenPresenter(std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<ILogService> logger)
        : signalBus_(std::move(signalBus)), logger_(std::move(logger)) {}

    framework::SignalBus& GetSignalBus() const { return *signalBus_; }
    ILogService* Logger() const { return logger_.get(); }
    TView* View() const { return view_.get(); }

    const std::string& ScreenId() const override { return screenId_; }
    bool IsClosePrevious() const override { return isClosePrevious_; }
    void SetIsClosePrevious(bool value) { isClosePrevious_ = value; }
    framework::ScreenStatus GetScreenStatus() const override { return status_; }
    // A cast across the hierarchy: PopupPresenterBase is not a base of this class, only of popup
    // presenters derived from it, so the answer depends on the object's runtime type.
    bool IsPopup() const override { return dynamic_cast<const PopupPresenterBase*>(this) != nullptr; }

    void SetView(IUIView* view) override {
        TView* typed = nullptr;
        // A view of the wrong type throws before any field changes, so the earlier view stays
        // attached. Null is accepted and detaches the view, though the screen id is still set.
        if (view) {
            typed = dynamic_cast<TView*>(view);
            if (!typed) {
                throw std::bad_cast();
            }
        }
        view_ = typed;
        screenId_ = ScreenHelper::GetScreenId<TView>();
        if (!typed) {
            return;
        }
        if (typed->IsReadyToUse()) {
            OnViewReady();
        } else {
            WaitForViewReady().forget();
        }
    }

    void SetViewParent(engine::GameObject* parent) override {
        // A null parent is only logged; the view stays where it is.
        if (!parent) {
            if (logger_) {
                logger_->LogWithColor("is null", engine::Color::green());
            }
            return;
        }
        if (TView* v = view_.get()) {
            v->gameObject().setParent(parent);
        }
    }
    engine::GameObject* GetViewParent() const override {
        TView* v = view_.get();
        return v ? v->gameObject().parent() : nullptr;
    }
    engine::RectTransform* CurrentTransform() const override {
        TView* v = view_.get();
        return v ? v->RectTransform() : nullptr;
    }

    engine::Task<void> OpenViewAsync() override {
        // Keeps the presenter alive across the waits below, even if its last outside owner lets
        // go.
        auto self = shared_from_this();
        co_await BindData();
        // Tested after BindData, so opening an already open screen refreshes its data but neither
        // fires the signal nor replays the intro.
        if (status_ == framework::ScreenStatus::Opened) {
            co_return;
        }
        status_ = framework::ScreenStatus::Opened;
        signalBus_->Fire(ScreenShowSignal{self});
        co_await RequireView().Open();
    }

    engine::Task<void> CloseViewAsync() override {
        auto self = shared_from_this();
        if (status_ == framework::ScreenStatus::Closed) {
            co_return;
        }
        // Set before the outro, so a second close during it returns at once.
        status_ = framework::ScreenStatus::Closed;
        if (TView* v = view_.get()) {
            co_await v->Close();
        }
        // Opened again during the outro: that open stands, so this close announces nothing.
        if (status_ != framework::ScreenStatus::Closed) {
            co_return;
        }
        signalBus_->Fire(ScreenCloseSignal{self});
        Dispose();
    }

    // Returns without waiting for the outro; the coroutine holds its own reference to the
    // presenter.
    void CloseView() override { CloseViewAsync().forget(); }

    void HideView() override {
        if (status_ == framework::ScreenStatus::Hide || status_ == framework::ScreenStatus::Destroyed) {
            return;
        }
        status_ = framework::ScreenStatus::Hide;
        if (TView* v = view_.get()) {
            v->Hide();
        }
        // Hiding fires no signal here, but it does run Dispose, as closing does.
        Dispose();
    }

    void DestroyView() override {
        if (status_ == framework::ScreenStatus::Destroyed) {
            return;
        }
        status_ = framework::ScreenStatus::Destroyed;
        TView* v = view_.get();
        // With no view left, the status still becomes Destroyed, but neither the signal nor
        // Dispose follows.
        if (!v) {
            return;
        }
        signalBus_->Fire(ForceDestroyScreenSignal{shared_from_this()});
        Dispose();
        v->DestroySelf();
    }

    void OnOverlap() override {}
    int ViewSiblingIndex() const override {
        TView* v = view_.get();
        return v ? static_cast<int>(v->gameObject().siblingIndex()) : -1;
    }
    void SetViewSiblingIndex(int index) override {
        if (TView* v = view_.get()) {
            // Clamped before the cast, since a negative int would wrap to a huge size_t. The -1
            // that ViewSiblingIndex returns for a missing view thus becomes 0.
            v->gameObject().setSiblingIndex(static_cast<std::size_t>(std::max(0, index)));
        }
    }
    void Dispose() override {}

protected:
    virtual void OnViewReady() {
        std::weak_ptr<IScreenPresenter> weak = weak_from_this();
        // The callback captures a raw this, which is valid only while the weak pointer locks; the
        // lock also keeps the presenter alive until OnViewDestroyed returns.
        viewDestroyed_ = view_->ViewDidDestroy().subscribe([this, weak] {
            if (auto alive = weak.lock()) {
                OnViewDestroyed();
            }
        });
    }
    virtual void OnViewDestroyed() { signalBus_->Fire(ScreenSelfDestroyedSignal{shared_from_this()}); }

    // The view to open; a presenter without one fails its open with a clear error instead of crashing.
    TView& RequireView() {
        TView* v = view_.get();
        if (!v) {
            throw std::logic_error(std::string(di::shortTypeName<TView>()) + " is missing or destroyed");
        }
        return *v;
    }
    // Lets derived presenters that replace the open or close sequence, such as popups, move the
    // private status.
    void SetStatus(framework::ScreenStatus status) { status_ = status; }

private:
    engine::Task<void> WaitForViewReady() {
        std::weak_ptr<IScreenPresenter> weak = weak_from_this();
        engine::Weak<TView> view = view_;
        // A destroyed view also ends the wait, which would otherwise never finish.
        auto ready = [view] { return !view || view->IsReadyToUse(); };
        co_await engine::waitUntil(ready);
        // Skipped if the presenter or view is gone, or if SetView has attached another view
        // meanwhile: that view has its own readiness path.
        if (auto alive = weak.lock(); alive && view && view_ == view) {
            OnViewReady();
        }
    }

    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<ILogService> logger_;
    engine::Weak<TView> view_;
    std::string screenId_;
    bool isClosePrevious_ = false;
    framework::ScreenStatus status_ = framework::ScreenStatus::Closed;
    engine::Connection viewDestroyed_;
};

// Adds a stored model to a presenter base: every open binds the model of the last open that gave one.
template <typename TBase, typename TModel>
class ModelPresenter : public TBase, public IModelScreenPresenter<TModel> {
public:
    using TBase::TBase;
    std::shared_ptr<TModel> Model;

    // Does nothing, so the base's open, which still calls it, binds no data of its own. Derived
    // presenters implement the overload that takes the model.
    engine::Task<void> BindData() final { co_return; }
    virtual engine::Task<void> BindData(std::shared_ptr<TModel> model) = 0;

    engine::Task<void> OpenViewAsync() override {
        auto self = this->shared_from_this();
        // A missing model is only a warning: the screen still opens, unbound.
        if (!Model) {
            if (ILogService* logger = this->Logger()) {
                logger->Warning(ScreenHelper::ShortRuntimeName(typeid(*this)) + " don't have Model!!!");
            }
        } else {
            co_await BindData(Model);
        }
        co_await TBase::OpenViewAsync();
    }

    engine::Task<void> OpenView(std::shared_ptr<TModel> model) override {
        // Null keeps the earlier model, so a screen opened with A and then with null binds A
        // again.
        if (model) {
            Model = std::move(model);
        }
        co_await this->OpenViewAsync();
    }
};

template <typename TView, typename TModel>
class BaseScreenPresenter : public ModelPresenter<BaseScreenPresenter<TView, void>, TModel> {
public:
    using ModelPresenter<BaseScreenPresenter<TView, void>, TModel>::ModelPresenter;
};

} // namespace framework
