#include "framework/ui/notification_popup.h"
#include "tests/framework/ui/screen_fixture.h"

namespace framework::testing {
namespace {

class NotificationPopupTest : public ScreenFixture {
protected:
    NotificationPopupTest() {
        templates->Register("UIPopupNotice", [this](engine::GameObject& parent) -> engine::GameObject& {
            engine::GameObject& o = engine.createObject("UIPopupNotice", &parent);
            o.addComponent<engine::RectTransform>().stretchToParent();
            auto& view = o.addComponent<NotificationPopupUIView>();
            auto& notice = engine.createObject("Notice", &o);
            auto& close = engine.createObject("Close", &o);
            view.noticeObj = &notice;
            view.closeObj = &close;
            view.txtTitle = &engine.createObject("Title", &o).addComponent<engine::Text>();
            view.txtContent = &engine.createObject("Content", &o).addComponent<engine::Text>();
            view.btnOk = &engine.createObject("Ok", &close).addComponent<engine::Button>();
            view.btnOkNotice = &engine.createObject("OkNotice", &notice).addComponent<engine::Button>();
            view.btnCancel = &engine.createObject("Cancel", &o).addComponent<engine::Button>();
            return o;
        });
    }

    std::shared_ptr<NotificationPopupModel> model(NotificationType type) {
        auto m = std::make_shared<NotificationPopupModel>();
        m->Title = "Are you sure?";
        m->Content = "Do you really want to quit?";
        m->Type = type;
        m->OkAction = [this] { calls.push_back("ok"); };
        m->OkNoticeAction = [this] { calls.push_back("notice"); };
        m->CancelAction = [this] { calls.push_back("cancel"); };
        m->CloseAction = [this] { calls.push_back("close"); };
        return m;
    }
    std::shared_ptr<NotificationPopupPresenter> openPopup(NotificationType type) {
        return run(manager->OpenScreen<NotificationPopupPresenter>(model(type), true, true));
    }
    std::vector<std::string> calls;
};

TEST_F(NotificationPopupTest, BindsTextsAndShowsTheGroupOfItsType) {
    auto popup = openPopup(NotificationType::Option);
    NotificationPopupUIView& view = *popup->View();
    EXPECT_EQ(view.gameObject().parent(), &overlay);
    EXPECT_EQ(view.TxtTitle()->text, "Are you sure?");
    EXPECT_EQ(view.TxtContent()->text, "Do you really want to quit?");
    EXPECT_TRUE(view.NoticeObj()->activeSelf());
    EXPECT_FALSE(view.CloseObj()->activeSelf());
    run(popup->CloseViewAsync());
    popup = openPopup(NotificationType::Close);
    EXPECT_FALSE(view.NoticeObj()->activeSelf());
    EXPECT_TRUE(view.CloseObj()->activeSelf());
}

TEST_F(NotificationPopupTest, ButtonsRunTheirCallbacksInOrderOncePerClickAcrossOpens) {
    struct Case {
        NotificationType type;
        const char* button;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {NotificationType::Close, "Close/Ok", {"close", "cancel", "ok"}},
        {NotificationType::Option, "Notice/OkNotice", {"close", "cancel", "notice"}},
        {NotificationType::Close, "Cancel", {"close", "cancel"}},
    };
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            auto popup = openPopup(c.type);
            calls.clear();
            popup->View()->gameObject().findChild(c.button)->getComponent<engine::Button>()->press();
            EXPECT_EQ(calls, c.expected) << c.button << " round " << round;
            engine.runFrames(30);
            EXPECT_EQ(popup->GetScreenStatus(), ScreenStatus::Closed);
        }
    }
}

} // namespace
} // namespace framework::testing
