/*
 * Checks that a contacter component passes physics events on to optional callbacks. The fixture
 * places a floor, a trigger box and a ball; each test moves or drops the ball, runs frames, and
 * compares the ordered list of events heard. No callback is set until listen() is called, so a
 * test chooses when recording starts.
 */
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "framework/soundpool/collider_contacter_3d.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace framework {
namespace {

using engine::GameObject;
using ::testing::ElementsAre;

// A floor, a trigger volume beside it, and a weightless ball moved by its transform; the contacter sits on the ball.
class ColliderContacterTest : public ::testing::Test {
protected:
    ColliderContacterTest() {
        engine.setFrameDelta(0.02); // one fixed step per frame
        GameObject& floor = engine.createObject("Floor");
        // The box is 1 high and centred at -0.5, which puts the top of the floor at y = 0.
        floor.transform().setPosition({0.0f, -0.5f, 0.0f});
        floor.addComponent<engine::BoxCollider>().setSize({4.0f, 1.0f, 4.0f});

        GameObject& volume = engine.createObject("Volume");
        volume.transform().setPosition({-5.0f, 1.0f, 0.0f});
        auto& box = volume.addComponent<engine::BoxCollider>();
        // Centred at (-5, 1, 0), the volume spans x from -6 to -4 and y from 0.2 to 1.8. A ball of
        // radius 0.25 is inside at x = -5 and clear of it at x = -8.
        box.setSize({2.0f, 1.6f, 2.0f});
        box.setIsTrigger(true);

        ball.transform().setPosition({-8.0f, 1.0f, 0.0f});
        ball.addComponent<engine::Rigidbody>().setUseGravity(false);
        ball.addComponent<engine::SphereCollider>().setRadius(0.25f);
        contacter = &ball.addComponent<ColliderContacter3D>();
        engine.runFrames(2);
    }

    void listen() {
        contacter->OnActionTriggerEnter = [this](engine::Collider& c) {
            heard.push_back("enter:" + c.gameObject().name());
        };
        contacter->OnActionTriggerExit = [this](engine::Collider& c) {
            heard.push_back("exit:" + c.gameObject().name());
        };
        contacter->OnActionCollisionEnter = [this](const engine::Collision& c) {
            heard.push_back("contact:" + c.gameObject().name());
        };
        contacter->OnActionCollidionExit = [this](const engine::Collision& c) {
            heard.push_back("apart:" + c.gameObject().name());
        };
    }

    // Declared before the engine and so destroyed after it: a callback that runs while the engine
    // is torn down can still append here.
    std::vector<std::string> heard;
    engine::Engine engine;
    GameObject& ball = engine.createObject("Ball");
    ColliderContacter3D* contacter = nullptr;
};

TEST_F(ColliderContacterTest, TriggerEnterAndExitReachTheCallbacksOnceEach) {
    listen();
    ball.transform().setPosition({-5.0f, 1.0f, 0.0f});
    engine.runFrames(3);
    EXPECT_THAT(heard, ElementsAre("enter:Volume")) << "staying inside calls nothing";

    ball.transform().setPosition({-8.0f, 1.0f, 0.0f});
    engine.runFrames(2);
    EXPECT_THAT(heard, ElementsAre("enter:Volume", "exit:Volume"));
}

TEST_F(ColliderContacterTest, AContactStartAndEndReachTheirCallbacksWithTheOtherCollider) {
    listen();
    auto& body = *ball.getComponent<engine::Rigidbody>();
    ball.transform().setPosition({0.0f, 1.0f, 0.0f});
    body.setUseGravity(true);
    // The ball's centre falls from 1 to 0.25, and 60 frames give it 1.2 s to land and rest.
    // Resting must not report the contact again.
    engine.runFrames(60);
    EXPECT_THAT(heard, ElementsAre("contact:Floor"));

    body.setUseGravity(false);
    // With gravity off, the upward speed of 3 carries the ball about 1.8 away in 30 frames, and it
    // does not fall back into a second contact.
    body.setVelocity({0.0f, 3.0f, 0.0f});
    engine.runFrames(30);
    EXPECT_THAT(heard, ElementsAre("contact:Floor", "apart:Floor"));
}

TEST_F(ColliderContacterTest, UnsetCallbacksAreSkipped) {
    ball.transform().setPosition({-5.0f, 1.0f, 0.0f});
    engine.runFrames(2);
    // By the end of this move and drop the ball has entered the volume, left it and landed on the
    // floor, each time with the matching callback unset.
    ball.transform().setPosition({0.0f, 1.0f, 0.0f});
    ball.getComponent<engine::Rigidbody>()->setUseGravity(true);
    engine.runFrames(60);

    listen();
    ball.transform().setPosition({-5.0f, 1.0f, 0.0f});
    // The floor contact began before any callback was set, yet its end is reported. Gravity is
    // still on, but two frames are too short for the ball to fall out of the volume.
    engine.runFrames(2);
    EXPECT_THAT(heard, ElementsAre("apart:Floor", "enter:Volume")) << "the contacter works once callbacks are set";
}

} // namespace
} // namespace framework
