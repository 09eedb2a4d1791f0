/*
 * Runs whole scenes through the Engine and checks that components, transforms and the physics
 * world agree. The fixture builds the scene room, and each test changes objects through their
 * components, runs frames and then reads transforms, queries or the journal. Heard::take empties
 * that journal, so an assertion covers just what was reported since the previous take.
 * Parameterised cases cover the ways a trigger contact can end, and a last test compares two
 * complete runs bit for bit.
 */
#include "engine/physics/physics_system.h"
#include "scene_room.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Heard;
using ::testing::IsEmpty;
using testing::PhysicsListener;

// Contacts that last report a stay repeatedly, so tests that care about enters and exits drop
// those lines and need not count frames. The order of the remaining lines is kept.
std::vector<std::string> withoutStays(std::vector<std::string> lines) {
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.find(":stay:") != std::string::npos; }),
                lines.end());
    return lines;
}

class ScenePhysics : public ::testing::Test {
protected:
    // The members are built before this body runs, so the room already exists here, but no frame
    // has run yet.
    ScenePhysics() { engine.setFrameDelta(0.02); } // one fixed step per frame

    Heard heard; // outlives the engine, whose teardown may still report exits
    Engine engine;
    // Needs heard and engine to be constructed already, so it must stay declared after them.
    testing::SceneRoom room = testing::buildSceneRoom(engine, heard);
    PhysicsSystem& physics = PhysicsSystem::of(engine);
};

TEST_F(ScenePhysics, CrateLandsOnTheTableOnceAndItsObjectFollowsTheBody) {
    // Five frames are 0.1 s, in which the crate falls about 0.06. That is well short of the 0.25
    // gap to the table, so it is still in the air below.
    engine.runFrames(5);
    const auto& body = *room.crate->getComponent<Rigidbody>();
    const Vector3 falling = room.crate->transform().position();
    EXPECT_LT(falling.y, 1.29f);
    EXPECT_EQ(falling, physics.world().bodyPose(body.id()).position);
    EXPECT_EQ(room.crateShell->transform().position(), falling) << "the child collider moves with its parent";

    engine.runFrames(55);
    // The table's top is at 0.8 and the crate's half height is 0.25, so it rests at 1.05.
    EXPECT_NEAR(room.crate->transform().position().y, 1.05f, 0.02f);
    EXPECT_THAT(withoutStays(heard.take()), ElementsAre("shell:collision:Table", "crate:collision:Table"))
        << "the collider's object first, then its body's";
    EXPECT_EQ(room.crateShell->getComponent<Collider>()->attachedRigidbody(), &body);
}

TEST_F(ScenePhysics, ACopyOfABodyTreeGetsABodyOfItsOwn) {
    // The target lies outside the table, which spans x from -1 to 1 and z from -0.5 to 0.5. The
    // copy therefore lands on the floor with its centre at 0.25, while the original lands on the
    // table.
    GameObject& copy = engine.instantiate(*room.crate, {3.0f, 2.0f, -3.0f}, identityRotation());
    auto* copyBody = copy.getComponent<Rigidbody>();
    auto* copyShell = copy.child(0).getComponent<Collider>();
    EXPECT_NE(copyBody->id(), room.crate->getComponent<Rigidbody>()->id());
    EXPECT_EQ(copyShell->attachedRigidbody(), copyBody);
    EXPECT_EQ(copyBody->mass(), 2.0f);
    engine.runFrames(60);
    EXPECT_NEAR(copy.transform().position().y, 0.25f, 0.02f) << "the copy fell to the floor";
    EXPECT_NEAR(room.crate->transform().position().y, 1.05f, 0.02f) << "the original still rests on the table";
}

TEST_F(ScenePhysics, NothingMovesWhileTimeStands) {
    engine.setTimeScale(0.0f);
    engine.runFrames(20);
    // Exact equality is intended: with a time scale of 0 not even a rounding error may reach the
    // transform.
    EXPECT_EQ(room.crate->transform().position(), Vector3(0.0f, 1.3f, 0.0f));
    engine.setTimeScale(1.0f);
    engine.runFrames(5);
    EXPECT_LT(room.crate->transform().position().y, 1.29f);
}

TEST_F(ScenePhysics, MovingAStaticColliderByItsTransformReachesTheWorld) {
    // Gives the crate 0.6 s to come to rest on the table before its support is taken away.
    engine.runFrames(30);
    // The table now spans x from 4 to 6, clear of the crate at x = 0. The crate only drops if the
    // new pose reaches the world and the resting body reacts to losing its support.
    room.table->transform().setPosition({5.0f, 0.4f, 0.0f});
    engine.runFrames(60);
    EXPECT_NEAR(room.crate->transform().position().y, 0.25f, 0.02f) << "the crate fell to the floor";
}

TEST_F(ScenePhysics, AKinematicBodyFollowsItsObject) {
    auto& ball = *room.ball->getComponent<Rigidbody>();
    ball.setIsKinematic(true);
    room.ball->transform().setPosition({-7.0f, 2.0f, 3.0f});
    engine.runFrames(2);
    // Checks both directions: the transform's position has reached the body, and the steps have
    // not written a different one back to the object.
    EXPECT_EQ(physics.world().bodyPose(ball.id()).position, Vector3(-7.0f, 2.0f, 3.0f));
    EXPECT_EQ(room.ball->transform().position(), Vector3(-7.0f, 2.0f, 3.0f));
}

TEST_F(ScenePhysics, ABodyAddedLaterTakesTheColliderAndLeavesItStaticWhereItStops) {
    auto& lid = testing::addBox(engine, "Lid", {3.0f, 3.0f, 0.0f}, {0.4f, 0.4f, 0.4f});
    auto& body = lid.gameObject().addComponent<Rigidbody>();
    // The existing collider is taken over as soon as the body is added, before a frame runs.
    EXPECT_EQ(lid.attachedRigidbody(), &body);
    engine.runFrames(10);
    const float y = lid.transform().position().y;
    EXPECT_LT(y, 2.9f);
    // Without its body the collider turns static at the height it has fallen to, so y must stay
    // exactly equal over the next ten frames.
    body.setEnabled(false);
    EXPECT_EQ(lid.attachedRigidbody(), nullptr);
    engine.runFrames(10);
    EXPECT_EQ(lid.transform().position().y, y);
    // Confirms that the static collider in the world sits where the transform says: the lid is 0.4
    // high, so its top is at y + 0.2.
    const auto hit = physics.raycast({3.0f, 5.0f, 0.0f}, -kUp, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &lid);
    EXPECT_NEAR(hit->point.y, y + 0.2f, 0.01f);
}

TEST_F(ScenePhysics, AMeshColliderRidesOnABodyOnlyWhileConvex) {
    GameObject& tray = engine.createObject("Tray");
    tray.transform().setPosition({3.0f, 3.0f, 3.0f});
    auto& body = tray.addComponent<Rigidbody>();
    auto& mesh = tray.addComponent<MeshCollider>();
    const std::vector<Vector3> corners{
        {-0.3f, 0.0f, -0.3f}, {0.3f, 0.0f, -0.3f}, {0.0f, 0.0f, 0.3f}, {0.0f, 0.2f, 0.0f}};
    // Four triangles close the tetrahedron. The mesh starts out non-convex, which keeps it off the
    // body although both are on the same object.
    mesh.setMesh(corners, {0, 2, 1, 0, 1, 3, 1, 2, 3, 2, 0, 3});
    engine.runFrames(2);
    EXPECT_EQ(mesh.attachedRigidbody(), nullptr) << "a triangle mesh stays static";
    // Switching convexity changes the attachment at once, in both directions, without waiting for
    // a frame.
    mesh.setConvex(true);
    EXPECT_EQ(mesh.attachedRigidbody(), &body);
    engine.runFrames(10);
    EXPECT_LT(tray.transform().position().y, 2.9f);
    mesh.setConvex(false);
    EXPECT_EQ(mesh.attachedRigidbody(), nullptr);
}

// One way to end an overlap. The two lists split the expected exits by time: those reported inside
// the call to end, and those that wait for the next frame.
struct TriggerEnding {
    const char* name;
    std::function<void(Engine&, GameObject& ball)> end;
    std::vector<std::string> heardAtOnce; // before any further frame
    std::vector<std::string> heardNextFrame;
};

class TriggerEndings : public ScenePhysics, public ::testing::WithParamInterface<TriggerEnding> {};

// The ball starts outside the volume and is put at its centre by its transform. Each side then
// hears one enter and one stay per frame until the case's action ends the contact.
TEST_P(TriggerEndings, EnterStayThenOneExitAndNothingMore) {
    engine.runFrames(1);
    // Clears whatever the first frame reported, so the enter below stands alone.
    heard.take();
    room.ball->transform().setPosition({-5.0f, 1.0f, 0.0f});
    engine.runFrames(1);
    EXPECT_THAT(heard.take(), ElementsAre("volume:enter:Ball", "ball:enter:Volume"));
    engine.runFrames(3);
    const auto stays = heard.take();
    EXPECT_EQ(std::count(stays.begin(), stays.end(), "volume:stay:Ball"), 3);
    EXPECT_EQ(std::count(stays.begin(), stays.end(), "ball:stay:Volume"), 3);

    GetParam().end(engine, *room.ball);
    EXPECT_EQ(heard.take(), GetParam().heardAtOnce);
    engine.runFrames(1);
    EXPECT_EQ(withoutStays(heard.take()), GetParam().heardNextFrame);
    // Further frames must bring neither a second exit nor a late stay.
    engine.runFrames(5);
    EXPECT_THAT(heard.take(), IsEmpty());
}

// Moving away is noticed by the next step, so both exits wait a frame. Disabling the collider
// reports both immediately. Deactivating or destroying the ball leaves just the volume to hear the
// exit, because the ball's own listener is gone with it; destruction is reported a frame later
// than deactivation.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerEndings,
    ::testing::Values(
        TriggerEnding{"LeaveTheVolume",
                      [](Engine&, GameObject& ball) {
                          ball.transform().setPosition({-8.0f, 1.0f, 0.0f});
                      },
                      {},
                      {"volume:exit:Ball", "ball:exit:Volume"}},
        TriggerEnding{"DisableTheCollider",
                      [](Engine&, GameObject& ball) { ball.getComponent<Collider>()->setEnabled(false); },
                      {"volume:exit:Ball", "ball:exit:Volume"},
                      {}},
        TriggerEnding{
            "DeactivateTheObject", [](Engine&, GameObject& ball) { ball.setActive(false); }, {"volume:exit:Ball"}, {}},
        TriggerEnding{
            "DestroyTheObject", [](Engine& e, GameObject& ball) { e.destroy(ball); }, {}, {"volume:exit:Ball"}}),
    [](const auto& info) { return std::string(info.param.name); });

class ThrowingListener : public Component, public ITriggerListener {
public:
    void onTriggerEnter(Collider&) override { throw std::runtime_error("listener failed"); }
};

// The volume's side is told before the ball's, so an exception escaping from the volume's thrower
// would lose the second line. It must not leave runFrames either.
TEST_F(ScenePhysics, AListenerThatThrowsStopsNoOtherListener) {
    room.volume->addComponent<ThrowingListener>();
    room.ball->addComponent<ThrowingListener>();
    room.ball->transform().setPosition({-5.0f, 1.0f, 0.0f});
    engine.runFrames(1);
    EXPECT_THAT(heard.take(), ElementsAre("volume:enter:Ball", "ball:enter:Volume"));
}

TEST_F(ScenePhysics, ADestroyedListenerHearsNothing) {
    engine.destroy(*room.volume->getComponent<PhysicsListener>());
    // Lets the destruction take effect before the ball enters. The volume object and its trigger
    // remain, which is why the ball still hears its enter.
    engine.runFrames(1);
    room.ball->transform().setPosition({-5.0f, 1.0f, 0.0f});
    engine.runFrames(2);
    EXPECT_THAT(withoutStays(heard.take()), ElementsAre("ball:enter:Volume"));
}

TEST_F(ScenePhysics, QueriesAnswerWithTheColliderComponents) {
    engine.runFrames(60);
    auto colliderOf = [](GameObject* o) { return o->getComponent<Collider>(); };
    struct Ray {
        Vector3 origin;
        QueryTriggers triggers;
        Collider* expected;
    };
    // The crate rests with its top at 1.3 by now. The second ray passes it at z = 0.45, beyond its
    // half width of 0.25, and meets the table, whose half depth is 0.5. The two rays at x = -5
    // differ only in whether the trigger may answer.
    const Ray rays[] = {
        {{0.0f, 5.0f, 0.0f}, QueryTriggers::Collide, colliderOf(room.crateShell)},
        {{0.0f, 5.0f, 0.45f}, QueryTriggers::Collide, colliderOf(room.table)},
        {{-5.0f, 5.0f, 0.0f}, QueryTriggers::Collide, colliderOf(room.volume)},
        {{-5.0f, 5.0f, 0.0f}, QueryTriggers::Ignore, colliderOf(room.floor)},
        {{5.0f, 2.5f, 9.5f}, QueryTriggers::Collide, colliderOf(room.shelf)},
    };
    for (const Ray& ray : rays) {
        const auto hit = physics.raycast(ray.origin, -kUp, 10.0f, kAllLayers, ray.triggers);
        ASSERT_TRUE(hit) << ray.origin.x << "," << ray.origin.z;
        EXPECT_EQ(hit->collider, ray.expected) << hit->collider->gameObject().name();
    }
    const auto onCrate = physics.raycast({0.0f, 5.0f, 0.0f}, -kUp);
    // The hit collider belongs to the child object, yet rigidbody() must give the body on its
    // parent.
    EXPECT_EQ(onCrate->rigidbody(), room.crate->getComponent<Rigidbody>());

    const auto line = physics.linecast({0.0f, 0.3f, -5.0f}, {0.0f, 0.3f, 5.0f});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->collider, colliderOf(room.table));
    EXPECT_NEAR(line->point.z, -0.5f, 0.01f);

    // Five stale entries go in and exactly two must come out, so the call has to replace the
    // contents rather than append or overwrite the front.
    std::vector<Collider*> near{nullptr, nullptr, nullptr, nullptr, nullptr};
    physics.overlapSphere({0.0f, 0.9f, 0.0f}, 0.3f, near);
    EXPECT_THAT(near, ElementsAre(colliderOf(room.table), colliderOf(room.crateShell)));
    std::array<Collider*, 1> one{};
    EXPECT_EQ(physics.overlapSphere({0.0f, 0.9f, 0.0f}, 0.3f, one), 1u);
    EXPECT_EQ(one[0], colliderOf(room.table)) << "the lowest id fills the buffer";
}

// Builds a fresh engine and room, sets both bodies tumbling and folds their final poses into one
// number. The value is for comparing runs within one program, since std::hash may differ between
// libraries.
std::size_t runRoomAndHash() {
    Heard heard;
    Engine engine;
    engine.setFrameDelta(0.02);
    auto room = testing::buildSceneRoom(engine, heard);
    room.crate->getComponent<Rigidbody>()->setAngularVelocity({0.0f, 3.0f, 1.0f});
    room.ball->getComponent<Rigidbody>()->setUseGravity(true);
    engine.runFrames(1);
    room.ball->getComponent<Rigidbody>()->addForce({9.0f, 2.0f, 4.0f}, ForceMode::Impulse);
    room.crate->getComponent<Rigidbody>()->addExplosionForce(30.0f, {0.5f, 0.8f, 0.2f}, 3.0f, ForceMode::Impulse);
    engine.runFrames(150);
    std::size_t hash = 0;
    for (GameObject* o : {room.crate, room.ball}) {
        const Vector3 p = o->transform().position();
        const Quaternion r = o->transform().rotation();
        for (float f : {p.x, p.y, p.z, r.w, r.x, r.y, r.z}) {
            // Hashes the raw bits, so a difference in the last place counts. Multiplying before
            // the xor makes the order of the values matter too.
            hash = hash * 1000003u ^ std::hash<std::uint32_t>{}(std::bit_cast<std::uint32_t>(f));
        }
    }
    // Guards against an empty proof: two rooms in which nothing moved would also hash alike.
    // EXPECT is used since ASSERT cannot return from a function with a result.
    EXPECT_GT(glm::length(room.ball->transform().position() - Vector3(-8.0f, 1.0f, 0.0f)), 1.0f);
    return hash;
}

TEST(ScenePhysicsDeterminism, TwoRunsEndInTheSamePlaces) {
    EXPECT_EQ(runRoomAndHash(), runRoomAndHash());
}

} // namespace
} // namespace engine
