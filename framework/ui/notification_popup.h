#pragma once

#include "engine/scene/weak.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "framework/audio/audio_service.h"
#include "framework/ui/base_popup_presenter.h"
#include "framework/ui/base_view.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace framework {

enum class NotificationType : std::int32_t { Close = 0, Option = 1 };

struct NotificationPopupModel {
    std::string Title;
    std::string Content;
    NotificationType Type = NotificationType::Close;
    std::function<void()> OkAction;
    std::function<void()> OkNoticeAction;
    std::function<void()> CancelAction;
    std::function<void()> CloseAction;
};

// The confirmation popup's view; its template sets the widgets.
class NotificationPopupUIView : public BaseView {
public:
    engine::Weak<engine::Text> txtTitle;
    engine::Weak<engine::Text> txtContent;
    engine::Weak<engine::Button> btnOk;
    engine::Weak<engine::Button> btnOkNotice;
    engine::Weak<engine::Button> btnCancel;
    engine::Weak<engine::GameObject> noticeObj;
    engine::Weak<engine::GameObject> closeObj;

    engine::Text* TxtTitle() const { return txtTitle.get(); }
    engine::Text* TxtContent() const { return txtContent.get(); }
    engine::Button* BtnOk() const { return btnOk.get(); }
    engine::Button* BtnOkNotice() const { return btnOkNotice.get(); }
    engine::Button* BtnCancel() const { return btnCancel.get(); }
    engine::GameObject* NoticeObj() const { return noticeObj.get(); }
    engine::GameObject* CloseObj() const { return closeObj.get(); }
};

// Title, text and an OK/cancel or a close group of buttons, with a callback per button. The OK buttons close the
// popup first (running the close and cancel callbacks), then run their own callback.
class NotificationPopupPresenter : public BasePopupPresenter<NotificationPopupUIView, NotificationPopupModel> {
public:
    using Dependencies = di::Deps<SignalBus, ILogService, IAudioService>;
    NotificationPopupPresenter(std::shared_ptr<SignalBus> signalBus, std::shared_ptr<ILogService> logger,
                               std::shared_ptr<IAudioService> audioManager)
        : BasePopupPresenter(std::move(signalBus), std::move(logger)), audioManager_(std::move(audioManager)) {}
    // Its own key, its view's class name: "UIPopupNotice" is the game's notice popup, whose view is another class.
    POPUP_INFO("NotificationPopupUIView", true, false, true)

    using BasePopupPresenter::BindData;
    engine::Task<void> BindData(std::shared_ptr<NotificationPopupModel> popupModel) override;
    void CloseView() override;
    void OkAction();
    void OkNoticeAction();
    void Dispose() override;

private:
    void Init();
    void SetNotificationContent(const NotificationPopupModel& model);
    void SwitchMode(NotificationType type);
    void RunOk(const std::function<void()> NotificationPopupModel::*callback);

    void PlayClick();

    std::shared_ptr<IAudioService> audioManager_;
    std::vector<engine::Connection> listeners_;
};

class ViewTemplateRegistry;

// The popup's view template: a dimmed backdrop that takes every tap, a centred panel with the title and the text,
// the option group (OK-notice and cancel) and the close group (OK), and a short fade in and out.
engine::GameObject& NotificationPopupTemplate(engine::GameObject& parent);
// Registers the template under the popup's key unless the registry has one already.
void RegisterNotificationPopupTemplate(ViewTemplateRegistry& registry);

} // namespace framework
