/*
 * Gives the screen presenter's life cycle its popup form by replacing the open, close and hide
 * steps. Each step sets the inherited status before it fires a signal or touches the view, so a
 * repeated call finds the new state and returns. The variant with a model wraps the one without,
 * so the model is bound before the popup sequence runs.
 */
#pragma once

#include "framework/ui/base_screen_presenter.h"

namespace framework {

template <typename TView, typename TModel = void>
class BasePopupPresenter;

// A popup also tells the bus when it shows and hides, and opens its view only after the end of the frame.
template <typename TView>
class BasePopupPresenter<TView, void> : public BaseScreenPresenter<TView>, public PopupPresenterBase {
public:
    using BaseScreenPresenter<TView>::BaseScreenPresenter;

    engine::Task<void> OpenViewAsync() override {
        auto self = this->shared_from_this();
        co_await this->BindData();
        // Checked after the binding, which may suspend: another open may have set the status
        // meanwhile.
        if (this->GetScreenStatus() == ScreenStatus::Opened) {
            co_return;
        }
        this->SetStatus(ScreenStatus::Opened);
        this->GetSignalBus().Fire(ScreenShowSignal{self});
        this->GetSignalBus().Fire(PopupShowedSignal{self});
        co_await engine::endOfFrame();
        // The view is looked up after the wait, so one destroyed within that frame ends in
        // RequireView's exception, not in a stale reference.
        co_await this->RequireView().Open();
    }

    engine::Task<void> CloseViewAsync() override {
        auto self = this->shared_from_this();
        if (this->GetScreenStatus() == ScreenStatus::Closed) {
            co_return;
        }
        this->SetStatus(ScreenStatus::Closed);
        if (TView* v = this->View()) {
            co_await v->Close();
        }
        // Opened again during the outro: that open stands, so this close announces nothing.
        if (this->GetScreenStatus() != ScreenStatus::Closed) {
            co_return;
        }
        // The popup signal goes out before the general one, the reverse of the order on opening.
        this->GetSignalBus().Fire(PopupHiddenSignal{self});
        this->GetSignalBus().Fire(ScreenCloseSignal{self});
        this->Dispose();
    }

    void HideView() override {
        if (this->GetScreenStatus() == ScreenStatus::Hide) {
            return;
        }
        this->SetStatus(ScreenStatus::Hide);
        if (TView* v = this->View()) {
            v->Hide();
        }
        // Hiding plays no outro and fires no ScreenCloseSignal.
        this->GetSignalBus().Fire(PopupHiddenSignal{this->shared_from_this()});
        this->Dispose();
    }
};

// Here the popup class takes the place of TBase, so the final step of
// ModelPresenter::OpenViewAsync lands in the popup's open rather than the plain screen's.
template <typename TView, typename TModel>
class BasePopupPresenter : public ModelPresenter<BasePopupPresenter<TView, void>, TModel> {
public:
    using ModelPresenter<BasePopupPresenter<TView, void>, TModel>::ModelPresenter;
};

} // namespace framework
