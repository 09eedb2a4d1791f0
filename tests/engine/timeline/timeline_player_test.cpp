/*
 * Checks the timeline player in two layers. The model tests advance a bare TimelinePlayer by hand
 * and count its stopped event, which fires once for each play whether the time ran out or stop was
 * called. The component tests let the engine drive a PlayableDirector, where the clock chosen,
 * disabling and destruction decide when that same event comes.
 */
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_player.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

std::shared_ptr<TimelineAsset> cutscene(double seconds) {
    return std::make_shared<TimelineAsset>(TimelineAsset{"Cutscene_01", seconds});
}

// Counts completions for as long as it lives. The handler holds this object's address, so a
// counter must stay where it was built: a copy would leave the counts going to the original.
struct StopCounter {
    explicit StopCounter(TimelinePlayer& p) : sub(p.stopped.subscribe([this](TimelinePlayer&) { ++count; })) {}
    int count = 0;
    Connection sub;
};

TEST(TimelinePlayerModel, CompletesOnceWhenItsTimeReachesTheDuration) {
    TimelinePlayer player;
    player.setAsset(cutscene(1.0));
    StopCounter stops(player);
    player.play();
    // 59 frames reach about 0.983 s of the 1 s asset, so the player must still be running; the
    // 60th frame below ends it.
    for (int i = 0; i < 59; ++i) {
        player.advance(kFrame);
    }
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(stops.count, 0);
    player.advance(kFrame);
    EXPECT_EQ(stops.count, 1);
    EXPECT_EQ(player.state(), TimelinePlayState::Stopped);
    player.advance(kFrame);
    player.stop(); // already stopped: no second completion
    EXPECT_EQ(stops.count, 1);
}

TEST(TimelinePlayerModel, StoppingEarlyCompletesOnceAndRestartsFromZero) {
    TimelinePlayer player;
    player.setAsset(cutscene(2.0));
    StopCounter stops(player);
    player.play();
    player.advance(0.5);
    player.stop();
    player.stop();
    EXPECT_EQ(stops.count, 1);
    player.play();
    // The check on time is needed because advance(2.0) below would reach the end from 0.5 as well
    // as from 0.
    EXPECT_EQ(player.time(), 0.0);
    player.advance(2.0);
    EXPECT_EQ(stops.count, 2);
}

TEST(TimelinePlayerModel, PauseHoldsTimeAndPlayResumes) {
    TimelinePlayer player;
    player.setAsset(cutscene(1.0));
    player.play();
    player.advance(0.25);
    player.pause();
    player.advance(0.5);
    // Had the paused advance counted, the time would be 0.75. Both steps are exact in binary, so
    // no rounding blurs the comparison.
    EXPECT_DOUBLE_EQ(player.time(), 0.25);
    player.play();
    EXPECT_DOUBLE_EQ(player.time(), 0.25);
    EXPECT_TRUE(player.isPlaying());
}

TEST(TimelinePlayerModel, WithoutAnAssetPlayDoesNothing) {
    TimelinePlayer player;
    StopCounter stops(player);
    player.play();
    player.advance(1.0);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(stops.count, 0);
}

TEST(TimelinePlayerModel, AStoppedHandlerMayPlayAgain) {
    TimelinePlayer player;
    player.setAsset(cutscene(0.5));
    int plays = 0;
    auto again = player.stopped.subscribe([&](TimelinePlayer& p) {
        // Plays again on the first stop only; without the limit each end would start another run.
        // The player must not mark itself stopped after calling the handlers, or the play made
        // here would be lost.
        if (++plays < 2) {
            p.play();
        }
    });
    player.play();
    player.advance(0.5);
    EXPECT_TRUE(player.isPlaying());
    player.advance(0.5);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(plays, 2);
}

TEST(PlayableDirectorComponent, PlaysOnAwakeInGameTimeAndStopsWhenDisabled) {
    Engine engine;
    auto& director = engine.createObject("cutscene").addComponent<PlayableDirector>(cutscene(0.5));
    StopCounter stops(director.player());
    // No frame has run yet: adding the component is enough to start the timeline.
    EXPECT_TRUE(director.player().isPlaying());
    engine.setTimeScale(0.0f);
    engine.runFrames(60);
    EXPECT_EQ(stops.count, 0);
    engine.setTimeScale(1.0f);
    // 31 frames are about 0.517 s, one frame more than the 0.5 s asset needs.
    engine.runFrames(31); // the first frame starts the component
    EXPECT_EQ(stops.count, 1);

    director.play();
    engine.step();
    // Only one frame of the second play has passed, so the second completion comes from the
    // disabling and not from the duration.
    director.setEnabled(false);
    EXPECT_EQ(stops.count, 2);
}

TEST(PlayableDirectorComponent, UnscaledTimelineRunsWhileGameTimeStands) {
    Engine engine;
    // The false keeps it from playing on awake, which leaves room to choose the clock and stop
    // game time before play.
    auto& director = engine.createObject("transition").addComponent<PlayableDirector>(cutscene(0.5), false);
    director.timeUpdateMode = TimelineUpdateMode::UnscaledGameTime;
    StopCounter stops(director.player());
    EXPECT_FALSE(director.player().isPlaying());
    engine.setTimeScale(0.0f);
    director.play();
    engine.runFrames(31);
    EXPECT_EQ(stops.count, 1);
}

TEST(PlayableDirectorComponent, DestroyedWhilePlayingStillCompletesOnce) {
    Engine engine;
    GameObject& object = engine.createObject("cutscene");
    auto& director = object.addComponent<PlayableDirector>(cutscene(5.0));
    // A plain local counter, since the director and its player are gone by the time it is read.
    // One frame into a 5 s timeline, the single stop can come only from the destruction.
    int stops = 0;
    auto sub = director.player().stopped.subscribe([&](TimelinePlayer&) { ++stops; });
    engine.step();
    engine.destroy(object);
    engine.step();
    EXPECT_EQ(stops, 1);
}

} // namespace
} // namespace engine
