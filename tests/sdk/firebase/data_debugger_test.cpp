/*
 * Opens the debug popup of the bridge and reads its text before and after the fetch. While no
 * fetch is done the text shows a counter that moves once a second, so the tests step an exact
 * number of frames around each change. Once fetched, it lists the remote values and says whether
 * an app id is set without showing it. Closing is tried with a real pointer press on the button,
 * which hides the canvas and keeps it for the next opening.
 */
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "sdk/firebase/firebase_fixture.h"

namespace sdk::testing {
namespace {

class DataDebugger : public FirebaseFixture {
protected:
    // Base members are built first, so the engine already exists here. The reference belongs to
    // that first engine and would dangle if a test replaced it.
    engine::UiSystem& ui = engine->extension<engine::UiSystem>();
};

TEST_F(DataDebugger, BeforeTheFetchItCountsOnceASecond) {
    remote->setMode(Mode::Offline);
    FireBaseBridge& bridge = start();
    bridge.ShowDataDebuggerAsync();
    ASSERT_NE(bridge.debuggerCanvas(), nullptr);
    EXPECT_TRUE(bridge.debuggerCanvas()->activeSelf());
    frames(2);
    EXPECT_EQ(bridge.debuggerText(), "<color=yellow>Fetching data! 1000millis</color>");
    frames(56); // 58 frames: just under a second
    EXPECT_EQ(bridge.debuggerText(), "<color=yellow>Fetching data! 1000millis</color>");
    // That makes 62 frames, just past one second, so the counter has moved once.
    frames(4);
    EXPECT_EQ(bridge.debuggerText(), "<color=yellow>Fetching data! 2000millis</color>");
    // At 112 frames the second full second is not over, so the text must not have changed again.
    frames(50);
    EXPECT_EQ(bridge.debuggerText(), "<color=yellow>Fetching data! 2000millis</color>");
}

TEST_F(DataDebugger, AfterTheFetchItListsTheRemoteValuesButNoAppIdAndClosesOnItsButton) {
    // Runs once with an app id and once without, to see both the set and the not set wording.
    for (const std::string appId : {"1234567890", ""}) {
        data->Facebook_AppID = appId;
        serve(R"({"inter_capping_time": "45", "chef_scan": "2.5"})");
        FireBaseBridge& bridge = start();
        untilFetched();
        ASSERT_TRUE(bridge.isFetchDOne());
        bridge.ShowDataDebuggerAsync();
        frames(2);
        const std::string text = bridge.debuggerText();
        EXPECT_NE(text.find("<color=red>inter_capping_time</color>:                       45\n"), std::string::npos);
        EXPECT_NE(text.find("<color=red>chef_scan</color>:                       2.5\n"), std::string::npos);
        EXPECT_NE(text.find("<color=green>App name: ratgame</color>"), std::string::npos);
        EXPECT_NE(text.find(appId.empty() ? "Facebook App ID:  not set" : "Facebook App ID:  set"), std::string::npos);
        // Searching for an empty string always succeeds at position 0, so this check makes sense
        // only for a real id.
        if (!appId.empty()) {
            EXPECT_EQ(text.find(appId), std::string::npos) << "the app id is never shown";
        }

        engine::Button* close = bridge.debuggerCanvas()->getComponentInChildren<engine::Button>();
        ASSERT_NE(close, nullptr);
        // The button's screen rectangle is read next, so the layout has to be up to date first.
        ui.updateLayout();
        const engine::Vector2 at = close->gameObject().getComponent<engine::RectTransform>()->screenRect().center();
        // Shows that the button is the topmost target at its centre, so the press below reaches it
        // and nothing covering it.
        EXPECT_EQ(ui.raycast(at), &close->gameObject());
        ui.pointerInput().down(0, at);
        ui.pointerInput().up(0, at);
        frames(1);
        EXPECT_FALSE(bridge.debuggerCanvas()->activeSelf());
        bridge.ShowDataDebuggerAsync();
        EXPECT_TRUE(bridge.debuggerCanvas()->activeSelf()) << "closing only hides it";
        // Removes the bridge at once, so the next pass builds a new one that reads the changed app
        // id and fetches again.
        engine->destroyImmediate(bridge.gameObject());
    }
}

TEST_F(DataDebugger, ItsTaskEndsWhenTheSummaryIsUp) {
    serve(R"({"inter_capping_time": "45"})");
    FireBaseBridge& bridge = start();
    ASSERT_TRUE(bridge.FindCanvas());
    auto first = bridge.ShowDataDebugger();
    auto second = bridge.ShowDataDebugger(); // restarts the count; the first wait is over
    EXPECT_TRUE(first.isCompleted());
    EXPECT_FALSE(second.isCompleted());
    untilFetched();
    // Slightly more than a second, so at least one look falls after the fetch.
    frames(62); // the popup looks once a second
    EXPECT_TRUE(second.isCompleted());
    EXPECT_NE(bridge.debuggerText().find("Firebase Keys:"), std::string::npos);
}

TEST_F(DataDebugger, AMissingTemplateLogsAndOpensNothing) {
    engine::TemporaryFolder empty;
    // Points the environment at an empty folder before the bridge is created, so the popup
    // template can't be found there.
    KitEnvironment::current().resources = std::make_shared<engine::Resources>(empty.path());
    FireBaseBridge& bridge = start();
    bridge.ShowDataDebuggerAsync();
    EXPECT_EQ(bridge.debuggerCanvas(), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "[Orvyn3rdLib] ==>FirebasePopUp missing  "));
}

} // namespace
} // namespace sdk::testing
