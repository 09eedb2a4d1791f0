/*
 * Steps item components through a small running engine and checks where things end up after a
 * given stretch of game time. The fixture builds a floor first, and two helpers add either a
 * falling box or a bare pose; the tests then set the component's fields, run the engine and read
 * back transforms, tags and body flags. The raycast service is ticked by hand instead, so the
 * order of queueing, batching and answering can be checked step by step. The outline highlight
 * talks to a recording service, which shows exactly which renderers it passes on.
 */
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/items/item_outline_highlight.h"
#include "game/items/item_props.h"
#include "game/items/raycast_service.h"
#include "game/player/player_world.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

// An engine with a floor to land on.
class PropsOnFloor : public ::testing::Test {
protected:
    // The landing checks use a height of 0.3: a box from body() is 0.2 high, so its centre rests
    // about 0.1 above the floor.
    void SetUp() override { BuildFloor(engine.scenes().activeScene(), {20.0f, 0.2f, 20.0f}); }

    // Sets neither tag nor layer; a test that depends on one sets it itself.
    engine::GameObject& body(const std::string& name, engine::Vector3 at) {
        engine::GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<engine::Rigidbody>().setMass(0.5f);
        o.addComponent<engine::BoxCollider>().setSize(engine::Vector3{0.2f});
        return o;
    }
    engine::GameObject& point(const std::string& name, engine::Vector3 at, engine::Vector3 euler = {}) {
        engine::GameObject& o = engine.createObject(name);
        o.transform().setPositionAndRotation(at, engine::rotationFromEuler(euler));
        return o;
    }

    // Declared before the engine, so it is constructed first and destroyed last and exists for the
    // engine's whole life.
    engine::LogCapture log;
    engine::Engine engine;
};

// The plug starts towards the socket without any call, so the references must be set before the
// engine first runs. SwitchPlug flips IsPlug at once, while the move itself takes longer: the body
// is still kinematic 0.25 seconds later and free by 0.55.
TEST_F(PropsOnFloor, APlugSlidesIntoItsSocketAndLocksThereThenFallsFreeFromTheOutPoint) {
    engine::GameObject& plug = body("Plug", {0.0f, 1.0f, 0.0f});
    auto& socket = point("In", {0.5f, 1.2f, 0.0f}, {0.0f, 90.0f, 0.0f});
    auto& out = point("Out", {-0.5f, 1.5f, 0.0f});
    auto& item = engine.createObject("Socket").addComponent<ItemPlug>();
    item.plug = &plug;
    item.plugInPoint = &socket;
    item.plugOutPoint = &out;
    engine.runSeconds(0.7);
    auto* rb = plug.getComponent<engine::Rigidbody>();
    EXPECT_TRUE(item.IsPlug());
    EXPECT_TRUE(rb->isKinematic()) << "locked in the socket";
    EXPECT_LT(glm::distance(plug.transform().position(), socket.transform().position()), 1e-3f);
    // A quaternion and its negative are the same rotation, hence the absolute value; 0.9999 allows
    // a difference of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(plug.transform().rotation(), socket.transform().rotation())), 0.9999f);

    item.SwitchPlug();
    EXPECT_FALSE(item.IsPlug());
    engine.runSeconds(0.25);
    EXPECT_TRUE(rb->isKinematic()) << "held while it moves out";
    engine.runSeconds(0.3);
    EXPECT_FALSE(rb->isKinematic()) << "free at the out point";
    // Looser than the check at the socket, because the freed plug is already falling: a tenth of a
    // second of free fall is about 0.05.
    EXPECT_LT(glm::distance(plug.transform().position(), out.transform().position()), 0.05f);
    engine.runSeconds(1.5);
    EXPECT_LT(plug.transform().position().y, 0.3f) << "fallen to the floor";

    // Switching back halfway through a move replaces it.
    item.SwitchPlug();
    engine.runSeconds(0.2);
    // Counted from the unplugged state the three calls mean in, out, in, so IsPlug ends true. An
    // outward move left running would drag the plug off the socket again and free it.
    item.SwitchPlug();
    item.SwitchPlug();
    engine.runSeconds(0.7);
    EXPECT_TRUE(item.IsPlug());
    EXPECT_LT(glm::distance(plug.transform().position(), socket.transform().position()), 1e-3f);
}

// The thrower is never handed the camera, so one has to exist in the scene before Throw. The tag
// and the kinematic flag change together: Item_Throwing and dynamic in flight, Item and kinematic
// before and after.
TEST_F(PropsOnFloor, AThrownThingFliesAlongTheCameraAndHoldsStillWhereItLands) {
    engine::GameObject& camera = point("Camera", {0.0f, 1.5f, -2.0f}, {20.0f, 0.0f, 0.0f});
    camera.addComponent<engine::Camera>();
    engine::GameObject& thing = body("Thing", {0.0f, 1.0f, 0.0f});
    thing.setTag("Item");
    auto& thrower = thing.addComponent<ItemThrower>();
    thrower.throwForce = 1.0f; // a toss across the room
    auto* rb = thing.getComponent<engine::Rigidbody>();
    EXPECT_TRUE(rb->isKinematic()) << "waits in the air until thrown";
    engine.runSeconds(0.5);
    // Half a second of free fall would have put it on the floor, so this tight tolerance shows
    // that gravity did not act.
    EXPECT_NEAR(thing.transform().position().y, 1.0f, 1e-4f);

    thrower.Throw();
    EXPECT_TRUE(thing.compareTag("Item_Throwing"));
    EXPECT_FALSE(rb->isKinematic());
    engine.runSeconds(0.2);
    EXPECT_GT(thing.transform().position().z, 0.3f) << "along the camera's view";
    engine.runSeconds(5.0);
    EXPECT_FALSE(thrower.IsFlying());
    EXPECT_TRUE(thing.compareTag("Item"));
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    EXPECT_LT(thing.transform().position().y, 0.3f) << "landed";

    // The rat (or another item) walking into it knocks it loose again; anything else does not.
    engine::GameObject& stranger = body("Stranger", {5.0f, 0.2f, 5.0f});
    // The callback is called directly; the stranger stays five units away and only its tag differs
    // between the two calls.
    thrower.onTriggerEnter(*stranger.getComponent<engine::Collider>());
    EXPECT_TRUE(rb->isKinematic());
    stranger.setTag("Player");
    thrower.onTriggerEnter(*stranger.getComponent<engine::Collider>());
    EXPECT_FALSE(rb->isKinematic());
}

TEST_F(PropsOnFloor, AContactEffectIsOffUntilTheFirstTouch) {
    engine::GameObject& cube = body("Cube", {0.0f, 1.0f, 0.0f});
    // A component on an active object wakes inside addComponent, when effect would still be null.
    // Switching the cube off delays that until setActive(true) below.
    cube.setActive(false); // set up, then placed in the world
    engine::GameObject& effect = engine.createObject("Effect", &cube);
    cube.addComponent<CucCutContact>().effect = &effect;
    cube.setActive(true);
    EXPECT_FALSE(effect.activeSelf());
    // In 0.2 seconds the cube falls about 0.2 of the 0.9 it has to go; the whole drop takes a
    // little over 0.4.
    engine.runSeconds(0.2);
    EXPECT_FALSE(effect.activeSelf()) << "still falling";
    engine.runSeconds(1.0);
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "vao day"));
}

// ---- Batched raycasts

TEST_F(PropsOnFloor, RaysQueuedInAFrameAreAnsweredTogetherInTheLateTickInRequestOrder) {
    engine::GameObject& wall = BuildBox(engine.scenes().activeScene(), "Wall", {4.0f, 2.0f, 0.2f}, {0, 0, 3.0f},
                                        engine::Color::white());
    engine::GameObject& zone = point("Zone", {0.0f, 1.0f, -3.0f});
    zone.setLayer(engine::requireLayer("Trigger"));
    auto& trigger = zone.addComponent<engine::BoxCollider>();
    trigger.setSize(engine::Vector3{1.0f});
    trigger.setIsTrigger(true);
    engine.runFrames(2);

    // Ticked by hand: Raycast queues, PostTick builds the batch and LateTick calls the callbacks.
    RaycastService rays(engine::PhysicsSystem::of(engine));
    std::vector<std::string> heard;
    // The callbacks run long after ask returns, so the name is captured by copy; heard outlives
    // them and is captured by reference.
    auto ask = [&](const std::string& name, engine::Vector3 ray, engine::LayerMask mask) {
        rays.Raycast({0.0f, 1.0f, 0.0f}, ray, 10.0f, mask, false, false, true,
                     [&heard, name](const engine::ColliderHit& hit) {
                         heard.push_back(name + " hit " + hit.collider->gameObject().name());
                     },
                     [&heard, name] { heard.push_back(name + " missed"); });
    };
    const engine::LayerMask all = ~engine::LayerMask{0};
    // The zone's near face lies 2.5 units behind the origin, yet the ray of length 0.5 reaches it:
    // the reach comes from the 10.0 passed to Raycast.
    ask("ahead", {0, 0, 5.0f}, all);
    ask("behind", {0, 0, -0.5f}, all); // not normalised: the length does not matter
    ask("up", {0, 1, 0}, all);
    ask("ahead, other layers", {0, 0, 1}, engine::layerMask({"Water"}));
    // A zero vector has no direction, but the request is still counted and answered as a miss, so
    // the caller is not left waiting.
    ask("nowhere", {0, 0, 0}, all);
    EXPECT_EQ(rays.countRaycast, 5);
    EXPECT_TRUE(rays.hasRaycastNeedCalculate);

    rays.PostTick();
    ask("late", {0, 0, 1}, all); // after the batch was built: waits for the next
    EXPECT_TRUE(heard.empty()) << "nothing is answered before the late tick";
    rays.LateTick();
    EXPECT_EQ(heard, (std::vector<std::string>{"ahead hit Wall", "behind hit Zone", "up missed",
                                               "ahead, other layers missed", "nowhere missed"}));
    // Six were queued and five answered; the one left is "late".
    EXPECT_EQ(rays.countRaycast, 1);
    rays.PostTick();
    rays.LateTick();
    ASSERT_EQ(heard.size(), 6u);
    EXPECT_EQ(heard.back(), "late hit Wall");
    EXPECT_EQ(rays.countRaycast, 0);
    EXPECT_FALSE(rays.hasRaycastNeedCalculate);
    rays.LateTick();
    EXPECT_EQ(heard.size(), 6u) << "an idle frame answers nothing";
    (void)wall;
}

// ---- The scanner's highlight through the outline service

class RecordingOutlineService : public IOutlineMeshService {
public:
    // Single and list calls append to the same vector, so the order is kept whichever overload the
    // caller picks.
    void AddOutline(engine::MeshRenderer* renderer) override { added.push_back(renderer); }
    void AddOutline(const std::vector<engine::MeshRenderer*>& renderers) override {
        added.insert(added.end(), renderers.begin(), renderers.end());
    }
    void RemoveOutline(engine::MeshRenderer* renderer) override { removed.push_back(renderer); }
    void RemoveOutline(const std::vector<engine::MeshRenderer*>& renderers) override {
        removed.insert(removed.end(), renderers.begin(), renderers.end());
    }
    // A caller that asks first is told there is no outline yet, so asking does not hold back an
    // add.
    bool IsMeshOutlined(engine::MeshRenderer*) const override { return false; }
    std::vector<engine::MeshRenderer*> added;
    std::vector<engine::MeshRenderer*> removed;
};

TEST_F(PropsOnFloor, TheItemHighlightOutlinesTheItemsLivingRenderers) {
    auto service = std::make_shared<RecordingOutlineService>();
    OutlineItemHighlight highlight(service);
    engine::GameObject& item = engine.createObject("Item");
    auto& a = engine.createObject("A", &item).addComponent<engine::MeshRenderer>();
    auto& b = engine.createObject("B", &item).addComponent<engine::MeshRenderer>();
    MeshRendererList renderers{&a, &b};
    highlight.AddOutline(renderers);
    EXPECT_EQ(service->added, (std::vector<engine::MeshRenderer*>{&a, &b}));
    // The list still has two entries afterwards; the highlight has to notice by itself that the
    // second one is gone.
    engine.destroy(b.gameObject());
    engine.runFrames(1);
    highlight.RemoveOutline(renderers);
    EXPECT_EQ(service->removed, (std::vector<engine::MeshRenderer*>{&a})) << "a gone renderer is left out";
}

} // namespace
} // namespace game
