#include "framework/ui/notification_popup.h"

namespace framework {

engine::Task<void> NotificationPopupPresenter::BindData(std::shared_ptr<NotificationPopupModel> popupModel) {
    Init();
    SetNotificationContent(*popupModel);
    SwitchMode(popupModel->Type);
    co_return;
}

void NotificationPopupPresenter::Init() {
    // A bind without a close in between must not stack a second set of listeners.
    listeners_.clear();
    NotificationPopupUIView* view = View();
    if (!view) {
        return;
    }
    if (auto* b = view->BtnOk()) {
        listeners_.push_back(b->onClick.subscribe([this] { OkAction(); }));
    }
    if (auto* b = view->BtnOkNotice()) {
        listeners_.push_back(b->onClick.subscribe([this] { OkNoticeAction(); }));
    }
    if (auto* b = view->BtnCancel()) {
        listeners_.push_back(b->onClick.subscribe([this] { CloseView(); }));
    }
}

void NotificationPopupPresenter::SetNotificationContent(const NotificationPopupModel& model) {
    NotificationPopupUIView* view = View();
    if (auto* t = view ? view->TxtTitle() : nullptr) {
        t->text = model.Title;
    }
    if (auto* t = view ? view->TxtContent() : nullptr) {
        t->text = model.Content;
    }
}

void NotificationPopupPresenter::SwitchMode(NotificationType type) {
    NotificationPopupUIView* view = View();
    if (auto* o = view ? view->NoticeObj() : nullptr) {
        o->setActive(type == NotificationType::Option);
    }
    if (auto* o = view ? view->CloseObj() : nullptr) {
        o->setActive(type == NotificationType::Close);
    }
}

void NotificationPopupPresenter::PlayClick() {
    audioManager_->PlaySound("button_click", false, 1.0f, 1.0f, false);
}

void NotificationPopupPresenter::CloseView() {
    PlayClick();
    auto model = Model;
    BasePopupPresenter::CloseView();
    if (model && model->CloseAction) {
        model->CloseAction();
    }
    if (model && model->CancelAction) {
        model->CancelAction();
    }
}

void NotificationPopupPresenter::RunOk(const std::function<void()> NotificationPopupModel::*callback) {
    PlayClick();
    auto model = Model;
    CloseView();
    if (model && model.get()->*callback) {
        (model.get()->*callback)();
    }
}

void NotificationPopupPresenter::OkAction() {
    RunOk(&NotificationPopupModel::OkAction);
}

void NotificationPopupPresenter::OkNoticeAction() {
    RunOk(&NotificationPopupModel::OkNoticeAction);
}

void NotificationPopupPresenter::Dispose() {
    BasePopupPresenter::Dispose();
    listeners_.clear();
}

} // namespace framework
