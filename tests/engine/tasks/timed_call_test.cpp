/*
 * Checks that a delayed call counts scaled game time, ignores whether its owner is enabled or
 * active, and is dropped when the owner is destroyed or its token is cancelled. The fixture
 * supplies one engine, an owner component and a counter that the callbacks raise.
 */
#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/timed_call.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Sight : public Component {};

class TimedCall : public ::testing::Test {
protected:
    Engine engine;
    GameObject& chef = engine.createObject("chef");
    Sight& sight = chef.addComponent<Sight>();
    int calls = 0;
};

TEST_F(TimedCall, RunsOnceAfterItsGameTimeEvenWhileTheOwnerIsOff) {
    engine.step();
    invokeAfter(sight, 0.5, [this] { ++calls; });
    sight.setEnabled(false);
    engine.runFrames(10);
    chef.setActive(false);
    engine.setTimeScale(0.0f);
    engine.runFrames(60); // game time stands
    engine.setTimeScale(1.0f);
    // 10 + 18 = 28 frames of game time are about 0.47 s at 60 frames a second, short of 0.5; the 4
    // frames below make it 32, about 0.53 s. The margin keeps rounding out of the result.
    engine.runFrames(18);
    EXPECT_EQ(calls, 0);
    engine.runFrames(4);
    EXPECT_EQ(calls, 1);
    engine.runFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimedCall, ADestroyedOwnerOrACancelledTokenStopsIt) {
    invokeAfter(sight, 0.1, [this] { ++calls; });
    CancellationSource cancel;
    Sight& other = engine.createObject("other").addComponent<Sight>();
    // Adds 10 instead of 1, so a wrong total tells which of the two calls got through.
    invokeAfter(
        other, 0.1, [this] { calls += 10; }, cancel.token());
    engine.destroy(sight);
    cancel.cancel();
    engine.runFrames(30);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace engine
