/*
 * Follows events from the bridge to the simulated analytics client. Before the remote fetch is
 * done they are held, then released in order, either by the fetch or by a time-out. After it, the
 * table form sends within the call while the array form waits for a queue turn, so the tests step
 * frames before reading array events. Level events are checked for their parameters, the order of
 * these and the level the bridge remembers between start and end.
 */
#include "sdk/firebase/firebase_fixture.h"

#include <gmock/gmock.h>

namespace sdk::testing {
namespace {

using services::AnalyticsEvent;
using services::AnalyticsParameter;
using Analytics = FirebaseFixture;

// Reduces the events to their names, in order, for tests where the parameters don't matter.
std::vector<std::string> names(const std::vector<AnalyticsEvent>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) {
        out.push_back(e.name);
    }
    return out;
}

TEST_F(Analytics, EventsSentBeforeTheFetchArriveAfterItInTheOrderSent) {
    serve(R"({"a": "1"})");
    FireBaseBridge& bridge = start();
    bridge.LogEventWithOneParam("open_app");
    // The held events mix the single-parameter and table forms and are sent in different frames,
    // to show that they share one order.
    bridge.LogEventWithParameterAsync("rat_order", FireBaseBridge::ParameterTable{{"rat_order_id", "3"}});
    frames(1);
    bridge.LogEventWithOneParam("third");
    EXPECT_TRUE(analytics->events().empty());
    untilFetched();
    // The flag alone is not enough: held events leave in the frames after the fetch is activated.
    frames(2);
    EXPECT_THAT(names(analytics->events()), ::testing::ElementsAre("open_app", "rat_order", "third"));
    EXPECT_EQ(bridge.heldEvents(), 0u);
}

TEST_F(Analytics, TheTaskFormsEndWhenTheirEventLeavesItsWait) {
    serve("{}");
    FireBaseBridge& bridge = start();
    auto table = bridge.LogEventWithParameter("rat_order", FireBaseBridge::ParameterTable{{"rat_order_id", "3"}});
    auto array = bridge.LogEventWithParameter("use_weapon", FireBaseBridge::Parameters{{"id", std::int64_t{4}}});
    // Both tasks must still be open here because no frame has run and the fetch is not done.
    EXPECT_FALSE(table.isCompleted());
    EXPECT_FALSE(array.isCompleted());
    untilFetched();
    frames(1);
    EXPECT_TRUE(table.isCompleted());
    EXPECT_TRUE(array.isCompleted());
    EXPECT_TRUE(bridge.LogEventWithParameter("later", FireBaseBridge::ParameterTable{{"a", "b"}}).isCompleted())
        << "after the fetch the table form sends during the call";
}

TEST_F(Analytics, AfterTheFetchTheTableFormSendsDuringTheCallAndTheArrayFormOnTheNextQueueTurn) {
    serve("{}");
    FireBaseBridge& bridge = start();
    untilFetched();
    bridge.LogEventWithOneParam("open_app");
    // No frame has run since the call, so the event must have been sent inside it. The single
    // parameter is named value and defaults to the text 1.
    ASSERT_EQ(analytics->events().size(), 1u);
    EXPECT_EQ(analytics->events()[0], (AnalyticsEvent{"open_app", {{"value", std::string("1")}}}));

    bridge.LogEventWithParameterAsync("use_weapon", FireBaseBridge::Parameters{{"use_weapon_id", std::int64_t{4}}});
    bridge.LogEventWithParameterAsync("bare", FireBaseBridge::Parameters{});
    // Still one event: the two array events wait in the queue. The second has no parameters and is
    // sent all the same, unlike an empty table.
    EXPECT_EQ(analytics->events().size(), 1u);
    frames(2);
    ASSERT_EQ(analytics->events().size(), 3u);
    EXPECT_EQ(analytics->events()[1], (AnalyticsEvent{"use_weapon", {{"use_weapon_id", std::int64_t{4}}}}));
    EXPECT_EQ(analytics->events()[2], (AnalyticsEvent{"bare", {}}));
}

TEST_F(Analytics, TheTableFormCleansKeysAndValuesAndSendsNothingForAnEmptyTable) {
    serve("{}");
    FireBaseBridge& bridge = start();
    untilFetched();
    bridge.LogEventWithParameterAsync("ads_Inter_loadFailed",
                                      FireBaseBridge::ParameterTable{{"ad unit", "0.25"}, {"errormsg", "No fill."}});
    ASSERT_EQ(analytics->events().size(), 1u);
    // Spaces become underscores and dots are dropped, in keys and values alike: 0.25 turns into
    // 025, and "No fill." into No_fill. A decimal value therefore loses its point in the table
    // form.
    EXPECT_EQ(analytics->events()[0].parameters,
              (std::vector<AnalyticsParameter>{{"ad_unit", std::string("025")}, {"errormsg", std::string("No_fill")}}));
    bridge.LogEventWithParameterAsync("empty", FireBaseBridge::ParameterTable{});
    // The count is unchanged, so the empty table left an error line and no event.
    EXPECT_EQ(analytics->events().size(), 1u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "[Orvyn3rdLib] ==> call LogEventWithParameter but hash null or count = 0 empty"));
    // Plus, minus and underscore stay, the space becomes an underscore, and the accented letter,
    // exclamation mark and question mark vanish.
    EXPECT_EQ(FireBaseBridge::Checker("a+b-c_d é!?"), "a+b-c_d_");
}

TEST_F(Analytics, WithoutAFetchAnEventLeavesAfterThreeHundredSixtySecondsWithTheTimeOutLine) {
    remote->setMode(Mode::Offline);
    FireBaseBridge& bridge = start();
    bridge.LogEventWithOneParam("open_app");
    bridge.LogEventWithParameterAsync("level_x", FireBaseBridge::Parameters{{"level", std::int64_t{1}}});
    // Stops one second short of the 360 second limit. The next run of 2 seconds reaches 361, past
    // the limit, without depending on the exact frame.
    engine->runSeconds(359.0);
    EXPECT_TRUE(analytics->events().empty());
    engine->runSeconds(2.0);
    EXPECT_THAT(names(analytics->events()), ::testing::ElementsAre("open_app", "level_x"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "[Orvyn3rdLib]==> Logevent open_app fail, becuz time out! Check your network please!<=="));
    // The array form's line has no space after the arrow, unlike the line above, so the two texts
    // can't be merged into one constant.
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "[Orvyn3rdLib]==>Logevent level_x fail, becuz time out! Check your network please!<=="));
}

TEST_F(Analytics, LevelEventsCarryTheirParametersAndAnEndCloseTheLevel) {
    serve("{}");
    FireBaseBridge& bridge = start();
    untilFetched();
    bridge.LogLevelStart(2, 0);
    EXPECT_EQ(bridge.CurrentLevel(), 2);
    frames(1);
    ASSERT_EQ(analytics->events().size(), 1u);
    // A copy, because the client's list is cleared in the loop while the start stamp is still
    // needed for comparison.
    const auto start = analytics->events()[0];
    EXPECT_EQ(start.name, "level_start");
    ASSERT_EQ(start.parameters.size(), 4u);
    EXPECT_EQ(start.parameters[0], (AnalyticsParameter{"level", std::int64_t{2}}));
    EXPECT_EQ(start.parameters[1], (AnalyticsParameter{"world_id", std::int64_t{0}}));
    EXPECT_EQ(start.parameters[2].name, "time_stamp");
    // The play mode joins world and level: world 0 and level 2 give 0_2.
    EXPECT_EQ(start.parameters[3], (AnalyticsParameter{"play_mode", std::string("0_2")}));

    struct Case {
        std::int32_t level;
        LevelState state;
        const char* status;
        const char* success;
        const char* error;
    };
    // The order of the cases matters. Level 2 is open at first, so ending level 3 reports
    // 3_not_start! and resets the current level to 0. Ending level 0 then matches that 0 and
    // reports none.
    for (const Case c : {Case{3, LevelState::lose, "lose", "false", "3_not_start!"},
                         Case{0, LevelState::win, "win", "true", "none"}}) {
        // Leaves the end event of this pass at index 0.
        analytics->clear();
        bridge.LogLevelEnd(c.level, c.state, 0);
        EXPECT_EQ(bridge.CurrentLevel(), 0);
        frames(1);
        ASSERT_EQ(analytics->events().size(), 1u);
        const auto p = analytics->events()[0].parameters;
        std::vector<std::string> order;
        for (const auto& each : p) {
            order.push_back(each.name);
        }
        // The checks below use fixed positions, so the order of the names is settled first: 1 is
        // status, 4 time_stamp, 5 success and 7 error.
        EXPECT_THAT(order, ::testing::ElementsAre("level", "status", "world_id", "time_play", "time_stamp", "success",
                                                  "play_mode", "error"));
        EXPECT_EQ(p[1].value, decltype(p[1].value){std::string(c.status)});
        EXPECT_EQ(p[4].value, start.parameters[2].value) << "the last start's stamp";
        EXPECT_EQ(p[5].value, decltype(p[5].value){std::string(c.success)});
        EXPECT_EQ(p[7].value, decltype(p[7].value){std::string(c.error)});
    }
}

} // namespace
} // namespace sdk::testing
