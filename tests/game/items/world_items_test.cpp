/*
 * Plays the item side of the game, partly in the shipped world file and partly in small worlds
 * built in code. Each fixture prepares saved data, templates or services before the world is
 * built; a test then acts through key presses, context actions, signals or direct calls, lets
 * frames pass, and reads the result from the hand, the saved data or a recorder. The checks on
 * shipped content tie templates, tables and enums together by name and number, so renaming one of
 * them alone fails here. The rest covers outlines, food refills, the jetpack quest, skins, the
 * danger warning, the gun's aim and the rigging tool.
 */
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/analytics_recorder.h"
#include "game/items/breakable_item.h"
#include "game/items/element_spawner.h"
#include "game/items/equipable_item.h"
#include "game/items/feeddable_item.h"
#include "game/items/food_spawner.h"
#include "game/items/item_outline_highlight.h"
#include "game/npc/bot_behaviour_controller.h"
#include "game/player/animation_rigging_setup.h"
#include "game/player/player_animation_rigging.h"
#include "game/player/player_in_danger.h"
#include "game/player/player_movement_controller.h"
#include "game/player/player_skin.h"
#include "game/ratchild/rat_child_control.h"
#include "game/shell/signals/player_signals.h"
#include "game/world/world_signals.h"
#include "hand_world.h"

#include <boost/describe/enum_to_string.hpp>
#include <boost/mp11/algorithm.hpp>
#include <glm/geometric.hpp>
#include <set>

namespace game {
namespace {

using testing::EnvWorld;
using testing::HandWorld;
using testing::Recorder;

// ---- The shipped world file's items and spawners

class EnvItems : public EnvWorld {};

// Reads the templates themselves rather than spawned copies, so a wrong key, layer or missing
// component shows up without playing the game.
TEST_F(EnvItems, EveryItemTheGameSpawnsByKeyIsATemplateOfTheWorldFile) {
    // completeNow finishes the request on the spot, so no frames are needed. The lambda returns a
    // value, and gtest's ASSERT macros work only in functions returning void, hence EXPECT here
    // and a null result that the caller can test.
    auto load = [&](const std::string& key) -> engine::GameObject* {
        EXPECT_TRUE(store->contains(key)) << key;
        auto handle = store->loadAsset<engine::ObjectTemplate>(key);
        store->completeNow(handle);
        auto loaded = handle.result();
        return loaded ? loaded->root() : nullptr;
    };
    // Walks the enumerators known to Boost.Describe, so a food added to the described enum is
    // checked without touching this test. The enumerator's name makes the key: RibsBBQ needs a
    // template called Food_RibsBBQ.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<FoodItem>>([&](auto d) {
        if (d.value == FoodItem::None) {
            return;
        }
        const std::string key = std::string("Food_") + d.name;
        engine::GameObject* root = load(key);
        // ASSERT leaves only this lambda, so one missing food does not stop the others from being
        // checked.
        ASSERT_NE(root, nullptr) << key;
        auto* food = root->getComponent<FeeddableItem>();
        ASSERT_NE(food, nullptr) << key;
        EXPECT_EQ(food->FoodItem, d.value) << key;
        EXPECT_EQ(food->UnitName(), key);
        EXPECT_EQ(root->layer(), engine::requireLayer("Item")) << key;
        // The parts the item finds under it when a copy wakes.
        EXPECT_NE(root->getComponent<engine::Rigidbody>(), nullptr) << key;
        EXPECT_NE(root->getComponent<engine::Collider>(), nullptr) << key;
        EXPECT_NE(root->getComponentInChildren<engine::MeshRenderer>(true), nullptr) << key;
        EXPECT_EQ(root->getComponent<engine::Rigidbody>()->collisionDetectionMode(),
                  engine::CollisionDetectionMode::Continuous)
            << key << " is small and thrown fast";
        // The food table names the same template as the food's source.
        EXPECT_EQ(testing::ShippedTable<FoodBlueprint>().GetDataById(static_cast<std::int32_t>(d.value)).Source, key);
    });
    auto* jetpack = load("Jetpack_Item")->getComponent<EquipableItem>();
    ASSERT_NE(jetpack, nullptr);
    EXPECT_EQ(jetpack->Type, EquipmentType::Jetpack);
    EXPECT_TRUE(jetpack->IsRecycleOnEquip);
    ASSERT_NE(load("Item_Box")->getComponent<GrabbableItem>(), nullptr);
    // Each breakable comes as two templates, the whole item and its pieces, joined by name alone:
    // FlowerVase goes with FlowerVase_Brake. The pieces' root carries the reset component and has
    // exactly five children.
    for (const auto& [key, kind] : std::vector<std::pair<std::string, BreakItem>>{
             {"FlowerVase", BreakItem::FlowerVase},
             {"WaterGlass", BreakItem::WaterGlass},
             {"PorcelainPlate", BreakItem::PorcelainPlate}}) {
        auto* breakable = load(key)->getComponent<BreakableItem>();
        ASSERT_NE(breakable, nullptr) << key;
        EXPECT_EQ(breakable->Item, kind);
        engine::GameObject* pieces = load(key + "_Brake");
        ASSERT_NE(pieces, nullptr);
        auto* reset = pieces->getComponent<ResetItemBreak>();
        ASSERT_NE(reset, nullptr) << key;
        EXPECT_EQ(pieces->childCount(), 5u) << key;
    }
}

// Either collider the scanner meets leads it to the child itself, a unit of the rat-child type.
TEST_F(EnvItems, TheRatChildrenAreOnTheScannersLayerAndEachColliderLeadsToTheChild) {
    for (const char* path : {"RatChildren/RatChild1", "RatChildren/RatChild2", "RatChildren/RatChild3"}) {
        engine::GameObject& body = object(path);
        engine::GameObject& sensor = object(std::string(path) + "/RaycastCollider");
        // The control sits on the body and the sensor is a child of it. The upward search starts
        // at the object itself, so the same lookup serves both colliders.
        for (engine::GameObject* collider : {&body, &sensor}) {
            EXPECT_EQ(collider->layer(), engine::requireLayer("Item")) << collider->name();
            ASSERT_NE(collider->getComponent<engine::Collider>(), nullptr) << collider->name();
            UnitBase* unit = collider->getComponentInParent<UnitBase>();
            EXPECT_EQ(unit, body.getComponent<RatChildControl>()) << collider->name();
            // If neither lookup found a control, the comparison above would be null against null
            // and pass; falling back to None makes that case fail here.
            EXPECT_EQ(unit ? unit->UnitType() : UnitType::None, UnitType::RatChild);
        }
    }
}

// ---- The rat in the shipped world

class EnvHand : public HandWorld {
protected:
    void build(engine::Scene& scene) override { testing::ShippedWorld().Build(scene); }
    // The characters of the shipped world: their special reactions, a game flow without states and a user
    // interface that records.
    void registerServices(framework::di::ContainerBuilder& b) override {
        b.RegisterInstance(testing::Shipped<SpecialReactionBlueprint>()).AsSelf();
        b.RegisterInstance(testing::Shipped<QuestBlueprint>()).AsSelf();
        b.RegisterInstance<IUIService>(ui);
        // A factory is used so that the state machine gets the signal bus of the scope that
        // resolves it, the same bus the other services there use.
        b.Register<GameStateMachine>(framework::di::Lifetime::Singleton, [](framework::di::Scope& s) {
             return std::make_shared<GameStateMachine>(apptemplate::StateList{}, s.Resolve<framework::SignalBus>(),
                                                       nullptr);
         }).AsSelf();
    }
    // Created together with the fixture object, so it exists by the time registerServices hands it
    // to the container.
    std::shared_ptr<testing::RecordingUIService> ui = std::make_shared<testing::RecordingUIService>();
};

// Both kinds of spawner have filled their spots before the test does anything. They differ in
// ownership: food is placed near its spot but not parented to it, while an element spawner's item
// is a child of its spot.
TEST_F(EnvHand, TheSpawnersFillEverySpotAndOnlyOneHandsOverWeapons) {
    engine::Scene& env = engine.scenes().activeScene();
    auto& food = *env.find("Spawners/FoodSpots")->getComponent<FoodSpawner>();
    ASSERT_EQ(food.foodPos.size(), 7u);
    EXPECT_EQ(food.triggerMask, engine::layerMask({"Player"}));
    for (const FoodPos& spot : food.foodPos) {
        const GrabbableItem* item = spot.currentItem.get();
        ASSERT_NE(item, nullptr) << spot.templateName;
        EXPECT_TRUE(item->gameObject().activeInHierarchy());
        EXPECT_EQ(item->UnitName(), spot.templateName);
        EXPECT_NE(item->gameObject().parent(), spot.pos.get()) << "food lies loose in the world";
        // The food is a loose physics body and may settle a little after it appears, so its
        // position is compared with some slack.
        EXPECT_LT(glm::distance(item->transform().position(), spot.pos->transform().position()), 0.3f)
            << spot.templateName << " stays on its spot";
        EXPECT_EQ(item->ItemType(), ItemType::Food);
    }
    EXPECT_FALSE(food.canSpawnFood) << "filled once; the next refill waits for the timer";

    std::vector<ElementSpawner*> spawners;
    // Element spawners are collected by type from every root object, so one added anywhere in the
    // world file changes the count below.
    for (std::size_t i = 0; i < env.rootCount(); ++i) {
        for (auto* s : env.root(i).getComponentsInChildren<ElementSpawner>(true)) {
            spawners.push_back(s);
        }
    }
    ASSERT_EQ(spawners.size(), 2u);
    int dispensers = 0;
    for (ElementSpawner* spawner : spawners) {
        // Summed over both spawners: exactly one of the two may hand over weapons.
        dispensers += spawner->HandsOverWeapons ? 1 : 0;
        const auto* trigger = spawner->gameObject().getComponent<engine::Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_EQ(spawner->gameObject().layer(), engine::requireLayer("Trigger"));
        for (const ItemPos& spot : spawner->itemPos) {
            const GrabbableItem* item = spot.CurrentItem.get();
            ASSERT_NE(item, nullptr) << spot.TemplateName;
            EXPECT_EQ(item->gameObject().parent(), spot.Pos.get()) << "items stand under their spot";
            EXPECT_EQ(item->UnitName(), spot.TemplateName);
        }
    }
    EXPECT_EQ(dispensers, 1);
}

TEST_F(EnvHand, TheRatWalksToTheFoodOnTheBarAndGrabsIt) {
    engine::Scene& scene = engine.scenes().activeScene();
    auto& food = *scene.find("Spawners/FoodSpots")->getComponent<FoodSpawner>();
    ASSERT_EQ(food.foodPos.size(), 7u);
    // Relies on the order of the spots in the world file: index 6 is the last of seven. The name
    // check below catches a reordering.
    GrabbableItem* banana = food.foodPos[6].currentItem.get();
    ASSERT_NE(banana, nullptr) << "the bar's food spot is filled";
    ASSERT_EQ(banana->UnitName(), "Food_Banana");
    // Starts 1.7 units short of the food on the z axis. With no rotation the rat faces along +z,
    // so holding the forward key leads straight to it.
    const engine::Vector3 start = banana->transform().position() + engine::Vector3{0.0f, 0.05f, -1.7f};
    world.rat->transform().setPositionAndRotation(start, engine::identityRotation());
    engine.runFrames(20);
    EXPECT_FALSE(hand().IsOffered(ButtonType::Grab)) << "out of reach at first";

    // at() counts from the present moment, not from the start of the test. The key is held for
    // 0.45 of the 0.8 seconds that follow, which leaves the rat time to stop before its selection
    // is read.
    script.press(at(0.0), "<Keyboard>/w").release(at(0.45), "<Keyboard>/w");
    engine.runSeconds(0.8);
    EXPECT_GT(ratPosition().z - start.z, 0.5f) << "walked along the bar";
    ASSERT_EQ(hand().currentSelectedItem.get(), banana);
    EXPECT_TRUE(hand().IsOffered(ButtonType::Grab));
    script.tap(at(0.0), "<Keyboard>/e");
    engine.runFrames(2);
    EXPECT_EQ(hand().grabbedItem.get(), banana);
    // Held food is found under both pointers: the general one for whatever is grabbed and the one
    // for things that can be fed.
    EXPECT_EQ(hand().FeeddableItem.get(), banana);
    EXPECT_TRUE(banana->gotGrabbed);
}

// The shipped world with every rat child saved at one level: the first, or the last at which a child still eats
// (the biggest it is when fed).
class EnvFeeding : public EnvHand, public ::testing::WithParamInterface<std::int32_t> {
protected:
    // Filled in the constructor because SetUp, which builds the world from this data, runs later.
    // The ids go in as 3, 2, 1, so a child's place in the list is not its id and has to be looked
    // up.
    EnvFeeding() {
        for (std::int32_t id = 3; id >= 1; --id) {
            gameData->RatChildDatas.push_back(std::make_shared<RatChildData>(RatChildData{id, GetParam(), 0, false}));
        }
    }
};
// Runs the test below twice, once with all children at level 1 and once at FeedMaxLevel.
INSTANTIATE_TEST_SUITE_P(FirstAndLastFeedableLevel, EnvFeeding, ::testing::Values(1, UnitInteracter::FeedMaxLevel));

// A reward food put straight into the paws, and the rat walks up to each rat child of the house: the scanner
// offers the feed, the context key feeds it. A child is found above either of its colliders, the solid body
// the rat bumps into as well as the wider sensor around it, and its body, grown with its level, still lets the
// rat come within reach.
TEST_P(EnvFeeding, TheRatWalksUpToEachRatChildWithRewardFoodAndFeedsIt) {
    tutorialData->TutorialFeed = true;
    tutorialData->FirstFeeding = true;
    engine::Scene& scene = engine.scenes().activeScene();
    for (const auto& [path, id] : {std::pair{"RatChildren/RatChild1", 1}, std::pair{"RatChildren/RatChild2", 2},
                                   std::pair{"RatChildren/RatChild3", 3}}) {
        // The same checks run for three children, so a failure needs the path to say which one it
        // was.
        SCOPED_TRACE(path);
        const auto& child = *scene.find(path)->getComponent<RatChildControl>();
        ASSERT_EQ(child.CurrentLevel(), GetParam());
        // A copy on purpose: GetRatDataById gives access to the stored record, which feeding
        // changes, so a reference would later be compared with itself.
        const RatChildData before = *localData->GetRatDataById(id);
        bus->Fire(GetFoodRewardInfoSignal{"Food_RibsBBQ"});
        engine.runFrames(10);
        ASSERT_TRUE(hand().isHoldingItem);
        ASSERT_NE(hand().FeeddableItem.get(), nullptr);

        const engine::Vector3 start = child.transform().position() + engine::Vector3{0.0f, 0.05f, -1.6f};
        world.rat->transform().setPositionAndRotation(start, engine::identityRotation());
        engine.runFrames(10);
        // Asks only that this child is not selected yet; whether something else is does not matter
        // here.
        EXPECT_NE(hand().SelectedRatChild(), &child) << "out of reach at first";
        // The key is held for 1.5 seconds to cover 1.6 units, so the child's solid body may stop
        // the rat first. It still has to end up within reach.
        script.press(at(0.0), "<Keyboard>/w").release(at(1.5), "<Keyboard>/w");
        engine.runSeconds(2.0);
        ASSERT_EQ(hand().SelectedRatChild(), &child);
        ASSERT_TRUE(hand().IsOffered(ButtonType::Feed));

        // Made anew for each child and just before the key press, so the count of one covers this
        // feeding alone.
        Recorder<RatChildFeedingSignal> fed(*bus);
        script.tap(at(0.0), "<Keyboard>/e");
        engine.runFrames(2);
        ASSERT_EQ(fed.seen.size(), 1u);
        EXPECT_EQ(fed.seen[0].RatId, id);
        // The signal carries the food's name without the Food_ prefix of its template key.
        EXPECT_EQ(fed.seen[0].FoodName, "RibsBBQ");
        EXPECT_FALSE(hand().isHoldingItem);
        const RatChildData& after = *localData->GetRatDataById(id);
        // Either rise will do, since a feed can show as a new level instead of as more experience.
        EXPECT_TRUE(after.Level > before.Level || after.CurrentExp > before.CurrentExp) << "the saved child grew";
    }
}

// ---- The highlight drawn by the game's outline service

class OutlinedHand : public HandWorld {};

// Swaps the hand's highlight for one backed by a real outline service that the test creates, ticks
// and disposes of itself.
TEST_F(OutlinedHand, TheNearestItemInReachIsOutlinedByTheOutlineServiceAndLosesItWhenGrabbed) {
    auto* scope = framework::DIExtensions::ScopeForSceneObject(engine, world.rat);
    auto service = std::make_shared<OutlineMeshMeshServices>(scope->Container().Resolve<framework::IGameAssets>());
    service->Initialize();
    hand().outlineMeshMeshServices = std::make_shared<OutlineItemHighlight>(service);
    // Steps the engine and the service in turn. With plain engine.runFrames the service would get
    // no tick, since it is not registered with the scope.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            engine.step();
            service->FixedTick(); // the world scope ticks it in the game
        }
    };
    // Measured on the ground the box is 0.5 from the rat and the vase about 0.9, so both can be
    // candidates but the box is nearer.
    GrabbableItem& near = spawn("Item_Box", ratPosition() + engine::Vector3{0, 0.1f, 0.5f});
    GrabbableItem& far = spawn("FlowerVase", ratPosition() + engine::Vector3{0.4f, 0.1f, 0.8f});
    frames(30);
    ASSERT_TRUE(service->IsInitialized());
    // The renderers are looked up once, before the grab, so the later checks look at the same
    // objects.
    const engine::MeshRenderer* nearLook = near.MeshRenderer().front().get();
    const engine::MeshRenderer* farLook = far.MeshRenderer().front().get();
    ASSERT_NE(nearLook->outlineMaterial(), nullptr) << "the nearer item is outlined";
    EXPECT_EQ(nearLook->outlineMaterial()->name(), "Outline Fill");
    EXPECT_EQ(farLook->outlineMaterial(), nullptr);

    tap(ContextActionType::Grab);
    frames(5);
    EXPECT_EQ(nearLook->outlineMaterial(), nullptr) << "a held item is not outlined";
    EXPECT_EQ(farLook->outlineMaterial(), nullptr) << "nothing is offered while the paws are full";
    // No container owns this service, so nothing else would dispose of it; that has to happen
    // while the engine is still there.
    service->Dispose();
}

// ---- Spawners built in code

class SpawnerHand : public HandWorld {
protected:
    // Two spots, at x = -0.5 with an apple and x = 0.5 with an egg. The spots are added after the
    // component, and the test expects both to be filled by the time it starts.
    void build(engine::Scene& scene) override {
        engine::GameObject& o = scene.createObject("FoodSpawner");
        o.transform().setPosition({0.0f, 0.0f, 6.0f});
        o.addComponent<engine::BoxCollider>().setSize(engine::Vector3{1.0f});
        food = &o.addComponent<FoodSpawner>();
        food->triggerMask = engine::layerMask({"Player"});
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& spot = engine.createObject("Spot" + std::to_string(i), &o);
            spot.transform().setPosition({static_cast<float>(i) - 0.5f, 0.1f, 8.0f});
            food->foodPos.push_back({&spot, i == 0 ? "Food_Apple" : "Food_Egg", {}, {}});
        }
    }
    // Passed straight to the trigger callbacks, so a visit needs no walking and happens at an
    // exact moment.
    engine::Collider& ratCollider() { return *control().playerCollider.get(); }
    // Long waits in frames of a quarter second: the capping counts game seconds.
    void wait(double s) {
        // 600.5 seconds take 2402 frames at this step instead of about 36,000 at sixty a second.
        // The usual step is restored afterwards so that later physics is not run coarsely.
        engine.setFrameDelta(0.25);
        engine.runSeconds(s);
        engine.setFrameDelta(1.0 / 60.0);
    }
    FoodSpawner* food = nullptr;
};

// A refill needs three things at once: the timer has run out, the visitor is on the trigger mask,
// and the food of that spot has been grabbed since it was placed. The test takes away one at a
// time.
TEST_F(SpawnerHand, TheFoodSpotsRefillAtMostOnceEvery600SecondsAndOnlyWhereTheFoodWasTaken) {
    GrabbableItem* apple = food->foodPos[0].currentItem.get();
    GrabbableItem* egg = food->foodPos[1].currentItem.get();
    ASSERT_NE(apple, nullptr);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(apple->UnitName(), "Food_Apple");
    EXPECT_EQ(egg->UnitName(), "Food_Egg");

    // Taken but not eaten: the apple lies elsewhere; a visit before the timer refills nothing.
    apple->GetGrab();
    // Grabbing is what marks the food as taken; dropping it again does not give it back to the
    // spot.
    apple->GetDrop();
    apple->transform().setPosition({3.0f, 0.2f, 3.0f});
    food->onTriggerEnter(ratCollider());
    EXPECT_EQ(food->foodPos[0].currentItem.get(), apple);
    EXPECT_EQ(food->player.get(), world.rat);
    food->onTriggerExit(ratCollider());
    EXPECT_EQ(food->player.get(), nullptr);

    wait(600.5);
    EXPECT_TRUE(food->canSpawnFood);
    food->onTriggerEnter(ratCollider());
    GrabbableItem* fresh = food->foodPos[0].currentItem.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, apple) << "the spot whose food was taken gets a new one";
    EXPECT_TRUE(apple->gameObject().activeSelf()) << "the old food stays where it lies";
    EXPECT_EQ(food->foodPos[1].currentItem.get(), egg) << "untouched food stays";
    // The refill uses up the permission, so the next one has to wait for the timer again.
    EXPECT_FALSE(food->canSpawnFood);

    // Something not on the trigger mask refills nothing.
    wait(600.5);
    engine::GameObject& crate = engine.createObject("Crate");
    auto& other = crate.addComponent<engine::BoxCollider>();
    // The food is taken and the timer has run out, so the mask is the one thing left that can stop
    // the refill. The refused visit also leaves canSpawnFood set for the next visitor.
    fresh->GetGrab();
    food->onTriggerEnter(other);
    EXPECT_EQ(food->foodPos[0].currentItem.get(), fresh);
    EXPECT_TRUE(food->canSpawnFood);
}

// ---- The jetpack and the quests

class JetpackQuest : public HandWorld {};

// Order matters here: the quest rows are loaded and quests enabled before the service is
// initialised, and the cheat signal comes after that, because the service has to be listening to
// jump to quest 15.
TEST_F(JetpackQuest, PickingUpTheJetpackCountsForTheJetpackQuest) {
    auto* scope = framework::DIExtensions::ScopeForSceneObject(engine, world.rat);
    auto quests = scope->Container().Resolve<QuestBlueprint>();
    const auto text = engine::Resources(RR_SOURCE_DIR "/resources").loadText("BlueprintData/QuestData");
    ASSERT_TRUE(text);
    quests->DeserializeFromCsv(*text);
    userData->IsEnableQuest = true;
    auto questService = scope->Container().Resolve<QuestService>();
    questService->Initialize(); // this scope holds it as itself only, so nothing starts it
    bus->Fire(CheatQuestSignal{15});
    ASSERT_EQ(questService->CurrentQuest(), 15);

    GrabbableItem& pack = spawn("Jetpack_Item", ratPosition() + engine::Vector3{0, 0.1f, 0.6f});
    engine.runFrames(20);
    tap(ContextActionType::Grab);
    ASSERT_FALSE(pack.gameObject().activeSelf()) << "consumed";
    engine.runSeconds(1.5); // the jetpack's equip tween
    EXPECT_TRUE(localData->GetQuestDataById(15)->Completed) << "using the jetpack completes its quest";
}

// ---- Skins

class SkinHand : public HandWorld {
protected:
    PlayerSkin& skin() { return *world.skin; }
    // Throws when the id is unknown, since there is no list to return a reference to; gtest
    // reports the exception as a failure of the running test.
    const std::vector<engine::MaterialRef>& skinOf(std::int32_t id) {
        for (const SkinModel& model : skin().SkinModels) {
            if (model.SkinID == id) {
                return model.SkinMaterial;
            }
        }
        throw std::runtime_error("no skin model");
    }
    // A group without parts counts as hidden. Only the first part is looked at and stands for its
    // whole group.
    bool shown(PlayerSkin::PartGroup group) {
        const auto& part = skin().bodyParts.at(group).part;
        return !part.empty() && part.front()->activeSelf();
    }
    // The table is keyed by a row id of its own, so the pair of rat and level has to be searched
    // for.
    const RatChildRecord& record(std::int32_t rat, std::int32_t level) {
        for (const auto& [id, r] : testing::ShippedTable<RatChildBlueprint>()) {
            if (r.RatId == rat && r.Level == level) {
                return r;
            }
        }
        throw std::runtime_error("no rat-child row");
    }
    // A member of the fixture, so it is already there during SetUp and can catch events sent while
    // the world is being entered.
    testing::AnalyticsRecorder analytics;
};

TEST_F(SkinHand, AGrownRatChildsSkinIsWornThroughTheScannerAndResetSavesNoSkin) {
    tutorialData->TutorialFeed = true;
    // The saved level and the level reported by the stand-alone child below are both 15, so the
    // scanner and the skin code see the same grown child.
    localData->GetRatDataById(2)->Level = 15;
    engine::GameObject& child = engine.createObject("RatChild");
    child.setLayer(engine::requireLayer("Item"));
    child.transform().setPosition(ratPosition() + engine::Vector3{0, 0.15f, 0.6f});
    child.addComponent<engine::SphereCollider>().setRadius(0.15f);
    child.addComponent<UnitMarker>().unitType = UnitType::RatChild;
    // The child is put together by hand: the marker says what kind of unit it is, and this
    // component answers for its id and level without the full rat-child control.
    struct Grown : engine::Component, IRatChildTarget {
        std::int32_t RatId() const override { return 2; }
        std::int32_t CurrentLevel() const override { return 15; }
    };
    child.addComponent<Grown>();
    engine.runFrames(5);
    ASSERT_TRUE(hand().IsOffered(ButtonType::ChangeSkin));

    tap(ContextActionType::ChangeSkin);
    EXPECT_EQ(localData->CurrentSkinID(), 2);
    const RatChildRecord& grown = record(2, 15);
    // The expected look comes from the table row for this rat and level: a part is worn exactly
    // when its scale there is above zero.
    EXPECT_EQ(shown(PlayerSkin::Horn), grown.HornScale > 0);
    EXPECT_EQ(shown(PlayerSkin::Wing), grown.WingScale > 0);
    EXPECT_EQ(skin().skinnedMeshRenderer->materials(), skinOf(2));
    ASSERT_EQ(analytics.named("rat_skin_usage").size(), 1u);
    EXPECT_EQ(analytics.named("rat_skin_usage")[0].parameters.at(0).name, "rat_skin_usage_skin_id");
    // std::get throws if the value was stored as another type, so this checks the type along with
    // the number.
    EXPECT_EQ(std::get<std::int64_t>(analytics.named("rat_skin_usage")[0].parameters.at(0).value), 2);
    engine.runFrames(2);
    EXPECT_TRUE(hand().IsOffered(ButtonType::ResetSkin)) << "the rat wears this child's skin now";

    tap(ContextActionType::ResetSkin);
    EXPECT_EQ(localData->CurrentSkinID(), 0);
    for (std::size_t g = 0; g < PlayerSkin::GroupCount; ++g) {
        EXPECT_FALSE(shown(static_cast<PlayerSkin::PartGroup>(g))) << g;
    }
    EXPECT_EQ(skin().skinnedMeshRenderer->materials(), skin().defaultMaterial);
    EXPECT_EQ(analytics.named("rat_skin_usage").size(), 1u) << "a reset sends nothing";
}

TEST_F(SkinHand, AYoungRatChildsSkinShowsOnlyThePartsItsLevelHas) {
    localData->GetRatDataById(1)->Level = 2;
    skin().OnChangeSkin(1);
    const RatChildRecord& young = record(1, 2);
    // Indexed with the group number below, so the order has to match the PartGroup enum.
    const float scales[] = {young.HornScale, young.ScaleScale, young.FurBackScale, young.FurTailScale,
                            young.WingScale};
    for (std::size_t g = 0; g < PlayerSkin::GroupCount; ++g) {
        EXPECT_EQ(shown(static_cast<PlayerSkin::PartGroup>(g)), scales[g] > 0) << g;
        if (scales[g] > 0) {
            // The scale is more than an on-off switch: it also becomes the size of the part that
            // is shown.
            EXPECT_FLOAT_EQ(skin().bodyParts[g].part.front()->transform().localScale().x, scales[g]);
        }
    }
    skin().OnChangeSkin(9); // no such child: nothing changes
    EXPECT_EQ(localData->CurrentSkinID(), 1);
}

class SkinSaved : public SkinHand {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which builds the world and puts on the saved skin;
        // set afterwards it would come too late.
        gameData->CurrentSkinID = 3;
        SkinHand::SetUp();
    }
};

TEST_F(SkinSaved, EnteringTheWorldWithASkinSavedWearsItAgain) {
    EXPECT_EQ(skin().skinnedMeshRenderer->materials(), skinOf(3));
    ASSERT_EQ(analytics.named("rat_skin_usage").size(), 1u);
    // Putting the saved skin back on counts as a use too, and is reported once.
    EXPECT_EQ(std::get<std::int64_t>(analytics.named("rat_skin_usage")[0].parameters.at(0).value), 3);
}

// ---- The danger warning

class Danger : public HandWorld {
protected:
    PlayerInDanger& danger() { return *world.rat->getComponent<PlayerInDanger>(); }
    BotBehaviourController& bot(const char* name) {
        return engine.createObject(name).addComponent<BotBehaviourController>();
    }
};

// Chases are counted, not just remembered per bot. The chef's two starts and one stop leave one
// chase and three notices; the second stop leaves none, shows no notice and sends the signal that
// the warning is over.
TEST_F(Danger, TheWarningStaysWhileAnyChaseLastsAndTheSafeZoneClearsIt) {
    Recorder<PlayerWarningSignal> warnings(*bus);
    BotBehaviourController& chef = bot("Chef");
    BotBehaviourController& customer = bot("Customer");
    bus->Fire(PlayerBeingChasedSignal{true, &chef});
    bus->Fire(PlayerBeingChasedSignal{true, &chef});
    EXPECT_TRUE(danger().IsWarning);
    bus->Fire(PlayerBeingChasedSignal{false, &chef});
    EXPECT_TRUE(danger().IsWarning) << "the chef chased twice and stopped once";
    EXPECT_EQ(notices->notices.size(), 3u) << "each chase signal with chasers left shows the warning";
    // No PlayerWarningSignal has gone out so far: while the chase lasts the player is told through
    // notices only.
    EXPECT_TRUE(warnings.seen.empty());
    bus->Fire(PlayerBeingChasedSignal{false, &chef});
    EXPECT_FALSE(danger().IsWarning);
    ASSERT_EQ(warnings.seen.size(), 1u);
    EXPECT_FALSE(warnings.seen[0].IsWarning);

    bus->Fire(PlayerBeingChasedSignal{true, &customer});
    EXPECT_TRUE(danger().IsWarning);
    bus->Fire(PlayerOnSafeZoneSignal{true});
    EXPECT_FALSE(danger().IsWarning);
    EXPECT_TRUE(danger().Bots.empty());
    // Entering the safe zone ends the warning in the same way as the last chaser giving up, with
    // one signal of its own.
    EXPECT_EQ(warnings.seen.size(), 2u);
    const std::size_t shown = notices->notices.size();
    bus->Fire(PlayerBeingChasedSignal{true, &customer});
    EXPECT_EQ(notices->notices.size(), shown) << "no warning inside the safe zone";
    bus->Fire(OnPlayerDie{});
    EXPECT_TRUE(danger().Bots.empty());
}

// ---- The gun follows the camera

class GunTurn : public HandWorld {
protected:
    void build(engine::Scene&) override {
        // The gun exists only as a template in this fixture's store; spawn finds it there by its
        // key.
        store.addTemplate("Gun_Test", [](engine::GameObject& root) {
            root.setLayer(engine::requireLayer("Item"));
            root.addComponent<engine::Rigidbody>();
            root.addComponent<engine::BoxCollider>().setSize(engine::Vector3{0.2f});
            auto& gun = root.addComponent<WeaponBase>();
            gun.RigType = RiggingType::Weapon;
            gun.NeedRotateFollow = true;
            auto data = std::make_shared<AnimationRiggingData>();
            data->RiggingType = RiggingType::Weapon; // a weapon takes its rigging type from its data
            gun.Data = data;
        });
    }
    // Holds the camera at the pitch for a while (the camera rig places it again each frame).
    float holderPitchAfter(float cameraPitch) {
        // Ninety frames are 1.5 seconds at sixty a second, time for the holder to catch up with
        // the camera. The fixed yaw of 30 is what the yaw check at the end of the test expects.
        for (int i = 0; i < 90; ++i) {
            control().MainCamera->transform().setRotation(
                engine::rotationFromEuler(engine::Vector3{cameraPitch, 30.0f, 0.0f}));
            engine.step();
        }
        // The pitch is signed, so looking up reads as -10 and not as 350.
        return RigMath::SignedPitchDegrees(control().ItemHandler->itemHolder->transform().rotation());
    }
};

TEST_F(GunTurn, AHeldGunPitchesWithTheCameraWithinItsLimitsAndTurnsToItsYaw) {
    GrabbableItem& gun = spawn("Gun_Test", ratPosition() + engine::Vector3{0, 0.1f, 0.6f});
    engine.runFrames(20);
    tap(ContextActionType::Grab);
    ASSERT_EQ(hand().WeaponItem.get(), &gun);
    // Within the limits the holder follows the camera exactly. Beyond them it stops, at 50 when
    // the camera looks down at 80 and at -10 when it looks up at -60.
    EXPECT_NEAR(holderPitchAfter(20.0f), 20.0f, 1.0f);
    EXPECT_NEAR(holderPitchAfter(80.0f), 50.0f, 1.0f) << "looking steeply down";
    EXPECT_NEAR(holderPitchAfter(-60.0f), -10.0f, 1.0f) << "looking steeply up";
    const float offset = control().PlayerControllerSo ? control().PlayerControllerSo->offsetCam : 0.0f;
    float yaw = MovementMath::YawDegrees(control().ItemHandler->itemHolder->transform().rotation());
    // Brings both angles into the range 0 to 360 before comparing: a yaw of -20 becomes 340.
    yaw = std::fmod(yaw + 360.0f, 360.0f);
    EXPECT_NEAR(yaw, std::fmod(30.0f + offset + 360.0f, 360.0f), 2.0f);
}

// ---- The rigging setup tool

class RiggingSetup : public HandWorld {};

// Follows the tool's working order: enable setup, collect the references from the held item,
// create the data, then save poses into it.
TEST_F(RiggingSetup, TheToolCapturesThePawsHintsAndHolderPosesOfTheHeldItem) {
    GrabbableItem& box = spawn("Item_Box", ratPosition() + engine::Vector3{0, 0.1f, 0.6f});
    // Set before the grab, since the saved data is expected to carry it at the end.
    box.HolderType = ItemHolderType::TwoHand;
    engine.runFrames(20);
    tap(ContextActionType::Grab);
    ASSERT_EQ(hand().grabbedItem.get(), &box);
    auto& rig = *world.rat->getComponentInChildren<PlayerAnimationRigging>(true);
    rig.EnableSetup();
    EXPECT_TRUE(rig.CanSetup);
    EXPECT_EQ(rig.IKLeftHandPos.get(), box.IKLeftHandPos.get());
    auto* tool = world.rat->getComponent<AnimationRiggingSetup>();
    ASSERT_NE(tool, nullptr);
    // A second call must reuse the tool already on the rat; the count below would show a
    // duplicate.
    rig.EnableSetup();
    EXPECT_EQ(world.rat->getComponents<AnimationRiggingSetup>().size(), 1u) << "one tool";

    tool->GetReference();
    ASSERT_EQ(tool->ItemHolder.get(), control().ItemHandler->itemHolder.get());
    EXPECT_EQ(tool->Item.get(), &box);
    EXPECT_EQ(tool->LeftHand.get(), box.IKLeftHandPos.get());
    ASSERT_TRUE(tool->LeftHint);
    ASSERT_TRUE(tool->RightHint);
    EXPECT_EQ(tool->Player.get(), &control());
    EXPECT_FALSE(tool->DataFileName().empty());
    EXPECT_TRUE(tool->DataFileName().ends_with("_RiggingData"));

    // Comes before both saves, because they write into the data object made here.
    tool->CreateDataFile();
    const engine::Vector3 paw{0.03f, 0.01f, -0.02f};
    // The poses are changed after the data was created and no frame runs before saving, so what is
    // saved has to be read from the transforms at that moment, before the rig can move them.
    box.IKLeftHandPos->transform().setLocalPosition(paw);
    const engine::Vector3 rest{0.0f, 0.12f, 0.2f};
    tool->ItemHolder->transform().setLocalPosition(rest);
    tool->SaveRiggingSetup();
    EXPECT_EQ(tool->Data->IKLeftHandPos, paw);
    EXPECT_EQ(tool->Data->IKItemHolderPos, rest);
    EXPECT_EQ(tool->Data->IKLeftHintPos, tool->LeftHint->transform().localPosition());
    EXPECT_EQ(tool->Data->HolderType, ItemHolderType::TwoHand);
    const engine::Vector3 pulledBack{0.0f, 0.12f, 0.05f};
    tool->ItemHolder->transform().setLocalPosition(pulledBack);
    // Writes only the clipping position. The holder now stands at z = 0.05, yet the saved rest
    // pose keeps its 0.2, so the two poses can be captured one after the other.
    tool->SaveRiggingClipping();
    EXPECT_EQ(tool->Data->ClippingPos, pulledBack);
    EXPECT_EQ(tool->Data->IKItemHolderPos, rest) << "the rest pose is kept";
}

} // namespace
} // namespace game
