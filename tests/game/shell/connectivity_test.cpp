/*
 * Tests how losing and regaining the network drives the reconnect popup and the engine's time
 * scale. The fixture registers a switchable internet service beside the real checking service; the
 * tests flip the switch, let time pass, tap the popup's button and look at the active screens.
 */
#include "engine/ui/button.h"
#include "game/shell/internet/internet_checking_service.h"
#include "game/shell/internet/ui_popup_reconnect.h"
#include "game/shell/state/game_state_machine.h"
#include "game/shell/ui_fixture.h"

namespace game {
namespace {

// Only the online flag matters here; the clock answers are constants, and no date ever counts as a
// different day.
struct FakeInternet : apptemplate::IInternetService {
    engine::Task<apptemplate::DateTime> GetCurrentTimeAsync() override { co_return apptemplate::kZeroDateTime; }
    engine::Task<apptemplate::DateTime> GetCurrentUTCTimeAsync() override { co_return apptemplate::kZeroDateTime; }
    bool IsInternetAvailable() const override { return online; }
    engine::Task<bool> IsDifferentDay(apptemplate::DateTime) override { co_return false; }
    bool IsDifferentDay(apptemplate::DateTime, apptemplate::DateTime) const override { return false; }
    bool online = true;
};

class ConnectivityTest : public testing::UIFixture {
protected:
    ConnectivityTest() {
        // Builds the popup's object by hand: a canvas group on the root and a child called
        // Reconnect that carries the button tapReconnect presses.
        addView<UIPopupReconnect>("UIPopupReconnect", [](engine::GameObject& o) {
            o.addComponent<engine::CanvasGroup>();
            o.engine().createObject("Reconnect", &o).addComponent<engine::Button>();
        });
        build([this](framework::di::ContainerBuilder& b) {
            // The container gets the same object the fixture holds, so setting internet->online
            // changes the answer while the game runs.
            b.RegisterInstance<apptemplate::IInternetService>(internet);
            b.RegisterInstance(std::make_shared<GameStateMachine>(apptemplate::StateList{}, nullptr, nullptr)).AsSelf();
            b.Register<InternetCheckingService>(framework::di::Lifetime::Singleton).AsImplementedInterfaces();
        });
        manager = std::dynamic_pointer_cast<framework::ScreenManager>(scope->Resolve<framework::IScreenManager>());
    }

    // Recognises the popup by its presenter's type among the active screens, so a view object that
    // merely exists in the scene does not count.
    bool popupOpen() const {
        for (const auto& p : manager->ActiveScreens()) {
            if (dynamic_cast<UIPopupReconnectPresenter*>(p.get())) {
                return true;
            }
        }
        return false;
    }

    void tapReconnect() {
        auto* view = engine.scenes().findObjectOfType<UIPopupReconnect>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->reconnectButton);
        view->reconnectButton->press();
    }

    std::shared_ptr<FakeInternet> internet = std::make_shared<FakeInternet>();
    std::shared_ptr<framework::ScreenManager> manager;
};

TEST_F(ConnectivityTest, StartingOfflineOpensThePopupAtTheFirstCheckAndStopsTheGame) {
    internet->online = false;
    start();
    frames(2);
    EXPECT_TRUE(popupOpen());
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
}

TEST_F(ConnectivityTest, ReconnectClosesThePopupOnlyOnceTheNetworkIsBack) {
    start();
    frames(2);
    EXPECT_FALSE(popupOpen());
    internet->online = false;
    // The popup must be open within 1.1 seconds of the loss, so the service has to notice it while
    // running, not just at the start.
    seconds(1.1);
    ASSERT_TRUE(popupOpen());

    tapReconnect(); // still offline: nothing happens
    seconds(1.0);
    EXPECT_TRUE(popupOpen());
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);

    internet->online = true;
    seconds(3.0); // the network is back, but nothing changes before the tap
    EXPECT_TRUE(popupOpen());

    tapReconnect();
    seconds(1.0);
    EXPECT_FALSE(popupOpen());
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    // Further time online must not bring the popup back.
    seconds(3.0);
    EXPECT_FALSE(popupOpen());
}

} // namespace
} // namespace game
