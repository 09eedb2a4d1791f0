/*
 * These tests cover layer names and the collision matrix, bodies that never sleep, and joints.
 * Layers, sleeping and joints are first tried on a bare PhysicsWorld, where ids are passed around
 * directly. The component tests then go through an Engine, where activating objects and running
 * frames must carry the settings and joints into the world. Joints are judged by geometry: the
 * anchor point is worked out from both bodies' poses, and the two results must stay together while
 * everything falls.
 */
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "test_world.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

using testing::addDynamic;
using testing::addStaticBox;
using testing::countEvents;
using testing::stepFor;

// A name and the number it should give, with -1 for a name that no layer has.
struct LayerCase {
    const char* name;
    int number;
};

class LayerNames : public ::testing::TestWithParam<LayerCase> {};

// The way back is tried only for real layers, since -1 has no name to return. The rows also show
// that case matters: "Player" is 8 and "player" is unknown.
TEST_P(LayerNames, NameAndNumberGoBothWays) {
    EXPECT_EQ(layerFromName(GetParam().name), GetParam().number);
    if (GetParam().number >= 0) {
        EXPECT_EQ(layerName(GetParam().number), GetParam().name);
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerNames,
                         ::testing::Values(LayerCase{"Default", 0}, LayerCase{"Player", 8}, LayerCase{"NPC", 9},
                                           LayerCase{"player", -1}, LayerCase{"", -1}, LayerCase{"Nobody", -1}));

TEST(PhysicsLayerTable, NamesAndNumbersAreUniqueAndFitAMask) {
    std::set<int> numbers;
    std::set<std::string_view> names;
    for (const NamedLayer& layer : kPhysicsLayers) {
        // insert reports false in second when the value is already in the set, so a duplicate
        // fails here and is printed.
        EXPECT_TRUE(numbers.insert(layer.number).second) << layer.number;
        EXPECT_TRUE(names.insert(layer.name).second) << layer.name;
        EXPECT_TRUE(layer.number >= 0 && layer.number < kLayerCount);
    }
    // Bits 8 and 9 give 256 + 512 = 768. A misspelt name throws, so it cannot quietly yield a mask
    // that lacks a layer.
    EXPECT_EQ(layerMask({"Player", "NPC"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(layerMask({}), 0u);
    EXPECT_THROW(layerMask({"Player", "Plyer"}), std::invalid_argument);
    EXPECT_TRUE(layerName(31).empty());
}

// The block fills y = 0 to 1 above the floor. The Player ball must pass it and rest at its radius,
// 0.2, while the Default ball stops on top at 1 + 0.2 = 1.2.
TEST(LayerMatrixByName, APlayerBallFallsThroughAnNpcBlockItMayNotTouch) {
    PhysicsWorld world;
    const int player = layerFromName("Player");
    const int npc = layerFromName("NPC");
    addStaticBox(world, {0.0f, -0.5f, 0.0f}, {10.0f, 0.5f, 10.0f});
    const ColliderId block = addStaticBox(world, {0.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 1.0f}, npc);
    world.layerMatrix().set("Player", "NPC", false);
    world.refreshLayerMatrix();
    EXPECT_FALSE(world.layerMatrix().collide("NPC", "Player"));
    EXPECT_TRUE(world.layerMatrix().collide("Player", "Default"));
    EXPECT_THROW(world.layerMatrix().set("Player", "Ghost", false), std::invalid_argument);

    const auto rat = addDynamic(world, SphereShape{0.2f}, {0.0f, 2.0f, 0.0f}, 1.0f, player);
    // The offset keeps the balls about 0.7 m apart, more than their combined radii of 0.4, and
    // still leaves this one above the block.
    const auto crumb = addDynamic(world, SphereShape{0.2f}, {0.5f, 2.0f, 0.5f}, 1.0f, 0);
    const auto events = stepFor(world, 100);
    EXPECT_NEAR(world.bodyPose(rat.body).position.y, 0.2f, 0.05f) << "through the block onto the floor";
    EXPECT_NEAR(world.bodyPose(crumb.body).position.y, 1.2f, 0.05f) << "on top of the block";
    EXPECT_EQ(countEvents(events, ContactEventType::CollisionEnter, block, rat.collider), 0);
}

// A rat resting on the floor inside a reward spot's trigger, for ten seconds of steps.
struct RestingRat {
    PhysicsWorld world;
    ColliderId spot = kNoId;
    testing::DynamicThing rat;

    // The capsule is 0.6 tall and starts with its centre at 0.3, so it stands on the floor from
    // the outset. The trigger spans y = 0.1 to 1.1 and overlaps it without any movement.
    explicit RestingRat(bool neverSleeps) {
        addStaticBox(world, {0.0f, -0.5f, 0.0f}, {10.0f, 0.5f, 10.0f});
        ColliderDesc trigger;
        trigger.shape = BoxShape{{1.0f, 0.5f, 1.0f}};
        trigger.pose.position = {0.0f, 0.6f, 0.0f};
        trigger.isTrigger = true;
        spot = world.createCollider(trigger);
        rat = addDynamic(world, CapsuleShape{0.2f, 0.6f, 1}, {0.0f, 0.3f, 0.0f});
        world.setNeverSleeps(rat.body, neverSleeps);
    }
};

TEST(NeverSleeps, ARestingBodyThatNeverSleepsKeepsGettingTriggerStays) {
    RestingRat sleepless(true);
    EXPECT_TRUE(sleepless.world.neverSleeps(sleepless.rat.body));
    // Nine seconds at rest come first, long enough for an ordinary body to have dozed off, and
    // only then are the stays counted.
    stepFor(sleepless.world, 450);
    const auto lastSecond = stepFor(sleepless.world, 50);
    EXPECT_FALSE(sleepless.world.isSleeping(sleepless.rat.body));
    // One stay per step, with none left out.
    EXPECT_EQ(countEvents(lastSecond, ContactEventType::TriggerStay, sleepless.spot, sleepless.rat.collider), 50);
    sleepless.world.sleep(sleepless.rat.body);
    stepFor(sleepless.world, 1);
    EXPECT_FALSE(sleepless.world.isSleeping(sleepless.rat.body)) << "asking it to sleep does nothing";

    // The same scene with the flag off does fall asleep, which shows that the wakefulness above
    // comes from the flag and not from a body that never settles.
    RestingRat sleepy(false);
    stepFor(sleepy.world, 500);
    EXPECT_TRUE(sleepy.world.isSleeping(sleepy.rat.body)) << "an ordinary body at rest does fall asleep";
}

TEST(NeverSleeps, TheComponentSettingReachesTheWorldBeforeAndAfterEnabling) {
    Engine engine;
    GameObject& rat = engine.createObject("Rat");
    // The object is inactive while its components are added, so the first setNeverSleeps is called
    // before the body is enabled. Activation has to pass the stored value on; the later call
    // changes a live body.
    rat.setActive(false);
    rat.addComponent<CapsuleCollider>();
    auto& body = rat.addComponent<Rigidbody>();
    body.setNeverSleeps(true);
    rat.setActive(true);
    PhysicsWorld& world = PhysicsSystem::of(engine).world();
    EXPECT_TRUE(world.neverSleeps(body.id()));
    body.setNeverSleeps(false);
    EXPECT_FALSE(world.neverSleeps(body.id()));
}

// A torso with an arm hung from its side by a cone-twist joint and a lower leg by a hinge, dropped from 3 m.
struct Ragdoll {
    PhysicsWorld world;
    testing::DynamicThing torso;
    testing::DynamicThing arm;
    testing::DynamicThing leg;
    JointId shoulder = kNoId;
    JointId knee = kNoId;

    // The parts are placed in their jointed pose before the joints are made, and only the limb's
    // anchor is given. The arm's is at 0.45 - 0.25 = 0.2 and y = 3.25 in the world, on the torso's
    // side; the leg's is at y = 2.4 + 0.3 = 2.7, on the torso's underside.
    Ragdoll() {
        addStaticBox(world, {0.0f, -0.5f, 0.0f}, {10.0f, 0.5f, 10.0f});
        torso = addDynamic(world, BoxShape{{0.2f, 0.3f, 0.1f}}, {0.0f, 3.0f, 0.0f}, 2.0f);
        arm = addDynamic(world, CapsuleShape{0.05f, 0.4f, 0}, {0.45f, 3.25f, 0.0f}, 0.3f);
        leg = addDynamic(world, CapsuleShape{0.06f, 0.5f, 1}, {0.1f, 2.4f, 0.0f}, 0.5f);
        ConeTwistJointDesc cone;
        cone.body = arm.body;
        cone.connectedBody = torso.body;
        cone.anchor = {-0.25f, 0.0f, 0.0f}; // the arm's inner end
        shoulder = world.createConeTwistJoint(cone);
        HingeJointDesc hinge;
        hinge.body = leg.body;
        hinge.connectedBody = torso.body;
        hinge.anchor = {0.0f, 0.3f, 0.0f}; // the leg's top
        hinge.useLimits = true;
        hinge.lowerLimit = -10.0f;
        hinge.upperLimit = 60.0f;
        knee = world.createHingeJoint(hinge);
    }

    // Where each joint's anchor is on each of its two bodies, in the world.
    float shoulderGap() const { return gap(arm.body, {-0.25f, 0.0f, 0.0f}, {0.2f, 0.25f, 0.0f}); }
    float kneeGap() const { return gap(leg.body, {0.0f, 0.3f, 0.0f}, {0.1f, -0.3f, 0.0f}); }

    // Turns both local points into world space and returns the distance between them, which is 0
    // while the joint holds perfectly. The torso points must match the start pose: (0.2, 3.25, 0)
    // less the torso's centre (0, 3, 0) is (0.2, 0.25, 0).
    float gap(BodyId limb, Vector3 onLimb, Vector3 onTorso) const {
        const Pose l = world.bodyPose(limb);
        const Pose t = world.bodyPose(torso.body);
        return glm::length((l.position + l.rotation * onLimb) - (t.position + t.rotation * onTorso));
    }
};

TEST(Joints, ARagdollFallsAsOneJointedBody) {
    Ragdoll doll;
    ASSERT_NE(doll.shoulder, kNoId);
    ASSERT_NE(doll.knee, kNoId);
    // The gaps are checked after every step because the impact could pull a joint open for a
    // moment and let it close again before the end.
    for (int i = 0; i < 200; ++i) {
        doll.world.step();
        ASSERT_LT(doll.shoulderGap(), 0.05f) << "step " << i;
        ASSERT_LT(doll.kneeGap(), 0.05f) << "step " << i;
    }
    EXPECT_LT(doll.world.bodyPose(doll.torso.body).position.y, 0.8f) << "it fell";
    EXPECT_NEAR(doll.world.bodyPose(doll.arm.body).position.y, doll.world.bodyPose(doll.torso.body).position.y, 0.6f);
}

TEST(Joints, AJointGoesWithEitherBodyAndRefusesUnknownOnes) {
    Ragdoll doll;
    // The torso is the connected body of both joints, so this shows that a joint goes even when
    // its own limb survives.
    doll.world.destroyBody(doll.torso.body);
    EXPECT_FALSE(doll.world.hasJoint(doll.shoulder));
    EXPECT_FALSE(doll.world.hasJoint(doll.knee));
    stepFor(doll.world, 5); // no joint left pointing at the gone body
    ConeTwistJointDesc cone;
    cone.body = doll.arm.body;
    // An id that no body has gives kNoId as the result, not an exception, and so does naming one
    // body twice.
    cone.connectedBody = 9999;
    EXPECT_EQ(doll.world.createConeTwistJoint(cone), kNoId);
    cone.connectedBody = doll.arm.body;
    EXPECT_EQ(doll.world.createConeTwistJoint(cone), kNoId) << "a body cannot join itself";
}

TEST(Joints, AHingeKeepsWithinItsLimits) {
    PhysicsWorld world;
    // Without gravity only the spin and the hinge act on the door.
    world.setGravity({0.0f, 0.0f, 0.0f});
    // A door 1 m wide hinged to the world along its west edge, about the vertical.
    const auto door = addDynamic(world, BoxShape{{0.5f, 1.0f, 0.05f}}, {0.5f, 1.0f, 0.0f}, 5.0f);
    HingeJointDesc hinge;
    hinge.body = door.body;
    hinge.anchor = {-0.5f, 0.0f, 0.0f};
    hinge.axis = {0.0f, 1.0f, 0.0f};
    hinge.useLimits = true;
    hinge.lowerLimit = -30.0f;
    hinge.upperLimit = 30.0f;
    ASSERT_NE(world.createHingeJoint(hinge), kNoId);
    // At 4 rad/s the 30 degree limit (0.52 rad) is reached in about 0.13 s, or 7 steps, so the
    // limit is tested early in the 100.
    world.setAngularVelocity(door.body, {0.0f, 4.0f, 0.0f});
    float widest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        world.step();
        const Pose pose = world.bodyPose(door.body);
        const Vector3 across = pose.rotation * Vector3(1.0f, 0.0f, 0.0f);
        // The door's own x axis starts along world x, so its angle from there is the opening.
        // Taking the size of z counts a swing to either side.
        widest = std::max(widest, glm::degrees(std::atan2(std::abs(across.z), across.x)));
        ASSERT_LT(glm::length(pose.position + pose.rotation * Vector3(-0.5f, 0.0f, 0.0f) - Vector3(0.0f, 1.0f, 0.0f)),
                  0.03f)
            << "the hinge line stays put";
    }
    // The lower bound proves that the door really swung. The upper one allows 5 degrees of give
    // beyond the limit.
    EXPECT_GT(widest, 20.0f);
    EXPECT_LT(widest, 35.0f);
}

// Makes one body part with a box collider and a 0.5 kg rigidbody. The position is in world space
// even under a parent, and the size is the full width, not half of it as in BoxShape.
GameObject& addBone(Engine& engine, const char* name, Vector3 position, Vector3 size, GameObject* parent) {
    GameObject& bone = engine.createObject(name, parent);
    bone.transform().setPosition(position);
    bone.addComponent<BoxCollider>().setSize(size);
    bone.addComponent<Rigidbody>().setMass(0.5f);
    return bone;
}

TEST(JointComponents, BonesJoinTheirParentsBodyAlsoInACopy) {
    Engine engine;
    engine.setFrameDelta(0.02);
    GameObject& floor = engine.createObject("Floor");
    floor.transform().setPosition({0.0f, -0.5f, 0.0f});
    floor.addComponent<BoxCollider>().setSize({20.0f, 1.0f, 20.0f});
    GameObject& torso = addBone(engine, "Torso", {0.0f, 3.0f, 0.0f}, {0.4f, 0.6f, 0.2f}, nullptr);
    GameObject& arm = addBone(engine, "Arm", {0.45f, 3.25f, 0.0f}, {0.5f, 0.1f, 0.1f}, &torso);
    auto& shoulder = arm.addComponent<CharacterJoint>();
    shoulder.anchor = {-0.25f, 0.0f, 0.0f};
    // No connected body was named: the joint finds its parent's Rigidbody by itself, and does so
    // before any frame has run.
    EXPECT_EQ(shoulder.connectedRigidbody(), torso.getComponent<Rigidbody>());

    // The copy stands 3 m to the side so that the two do not collide as they fall.
    GameObject& copy = engine.instantiate(torso, {3.0f, 3.0f, 0.0f}, identityRotation());
    engine.step();
    ASSERT_NE(shoulder.id(), kNoId);
    auto* copiedShoulder = copy.child(0).getComponent<CharacterJoint>();
    ASSERT_NE(copiedShoulder->id(), kNoId);
    // The copied joint must point at the copy's torso. A reference carried over unchanged would
    // tie the copied arm to the original.
    EXPECT_EQ(copiedShoulder->connectedRigidbody(), copy.getComponent<Rigidbody>());

    // 150 frames of 0.02 s are 3 s, while the 3 m fall takes less than one.
    engine.runFrames(150);
    for (GameObject* root : {&torso, &copy}) {
        const Transform& t = root->transform();
        const Transform& a = root->child(0).transform();
        const Vector3 onArm = a.position() + a.rotation() * Vector3(-0.25f, 0.0f, 0.0f);
        const Vector3 onTorso = t.position() + t.rotation() * Vector3(0.2f, 0.25f, 0.0f);
        EXPECT_LT(glm::length(onArm - onTorso), 0.05f) << root->name();
        EXPECT_LT(t.position().y, 1.0f) << root->name();
    }

    // Disabling the component must give up its joint in the world, which shows as an id of kNoId.
    shoulder.setEnabled(false);
    EXPECT_EQ(shoulder.id(), kNoId);
}

TEST(JointComponents, AKinematicRagdollHeldStillFallsJointedOnceItsBonesTurnDynamic) {
    Engine engine;
    engine.setFrameDelta(0.02);
    GameObject& floor = engine.createObject("Floor");
    floor.transform().setPosition({0.0f, -0.5f, 0.0f});
    floor.addComponent<BoxCollider>().setSize({20.0f, 1.0f, 20.0f});
    GameObject& torso = addBone(engine, "Torso", {0.0f, 3.0f, 0.0f}, {0.4f, 0.6f, 0.2f}, nullptr);
    GameObject& arm = addBone(engine, "Arm", {0.45f, 3.25f, 0.0f}, {0.5f, 0.1f, 0.1f}, &torso);
    auto& hinge = arm.addComponent<HingeJoint>();
    hinge.anchor = {-0.25f, 0.0f, 0.0f};
    hinge.axis = {0.0f, 0.0f, 1.0f};
    // Both bones turn kinematic before the first frame, so gravity never moves them and the height
    // can be checked closely.
    for (GameObject* bone : {&torso, &arm}) {
        bone->getComponent<Rigidbody>()->setIsKinematic(true);
    }
    engine.runFrames(20);
    EXPECT_NEAR(torso.transform().position().y, 3.0f, 1e-4f) << "held while kinematic";
    // The joint exists already while both bodies are kinematic. It has to start holding once they
    // turn dynamic, without being made again by the test.
    ASSERT_NE(hinge.id(), kNoId);

    for (GameObject* bone : {&torso, &arm}) {
        bone->getComponent<Rigidbody>()->setIsKinematic(false);
    }
    engine.runFrames(150);
    const Transform& t = torso.transform();
    const Transform& a = arm.transform();
    // The same anchor seen from the arm and from the torso; after the fall the two points must
    // still coincide within 5 cm.
    const Vector3 onArm = a.position() + a.rotation() * Vector3(-0.25f, 0.0f, 0.0f);
    const Vector3 onTorso = t.position() + t.rotation() * Vector3(0.2f, 0.25f, 0.0f);
    EXPECT_LT(t.position().y, 1.0f);
    EXPECT_LT(glm::length(onArm - onTorso), 0.05f);
}

} // namespace
} // namespace engine
