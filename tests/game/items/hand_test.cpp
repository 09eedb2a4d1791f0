/*
 * Runs the rat's hand in the scene built by HandWorld: items are spawned from the pool, frames are
 * run so that physics and the scanner catch up, and context actions are fired on the signal bus or
 * pressed as a key. The effects are read from places that have to agree: what the hand offers and
 * selects, what the paws hold, and the item's own body and parent. Tests run frames after placing
 * something and before acting on it, since selection follows the scene with a delay. Throws, falls
 * and spawns are given seconds instead.
 */
#include "engine/physics/rigidbody.h"
#include "game/items/element_spawner.h"
#include "game/items/equipable_item.h"
#include "game/items/feeddable_item.h"
#include "game/items/rat_child_target.h"
#include "game/npc/bot_behaviour_controller.h"
#include "game/npc/bot_interfaces.h"
#include "game/npc/bot_listener_action.h"
#include "game/player/ragdoll_controller.h"
#include "game/weapons/weapon_shot_base.h"
#include "game/shell/signals/context_signals.h"
#include "hand_world.h"

#include <glm/geometric.hpp>

namespace game {
namespace {

using testing::HandWorld;
using testing::Recorder;

// A character as a thrown item meets it: a body on the "NPC" layer that counts hits and alerts.
class Character : public BotListenerAction, public IAlert {
public:
    // Hits and alerts are counted apart, so a test can tell a direct hit from merely being near a
    // landing.
    void GetHit(engine::GameObject* dealer, GrabbableItem* item, WeaponBase*) override {
        ++hits;
        hitBy = dealer;
        hitWith = item;
    }
    void Alert(engine::Transform&) override { ++alerts; }
    int hits = 0;
    int alerts = 0;
    engine::GameObject* hitBy = nullptr;
    GrabbableItem* hitWith = nullptr;
};

// Takes the point on the floor where the character stands: the box is 1.2 high, so its centre is
// raised by half of that, 0.6.
Character& character(engine::Scene& scene, engine::Vector3 at) {
    engine::GameObject& o = scene.createObject("Character");
    o.setLayer(engine::requireLayer("NPC"));
    o.transform().setPosition(at + engine::Vector3{0, 0.6f, 0});
    o.addComponent<engine::BoxCollider>().setSize({0.6f, 1.2f, 0.6f});
    return o.addComponent<Character>();
}

// A rat child the scanner can select.
class RatChild : public engine::Component, public IRatChildTarget {
public:
    std::int32_t RatId() const override { return id; }
    std::int32_t CurrentLevel() const override { return level; }
    std::int32_t id = 1;
    std::int32_t level = 1;
};

// The position is the centre of the sphere, not its foot, so callers add the radius of 0.15 to the
// height. The "Item" layer and the RatChild marker are set before any frame runs, so the scanner
// meets a finished object.
RatChild& ratChild(engine::Scene& scene, engine::Vector3 at) {
    engine::GameObject& o = scene.createObject("RatChild");
    o.setLayer(engine::requireLayer("Item"));
    o.transform().setPosition(at);
    o.addComponent<engine::SphereCollider>().setRadius(0.15f);
    o.addComponent<UnitMarker>().unitType = UnitType::RatChild;
    return o.addComponent<RatChild>();
}

// Adds the two steps that most scenarios begin with: putting an item within reach and taking it
// into the paws.
class Hand : public HandWorld {
protected:
    // An item just in front of the rat (which faces +z from the origin), in reach.
    GrabbableItem& inReach(const std::string& key) {
        GrabbableItem& item = spawn(key, ratPosition() + engine::Vector3{0, 0.1f, 0.6f});
        // Gives the item time to settle on the floor and the scanner time to select it; grab()
        // relies on that selection.
        engine.runFrames(20);
        return item;
    }
    // The assertions need a void function, and a failed one leaves only this helper, so the
    // calling test carries on after it. The item must already be selected, or the tap would act on
    // something else.
    void grab(GrabbableItem& item) {
        ASSERT_TRUE(hand().IsOffered(ButtonType::Grab));
        ASSERT_EQ(hand().currentSelectedItem.get(), &item);
        tap(ContextActionType::Grab);
        ASSERT_EQ(hand().grabbedItem.get(), &item);
    }
};

TEST_F(Hand, AnItemInReachIsOutlinedAndTheContextKeyPutsItInThePaws) {
    GrabbableItem& box = inReach("Item_Box");
    EXPECT_TRUE(hand().IsOffered(ButtonType::Grab));
    EXPECT_EQ(hand().CurrentAction(), ContextActionType::Grab);
    ASSERT_FALSE(outline->lit.empty());
    EXPECT_EQ(outline->lit.front().get(), box.MeshRenderer().front().get());

    // This goes through the real key binding, where tap() fires the action straight on the bus.
    // at(0.0) is the number of frames fed so far, so the press falls on the next frame, and two
    // frames are enough for it to take effect.
    script.tap(at(0.0), "<Keyboard>/e");
    engine.runFrames(2);
    EXPECT_EQ(hand().grabbedItem.get(), &box);
    EXPECT_EQ(paws().CurrentItem.get(), &box);
    // A held item must not be moved by physics or push the rat, so its body is kinematic, its
    // collider is off and it follows the holder as a child. Dropping has to undo this.
    EXPECT_TRUE(box.Rb()->isKinematic());
    EXPECT_FALSE(box.Colliders().front()->enabled());
    EXPECT_EQ(box.gameObject().parent(), control().ItemHandler->itemHolder.get());
    EXPECT_TRUE(outline->lit.empty()) << "a held item is not highlighted";
    EXPECT_TRUE(hand().IsOffered(ButtonType::Throw));
    EXPECT_TRUE(hand().IsOffered(ButtonType::Drop));
    EXPECT_FALSE(hand().IsOffered(ButtonType::Grab));
    EXPECT_EQ(hand().CurrentAction(), ContextActionType::Drop);

    // The same key drops the item now, because the context action changed from Grab to Drop with
    // the full paws.
    script.tap(at(0.0), "<Keyboard>/e");
    engine.runFrames(2);
    EXPECT_EQ(hand().grabbedItem.get(), nullptr);
    EXPECT_FALSE(paws().IsHoldingItem());
    EXPECT_EQ(box.gameObject().parent(), nullptr);
    EXPECT_FALSE(box.Rb()->isKinematic());
}

TEST_F(Hand, AnItemBehindAWallIsNeverOffered) {
    // The wall stands at z 0.45 and the item 0.7 ahead of the rat, so the wall lies between them.
    wall(engine.scenes().activeScene(), 0.45f);
    spawn("Item_Box", ratPosition() + engine::Vector3{0, 0.1f, 0.7f});
    engine.runFrames(20);
    EXPECT_FALSE(hand().IsOffered(ButtonType::Grab));
    EXPECT_EQ(hand().currentSelectedItem.get(), nullptr);
}

class Throw : public Hand {
protected:
    // Throws the held item straight ahead of the rat (the camera is put behind it, looking along +z).
    void throwAhead(float height = 0.4f) {
        // The camera is placed anew before the tap because the throw follows its view. The tap
        // only starts the throw; the item leaves the paws after DelayThrow, so callers must run
        // time before looking at the flight.
        engine::Camera& camera = *control().MainCamera.get();
        camera.transform().setPositionAndRotation(ratPosition() + engine::Vector3{0, height, -1.0f},
                                                  engine::identityRotation());
        tap(ContextActionType::Throw);
    }
};

TEST_F(Throw, TheItemLeavesThePawsAfterTheDelayAndItsFlightEndsAtTheWall) {
    engine::Scene& scene = engine.scenes().activeScene();
    // With the wall at z 4, the item comes to rest just before it. The near character is then
    // under 2 m away, and the far one, at z 9.5, more than 5 m.
    wall(scene, 4.0f);
    Character& near = character(scene, {1.5f, 0, 3.0f});  // within 4 m of where the item lands
    Character& far = character(scene, {0.0f, 0, 9.5f});   // beyond the wall and 4 m
    GrabbableItem& box = inReach("Item_Box");
    grab(box);
    throwAhead();
    EXPECT_TRUE(paws().IsThrowingItem);
    EXPECT_FALSE(hand().IsOffered(ButtonType::Throw));
    // The two runs straddle the release: 0.05 s before the delay is over the item is still held,
    // and 0.05 s after it the item is in flight.
    engine.runSeconds(hand().DelayThrow - 0.05);
    EXPECT_EQ(box.gameObject().parent(), control().ItemHandler->itemHolder.get()) << "still in the paws";
    engine.runSeconds(0.1);
    EXPECT_EQ(box.gameObject().parent(), nullptr);
    EXPECT_TRUE(box.isBeingThrow);
    EXPECT_FALSE(paws().IsThrowingItem);
    // Once the item has left, the paws are empty and the hand returns to its normal button group.
    EXPECT_TRUE(hand().IsOffered(ButtonType::GroupButtonNormal));
    engine.runSeconds(2.0);
    EXPECT_FALSE(box.isBeingThrow) << "the first contact ends the flight";
    EXPECT_LT(box.transform().position().z, 4.0f) << "stopped by the wall";
    EXPECT_GT(box.transform().position().z, 1.5f);
    EXPECT_EQ(near.alerts, 1);
    EXPECT_EQ(far.alerts, 0);
    // Hearing the landing is not being hit: the near character was alerted without a contact.
    EXPECT_EQ(near.hits + far.hits, 0);
}

TEST_F(Throw, AnItemThrownAtACharacterHitsItOnceAndAlertsNoOneElse) {
    engine::Scene& scene = engine.scenes().activeScene();
    // Both further than 4 m from the rat, whose touch on the way out does not end the flight.
    Character& target = character(scene, {0.0f, 0, 6.5f});
    // Only 2 m from the target, so it would be alerted if this flight ended with the alert that a
    // landing on a wall or floor gives.
    Character& beside = character(scene, {2.0f, 0, 6.5f});
    GrabbableItem& box = inReach("Item_Box");
    grab(box);
    hand().throwForce = 1400.0f; // a flat, fast throw that reaches the character before the floor
    throwAhead(0.24f);
    engine.runSeconds(2.0);
    // The item can touch the target again as it bounces and falls, but only the first contact may
    // count.
    EXPECT_EQ(target.hits, 1);
    EXPECT_EQ(target.hitBy, world.rat);
    EXPECT_EQ(target.hitWith, &box);
    EXPECT_EQ(target.alerts + beside.alerts, 0) << "a direct hit counts as the flight's alert";
}

TEST_F(Hand, FoodIsFedToTheRatChildInReachThroughTheScanner) {
    // Both flags are needed here because the child below has id 2; before the feeding lesson,
    // children other than the first do not answer.
    tutorialData->TutorialFeed = true;
    tutorialData->FirstFeeding = true;
    RatChild& child = ratChild(engine.scenes().activeScene(), ratPosition() + engine::Vector3{0.6f, 0.15f, 0.6f});
    child.id = 2;
    // The cheese is nearer than the child and directly ahead, so it is selected first and can be
    // grabbed with the child also around.
    GrabbableItem& cheese = spawn("Food_CheeseSmall", ratPosition() + engine::Vector3{0, 0.1f, 0.5f});
    engine.runFrames(20);
    grab(cheese);
    // Holding food is not enough: Feed appears only after the scanner has run again and selected
    // the child.
    EXPECT_FALSE(hand().IsOffered(ButtonType::Feed));
    // Nothing else in reach now: the scanner turns to the rat child.
    engine.runFrames(5);
    ASSERT_NE(hand().SelectedRatChild(), nullptr);
    EXPECT_TRUE(hand().IsOffered(ButtonType::Feed));
    EXPECT_EQ(hand().CurrentAction(), ContextActionType::Feed);

    Recorder<RatChildFeedingSignal> fed(*bus);
    tap(ContextActionType::Feed);
    ASSERT_EQ(fed.seen.size(), 1u);
    EXPECT_EQ(fed.seen[0].RatId, 2);
    EXPECT_EQ(fed.seen[0].FoodId, 7);
    EXPECT_EQ(fed.seen[0].FoodName, "CheeseSmall");
    EXPECT_EQ(fed.seen[0].FoodValue, 10);
    EXPECT_FALSE(cheese.gameObject().activeSelf()) << "back in the pool";
    EXPECT_FALSE(paws().IsHoldingItem());
    EXPECT_FALSE(hand().IsOffered(ButtonType::Feed));
    // The paws are empty now, so a second tap must not send another signal or feed the same food
    // twice.
    tap(ContextActionType::Feed);
    EXPECT_EQ(fed.seen.size(), 1u);
}

TEST_F(Hand, BeforeTheFeedingLessonOnlyTheFirstRatChildAnswers) {
    RatChild& child = ratChild(engine.scenes().activeScene(), ratPosition() + engine::Vector3{0, 0.15f, 0.6f});
    child.id = 3;
    // The level is set high from the start, so that the id is the only thing that differs between
    // the two checks.
    child.level = 15;
    engine.runFrames(5);
    EXPECT_FALSE(hand().IsOffered(ButtonType::Skin));
    child.id = 1;
    engine.runFrames(2);
    EXPECT_TRUE(hand().IsOffered(ButtonType::Skin)) << "a grown child offers its skin";
    // Both skin buttons are offered together, and the context key resolves to ChangeSkin. Feed
    // stays away with no food in the paws.
    EXPECT_TRUE(hand().IsOffered(ButtonType::ChangeSkin));
    EXPECT_FALSE(hand().IsOffered(ButtonType::Feed));
    EXPECT_EQ(hand().CurrentAction(), ContextActionType::ChangeSkin);
}

TEST_F(Hand, ABreakableLandingAfterACarryBreaksAndItsPiecesAreGoneAfterTenSeconds) {
    GrabbableItem& vase = inReach("FlowerVase");
    // Knocked over without being carried: nothing breaks.
    vase.transform().setPosition(vase.transform().position() + engine::Vector3{0, 0.5f, 0});
    // One second is enough for the half-metre fall, so the vase has landed by the time it is
    // checked. The same landing after a carry breaks it below.
    engine.runSeconds(1.0);
    EXPECT_TRUE(vase.gameObject().activeSelf());
    grab(vase);
    tap(ContextActionType::Drop);
    engine.runSeconds(1.0);
    EXPECT_FALSE(vase.gameObject().activeSelf()) << "broken and back in the pool";
    auto pieces = store.loadAsset<engine::ObjectTemplate>("FlowerVase_Brake");
    store.completeNow(pieces);
    handles.push_back(pieces);
    // The pool counts copies by the root object of their template, so the template is loaded here
    // to obtain that key.
    engine::GameObject* template_ = pieces.result()->root();
    ASSERT_EQ(pool.CountSpawned(template_), 1);
    std::vector<engine::GameObject*> out;
    pool.GetSpawned(template_, out);
    EXPECT_EQ(out.front()->childCount(), 5u);
    // The drop was 1 s ago, so this reaches 9.5 s after it and the pieces, which appeared later
    // still, are under 10 s old. The next second reaches 10.5 s, which leaves the fall at most 0.5
    // s.
    engine.runSeconds(8.5);
    EXPECT_EQ(pool.CountSpawned(template_), 1);
    engine.runSeconds(1.0);
    EXPECT_EQ(pool.CountSpawned(template_), 0) << "the pieces live 10 s";
}

TEST_F(Hand, GrabbingEquipmentEquipsOnlyThatItemAndLeavesThePawsEmpty) {
    // A second copy of the same template, out of reach, shows that equipping acts on the selected
    // item and not on every item of its kind.
    EquipableItem& far = dynamic_cast<EquipableItem&>(spawn("Jetpack_Item", {5.0f, 0.2f, 5.0f}));
    EquipableItem& pack = dynamic_cast<EquipableItem&>(inReach("Jetpack_Item"));
    Recorder<OnEquipJetpackSignal> equipped(*bus);
    ASSERT_EQ(hand().currentSelectedItem.get(), &pack);
    // Tapped directly instead of through grab(), which expects the item to end up in the paws;
    // equipment is consumed on the spot.
    tap(ContextActionType::Grab);
    ASSERT_EQ(equipped.seen.size(), 1u);
    EXPECT_EQ(equipped.seen[0].Item.get(), &pack);
    EXPECT_FALSE(pack.gameObject().activeSelf()) << "consumed";
    EXPECT_TRUE(far.gameObject().activeSelf()) << "the other pickup stays";
    EXPECT_FALSE(paws().IsHoldingItem()) << "equipment is never held";
    EXPECT_FALSE(hand().isHoldingItem);
    EXPECT_FALSE(hand().IsOffered(ButtonType::Throw));
}

class Spawners : public Hand {
protected:
    // Called by the scene builder during SetUp, after the rat exists and before any frame runs, so
    // the template and both spawners are in place when the first signal is fired.
    void build(engine::Scene& scene) override {
        store.addTemplate("Weapon_Test", [](engine::GameObject& root) {
            root.setLayer(engine::requireLayer("Item"));
            root.addComponent<engine::Rigidbody>();
            root.addComponent<engine::BoxCollider>().setSize(engine::Vector3{0.2f});
            root.addComponent<WeaponBase>().WeaponName = WeaponName::Electric;
        });
        // Both spawners hear the same signal, which is the situation that could give the rat two
        // weapons.
        for (int i = 0; i < 2; ++i) {
            spawners.push_back(&scene.createObject("ElementSpawner").addComponent<ElementSpawner>());
        }
    }
    std::vector<ElementSpawner*> spawners;
};

TEST_F(Spawners, TwoSpawnersNeverPutTwoWeaponsInThePaws) {
    bus->Fire(SpawnItemElementSignal{"Weapon_Test", WeaponName::Electric});
    engine.runSeconds(1.0);
    WeaponBase* held = hand().WeaponItem.get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(paws().CurrentWeapon.get(), held);
    EXPECT_EQ(held->gameObject().parent(), control().ItemHandler->itemHolder.get());
    // WeaponItem can refer to one weapon only, so a surplus one would not show there. Counting the
    // children of the holder finds it.
    int inPaws = 0;
    for (std::size_t i = 0; i < paws().itemHolder->childCount(); ++i) {
        inPaws += paws().itemHolder->child(i).getComponent<WeaponBase>() ? 1 : 0;
    }
    EXPECT_EQ(inPaws, 1);

    // One spawner marked as the dispenser: one weapon comes, and asking again hands over that same one.
    spawners[1]->HandsOverWeapons = false;
    // Created after the first weapon has arrived, so it holds just what the second request hands
    // over.
    Recorder<OnEquipWeaponSignal> handed(*bus);
    bus->Fire(SpawnItemElementSignal{"Weapon_Test", WeaponName::Electric});
    engine.runSeconds(1.0);
    ASSERT_EQ(handed.seen.size(), 1u);
    EXPECT_EQ(hand().WeaponItem.get(), handed.seen[0].Weapon.get());
}

TEST_F(Hand, AHitThrowsTheRatDownAsARagdollAndTheRevivalGetsItUp) {
    RagdollController& ragdoll = *world.ragdoll;
    engine::Rigidbody& root = *ragdoll.ragdollRb.front().get();
    // Copied by value, because the body is about to move and the start is needed to measure the
    // distance.
    const engine::Vector3 before = root.transform().position();
    engine::GameObject& chef = engine.createObject("Chef");
    chef.addComponent<BotBehaviourController>().NpcID = 7;
    bus->Fire(HitPlayer{&chef.transform(), engine::kForward, 5000.0f});
    EXPECT_TRUE(ragdoll.inRagdollMode);
    EXPECT_FALSE(control().enabled());
    EXPECT_FALSE(hand().enabled());
    EXPECT_FALSE(root.isKinematic());
    // Equal force in the opposite direction: if it counted, it would work against the first hit
    // and the rat would not end more than 1 m along +z.
    bus->Fire(HitPlayer{&chef.transform(), -engine::kForward, 5000.0f}); // ignored while down
    engine.runSeconds(1.5);
    const engine::Vector3 fallen = root.transform().position();
    EXPECT_GT(fallen.z - before.z, 1.0f) << "knocked along the hit";
    EXPECT_LT(fallen.y, 0.5f) << "lying on the floor";

    // The revival must reverse each change checked after the hit: ragdoll mode off, control and
    // hand enabled, the root body kinematic.
    bus->Fire(OnPlayerRevive{});
    EXPECT_FALSE(ragdoll.inRagdollMode);
    EXPECT_TRUE(control().enabled());
    EXPECT_TRUE(hand().enabled());
    EXPECT_TRUE(root.isKinematic());
    engine.runFrames(5);
    // The root body belongs one body radius above the rat's origin. After standing up the two must
    // match again within 5 cm, or the visible body and the controlled rat would be apart.
    EXPECT_LT(glm::distance(root.transform().position(), world.rat->transform().position() +
                                                             engine::Vector3{0, settings.body.radius, 0}),
              0.05f);
}

} // namespace
} // namespace game
