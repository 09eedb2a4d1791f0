/*
 * Opens the notification popup through the real screen manager and checks its texts, its two
 * button groups and its callbacks, then the manager's back key. The popup fixture adds a view
 * template to those of ScreenFixture, and its models write each callback into one list, so both
 * the choice and the order of calls can be compared. The back key tests build on it because a back
 * press with a single screen open shows this same popup to ask about quitting.
 */
#include "framework/ui/notification_popup.h"
#include "tests/framework/ui/screen_fixture.h"

namespace framework::testing {
namespace {

class NotificationPopupTest : public ScreenFixture {
protected:
    NotificationPopupTest() {
        // Builds the hierarchy that the tests search by path: the Ok button sits under "Close" and
        // the OkNotice button under "Notice", so hiding a group hides its button, while Cancel and
        // the texts hang on the popup itself and belong to neither group. No transition is added,
        // unlike in the fixture's other templates.
        templates->Register("NotificationPopupUIView", [this](engine::GameObject& parent) -> engine::GameObject& {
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

    // Every action is set and appends its own word to the shared list. The lambdas hold the
    // fixture's pointer, so they must not run after the test has ended.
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
    // The two flags are ignoreTimeScale and ignoreQueue, in the same order as in
    // ScreenFixture::open.
    std::shared_ptr<NotificationPopupPresenter> openPopup(NotificationType type) {
        return run(manager->OpenScreen<NotificationPopupPresenter>(model(type), true, true));
    }
    std::vector<std::string> calls;
};

TEST_F(NotificationPopupTest, BindsTextsAndShowsTheGroupOfItsType) {
    auto popup = openPopup(NotificationType::Option);
    // Kept across the close and the second open, so the last two checks rely on the manager
    // showing this same view object again.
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
    // One button press and what it should cause. The Ok buttons expect "close", "cancel" and then
    // their own word with 2 click sounds, where Cancel expects "close", "cancel" and 1 sound: an
    // ok press includes what a cancel press does.
    struct Case {
        NotificationType type;
        const char* button;
        std::vector<std::string> expected;
        std::size_t clickSounds;
    };
    const Case cases[] = {
        {NotificationType::Close, "Close/Ok", {"close", "cancel", "ok"}, 2},
        {NotificationType::Option, "Notice/OkNotice", {"close", "cancel", "notice"}, 2},
        {NotificationType::Close, "Cancel", {"close", "cancel"}, 1},
    };
    // Three rounds of three cases open the popup nine times. A handler left over from an earlier
    // open would add extra words or sounds to a later press and break the comparison.
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            auto popup = openPopup(c.type);
            // Emptied after the popup is open, so the lists hold what the press causes and nothing
            // from opening.
            calls.clear();
            audio->sounds.clear();
            popup->View()->gameObject().findChild(c.button)->getComponent<engine::Button>()->press();
            EXPECT_EQ(calls, c.expected) << c.button << " round " << round;
            EXPECT_EQ(audio->sounds, std::vector<std::string>(c.clickSounds, "button_click")) << c.button;
            EXPECT_FALSE(audio->lastLoop);
            EXPECT_EQ(audio->lastVolume, 1.0f);
            EXPECT_EQ(audio->lastFade, 1.0f);
            EXPECT_FALSE(audio->lastAverage);
            // Lets the close finish before the status is read and the next case opens the popup
            // again.
            engine.runFrames(30);
            EXPECT_EQ(popup->GetScreenStatus(), ScreenStatus::Closed);
        }
    }
}

// Replaces the runtime's key query with a plain flag, so a test decides frame by frame whether the
// back key is down.
class BackKeyTest : public NotificationPopupTest {
protected:
    BackKeyTest() {
        runtime->backKeyHeld = [this] { return held; };
    }
    // One frame with the key held, then one without.
    void tap() {
        // The manager is ticked by hand ahead of each engine step, once with the key down and once
        // with it up. The second half matters: without a released frame, a following tap would
        // look like the same long press.
        held = true;
        manager->Tick();
        engine.step();
        held = false;
        manager->Tick();
        engine.step();
    }
    bool held = false;
};

TEST_F(BackKeyTest, DoesNothingUntilSwitchedOn) {
    open<HomePresenter>();
    tap();
    // Had the press been taken, the quit popup would have been added to this list.
    EXPECT_EQ(shown, std::vector<std::string>{"HomeView"});
}

TEST_F(BackKeyTest, ClosesTheLastOfSeveralScreensOncePerPress) {
    manager->EnableBackToClose(true);
    open<HomePresenter>();
    auto shop = open<ShopPresenter>();
    held = true;
    for (int i = 0; i < 3; ++i) { // held down over several frames counts once
        manager->Tick();
        engine.step();
    }
    // Thirty frames are about half a second, enough for the 0.1 s transitions of the closing shop
    // and of the home screen coming back.
    engine.runFrames(30);
    EXPECT_EQ(shop->GetScreenStatus(), ScreenStatus::Closed);
    // The screen below shows again; no second press reached it (it would ask whether to quit).
    EXPECT_EQ(shown, (std::vector<std::string>{"HomeView", "ShopView", "HomeView"}));
}

TEST_F(BackKeyTest, WithOneScreenAsksWhetherToQuitAndOkQuits) {
    manager->EnableBackToClose(true);
    open<HomePresenter>();
    tap();
    engine.runFrames(30);
    // An assertion and not an expectation, since the lines below reach into the popup's view and
    // make no sense without it.
    ASSERT_EQ(shown.back(), "NotificationPopupUIView");
    auto popup = run(manager->GetScreen<NotificationPopupPresenter>());
    NotificationPopupUIView& view = *popup->View();
    EXPECT_EQ(view.TxtTitle()->text, "Are you sure?");
    EXPECT_EQ(view.TxtContent()->text, "Do you really want to quit?");
    EXPECT_TRUE(view.NoticeObj()->activeSelf());
    EXPECT_EQ(engine.timeScale(), 1.0f); // opened ignoring the time scale
    EXPECT_FALSE(engine.quitRequested());
    // The popup was opened with the notice group showing, so its ok button is the one under
    // "Notice".
    view.gameObject().findChild("Notice/OkNotice")->getComponent<engine::Button>()->press();
    EXPECT_TRUE(engine.quitRequested());
}

} // namespace
} // namespace framework::testing
