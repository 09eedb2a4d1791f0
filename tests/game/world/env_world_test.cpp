/*
 * Checks the shipped world against what the game expects of it: objects found by path, components
 * wired to each other, shelf heights, a navigation mesh that joins the rooms, and rooms that hide
 * and show. Each test gets a freshly built and injected world from EnvWorld. One table of room
 * names and flags drives most loops, and object paths are put together from those names. The
 * culling tests fire a signal or move a probe through a doorway, then compare the list of shown
 * rooms.
 */
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/items/unit_base.h"
#include "game/progress/quest_service.h"
#include "game/ratchild/rat_child_control.h"
#include "game/ratchild/rat_child_manager.h"
#include "game/rathouse/rat_house.h"
#include "game/world/demo_start_transition.h"
#include "game/world/env_fixture.h"
#include "game/world/room_culling.h"

#include <boost/describe/enum_to_string.hpp>
#include <map>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::EnvWorld;
using testing::Shipped;

// The keys are also pieces of object paths, as in Rooms/KitchenVolume, Structure/KitchenFloor and
// Teleports/TeleportKitchen, so a room added here needs all of those objects. The map iterates in
// alphabetical order, which the expected room lists below rely on.
const std::map<std::string, CullingPosition> kRooms{
    {"RatHouse", CullingPosition::RatHouse}, {"Storage", CullingPosition::Storage},
    {"DiningRoom", CullingPosition::DiningRoom}, {"Kitchen", CullingPosition::Kitchen},
    {"Toilet", CullingPosition::Toilet}, {"Entrance", CullingPosition::Entrance}};

// Everything the game's parts find in the world by name.
const std::vector<std::string> kLookups = [] {
    // The fixed paths come first and the numbered or per-room ones are added below. This list is
    // built during static initialisation and reads kRooms, so it has to stay below that map in the
    // file.
    std::vector<std::string> paths{"RatSpawnPoint", "ScreenTransition", "RatChildren", "RatHouse/Decor",
                                   "RatHouse/RatDoor", "RatHouse/WallParent", "RatHouse/DecorShopPoint",
                                   "Kitchen/ChefSpawnPoint", "Entrance/DogHouse/DogHousePoint",
                                   "Entrance/CustomerExitPoint", "Storage/MiniGame/MiniGameEntrance",
                                   "Storage/MiniGame/StageSpawnPoint", "Storage/MiniGame/ReturnPoint",
                                   "Vehicles/CarZone/CarSpawnPoint", "Vehicles/GliderZone/GliderSpawnPoint",
                                   "Kitchen/WallShelf15", "Kitchen/WallShelf35", "DiningRoom/RobotVacuum",
                                   "Entrance/FishPool/Water"};
    for (const auto& [room, flag] : kRooms) {
        paths.push_back("Rooms/" + room + "Volume");
        paths.push_back("Structure/" + room + "Floor");
        paths.push_back("Teleports/Teleport" + room + "/ArrivePoint");
    }
    for (int i = 1; i <= 3; ++i) {
        paths.push_back("RatChildren/RatChild" + std::to_string(i));
        paths.push_back("Entrance/CustomerSpawnPoints/Spawn" + std::to_string(i));
    }
    // Eight seats with three points each give 24 paths, from Seat1/SitPoint to Seat8/ServePoint.
    for (int i = 1; i <= 8; ++i) {
        for (const char* p : {"SitPoint", "FoodPoint", "ServePoint"}) {
            paths.push_back("DiningRoom/Seats/Seat" + std::to_string(i) + "/" + p);
        }
    }
    for (const char* p : {"Stove", "PrepCounter", "Fridge", "Sink", "Island", "Pass"}) {
        paths.push_back(std::string("Kitchen/ChefWorkPoints/") + p);
    }
    for (int i = 1; i <= 14; ++i) {
        // Step numbers are padded to two digits: 9 gives Step09 and 10 gives Step10. The other
        // numbered paths have no padding.
        paths.push_back((i < 10 ? "Tutorial/Step0" : "Tutorial/Step") + std::to_string(i));
    }
    for (int i = 1; i <= 6; ++i) {
        paths.push_back("Spawners/ItemSpots/Spot" + std::to_string(i));
    }
    for (int i = 1; i <= 7; ++i) {
        paths.push_back("Spawners/FoodSpots/Spot" + std::to_string(i));
    }
    for (int i = 1; i <= 5; ++i) {
        paths.push_back("RewardSpots/Spot" + std::to_string(i));
    }
    return paths;
}();

TEST_F(EnvWorld, BuildsEveryObjectThePartsLookUp) {
    // Gathered first and reported together, so one run names every absent path instead of stopping
    // at the first.
    std::vector<std::string> missing;
    for (const std::string& path : kLookups) {
        if (!env->find(path)) {
            missing.push_back(path);
        }
    }
    EXPECT_TRUE(missing.empty()) << "missing: " << ::testing::PrintToString(missing);

    for (const auto& [room, flag] : kRooms) {
        // Two volumes with swapped flags would pass the path check above, but not this one.
        EXPECT_EQ(component<MeshCollector>("Rooms/" + room + "Volume").defaultPosition, flag) << room;
    }
    EXPECT_NE(object("Rooms/RatHouseVolume").getComponent<DecorAvailableRange>(), nullptr);
    std::vector<int> ids;
    for (auto* child : engine.scenes().findObjectsOfType<RatChildControl>()) {
        ids.push_back(child->RatID());
        EXPECT_TRUE(child->status && child->body && child->raycastCollider && child->physicsCollider) << child->RatID();
        // The scanner's way in: the child itself, a rat-child unit, above the collider it meets.
        EXPECT_EQ(child->raycastCollider->gameObject().getComponentInParent<UnitBase>(), child);
        EXPECT_EQ(child->UnitType(), UnitType::RatChild);
    }
    // Compares order as well as content, so the children have to be found as 1, 2, 3, with no id
    // missing or used twice.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(component<RatChildManager>("RatChildren").ratChilds.size(), 3u);
    EXPECT_NE(engine.scenes().findObjectOfType<DemoStartTransition>(), nullptr);

    // One decoration per row of the decoration table, and a template for every door and wall covering.
    auto& decor = component<RatHouseDecor>("RatHouse/Decor");
    ASSERT_EQ(decor.items.size(), testing::ShippedTable<DecorBlueprint>().Count());
    for (const auto& [id, row] : testing::ShippedTable<DecorBlueprint>()) {
        // The list is indexed by id minus one, so the row with id 3 is expected at index 2. The
        // table's ids therefore have to run from 1 to its count without gaps.
        EXPECT_EQ(decor.items[static_cast<std::size_t>(row.Id - 1)].id, row.Id);
        EXPECT_TRUE(decor.items[static_cast<std::size_t>(row.Id - 1)].item) << row.Name;
    }
    for (const auto& [id, row] : testing::ShippedTable<DoorBlueprint>()) {
        // Doors and wall coverings are looked up in the store by this column, so changing a key in
        // the table without renaming its template fails here.
        EXPECT_TRUE(store->contains(row.LocalizeIconKey)) << row.LocalizeIconKey;
    }
    for (const auto& [id, row] : testing::ShippedTable<WallBlueprint>()) {
        EXPECT_TRUE(store->contains(row.LocalizeIconKey)) << row.LocalizeIconKey;
    }
    EXPECT_TRUE(store->contains("Outline Fill"));
    EXPECT_TRUE(store->contains("Outline Mask"));
}

// The world holds the one component that starts the quest chain: without it no quest is ever announced.
TEST_F(EnvWorld, TheEndOfTheTutorialStartsTheFirstQuest) {
    scope->Resolve<QuestService>()->Initialize(); // the test scope builds it without starting it
    // Listening starts before the tutorial ends, because the quest is announced while that signal
    // is being fired: no frame runs between firing it and the checks.
    testing::Heard<StartQuestSignal> started(bus);
    bus->Fire<OnTutorialCompleteAll>();
    EXPECT_TRUE(user->IsEnableQuest);
    ASSERT_EQ(started.count(), 1u);
    EXPECT_EQ(started.seen[0].QuestID, 1);
    ASSERT_FALSE(popups->notices.empty());
    EXPECT_EQ(popups->notices.back().Type, NoticeType::Quest);
    EXPECT_EQ(popups->notices.back().QuestID, 1);
}

TEST_F(EnvWorld, ShelvesStandAtTheHeightsTheRatClimbsTo) {
    for (const auto& [shelf, height] : std::vector<std::pair<std::string, float>>{
             {"Kitchen/WallShelf15", 1.5f}, {"Kitchen/WallShelf35", 3.5f}, {"DiningRoom/BarShelf15", 1.5f},
             {"DiningRoom/BarShelf35", 3.5f}}) {
        const auto& t = object(shelf).transform();
        // The position is the shelf's centre, so half its height is added to get the top. A board
        // 0.1 m thick centred at 1.45 m gives 1.45 + 0.05 = 1.5 m.
        EXPECT_NEAR(t.position().y + t.lossyScale().y * 0.5f, height, 0.01f) << shelf;
    }
}

TEST_F(EnvWorld, NavigationMeshCoversEveryRoomAndTheKitchenArea) {
    engine::NavMesh& nav = engine::NavMeshSystem::of(engine).navMesh();
    ASSERT_TRUE(nav.isBuilt());
    // A mask of zero selects no area, and the dining room check at the end would then pass without
    // proving anything.
    const int kitchen = nav.areaMask("Kitchen");
    ASSERT_NE(kitchen, 0);
    const engine::Vector3 spawn = object("RatSpawnPoint").transform().position();
    for (const auto& [room, flag] : kRooms) {
        const engine::Vector3 centre = object("Rooms/" + room + "Volume").transform().position();
        // Room centres may hold furniture: a free floor point within a metre and a half counts.
        const auto hit = nav.samplePosition({centre.x, 0.0f, centre.z}, 1.5f);
        // Asserted because the lines below read the hit, which is empty when no floor was found.
        ASSERT_TRUE(hit) << room;
        EXPECT_NEAR(hit->position.y, 0.0f, 0.1f) << room;
        // Compares two yes-or-no answers, so it fails both when the kitchen's floor has another
        // area and when the kitchen area spills into another room.
        EXPECT_EQ(hit->area == nav.areaFromName("Kitchen"), room == "Kitchen") << room;
        const auto path = nav.calculatePath(spawn, hit->position);
        // A partial path ends short of its goal, so only a complete one proves that the rooms are
        // joined.
        EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << "no way from the rat house to " << room;
    }
    // The chef's points are on the kitchen's area; a kitchen-only agent finds no floor in the dining room.
    for (const char* p : {"Stove", "PrepCounter", "Fridge", "Sink", "Island"}) {
        const engine::Vector3 at = object(std::string("Kitchen/ChefWorkPoints/") + p).transform().position();
        EXPECT_TRUE(nav.samplePosition(at, 0.5f, kitchen)) << p;
    }
    const engine::Vector3 dining = object("Rooms/DiningRoomVolume").transform().position();
    // The same kind of search without the mask finds floor near this centre in the loop above, so
    // the mask is what makes this one come back empty.
    EXPECT_FALSE(nav.samplePosition({dining.x, 0.0f, dining.z}, 1.0f, kitchen));
}

// Adds the question of which rooms are shown at the moment, asked of the live components on each
// call so that it can be repeated after every signal or move.
class EnvCulling : public EnvWorld {
protected:
    // Every renderer a room's volume holds is shown.
    bool roomShown(const std::string& room) {
        const auto& collector = component<MeshCollector>("Rooms/" + room + "Volume");
        // The floor's renderer stands for the whole room, and the collector's own flag has to
        // agree with it. This works because the floor is among the things the volume holds, which
        // the next test checks.
        return !collector.isBeingCull && object(floorOf(room)).getComponent<engine::MeshRenderer>()->enabled();
    }
    static std::string floorOf(const std::string& room) { return "Structure/" + room + "Floor"; }

    // Names come out in the map's alphabetical order, so expected lists have to be written that
    // way to compare equal.
    std::vector<std::string> shownRooms() {
        std::vector<std::string> shown;
        for (const auto& [room, flag] : kRooms) {
            if (roomShown(room)) {
                shown.push_back(room);
            }
        }
        return shown;
    }
};

TEST_F(EnvCulling, EachRoomHoldsTheRenderersStandingInIt) {
    for (const auto& [room, flag] : kRooms) {
        const auto& collector = component<MeshCollector>("Rooms/" + room + "Volume");
        EXPECT_GT(collector.CachedCount(), 0u) << room;
        EXPECT_TRUE(collector.Holds(*object(floorOf(room)).getComponent<engine::Collider>())) << room;
    }
    // The stove is tried against two volumes, so a volume that took in everything around it would
    // fail.
    EXPECT_TRUE(component<MeshCollector>("Rooms/KitchenVolume")
                    .Holds(*object("Kitchen/Stove").getComponent<engine::Collider>()));
    EXPECT_FALSE(component<MeshCollector>("Rooms/DiningRoomVolume")
                     .Holds(*object("Kitchen/Stove").getComponent<engine::Collider>()));
}

TEST_F(EnvCulling, TheSignalledRoomsStayAndTheOthersHide) {
    using P = CullingPosition;
    // The cases run in this order on one world, each starting from what the last one left. Two
    // flags joined together show no room at all, not even the two named, and None then has to
    // bring all six back from hidden.
    const std::vector<std::pair<P, std::vector<std::string>>> cases{
        {P::RatHouse, {"RatHouse"}},
        {P::Storage, {"Storage"}},
        {P::Kitchen, {"Kitchen"}},
        {static_cast<P>(static_cast<int>(P::RatHouse) | static_cast<int>(P::Kitchen)), {}},
        {P::None, {"DiningRoom", "Entrance", "Kitchen", "RatHouse", "Storage", "Toilet"}},
    };
    for (const auto& [position, expected] : cases) {
        bus->Fire(OnEnableCulling{position});
        EXPECT_EQ(shownRooms(), expected) << static_cast<int>(position);
    }
    // Hidden rooms hide their furniture too, and the walls between rooms stay.
    bus->Fire(OnEnableCulling{P::RatHouse});
    // Every room was shown by the last case, so the stove can only have been hidden by the signal
    // just fired.
    EXPECT_FALSE(object("Kitchen/Stove").getComponent<engine::MeshRenderer>()->enabled());
    // The fur belongs to a rat child rather than to the building, and has to stay visible while
    // the rat house is the room shown.
    EXPECT_TRUE(object("RatChildren/RatChild1/Body/Fur").getComponent<engine::MeshRenderer>()->isVisible());
    EXPECT_TRUE(object("Structure/NorthRowWall1").getComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(EnvCulling, WalkingThroughADoorwayShowsTheRoomAheadAndItsNeighbours) {
    // Starts with one room shown, so the rooms expected below can only have been brought back by
    // the doorways.
    bus->Fire(OnEnableCulling{CullingPosition::RatHouse});
    // A stand-in for the rat: the doorway triggers answer the "Player" tag.
    engine::GameObject& probe = engine.createObject("Probe");
    probe.setTag("Player");
    probe.setLayer(engine::requireLayer("Player"));
    // Kinematic, so gravity does not pull the probe away from the spot it is put on.
    probe.addComponent<engine::Rigidbody>().setIsKinematic(true);
    probe.addComponent<engine::SphereCollider>().setRadius(0.2f);
    auto walkTo = [&](const std::string& path) {
        probe.transform().setPosition(object(path).transform().position());
        // Moving the transform alone triggers nothing; the physics has to step before a doorway
        // can notice the probe.
        engine.runFrames(4);
    };
    walkTo("Doorways/KitchenDiningB"); // the dining-room side of the kitchen's doorway
    // The rat house is gone from the list, so the doorway hides rooms as well as showing them.
    EXPECT_EQ(shownRooms(), (std::vector<std::string>{"DiningRoom", "Entrance", "Kitchen", "Toilet"}));
    walkTo("Doorways/KitchenDiningA"); // on into the kitchen
    // Storage comes in while Entrance and Toilet drop out, so the two sides of one doorway give
    // different sets and the last side touched decides.
    EXPECT_EQ(shownRooms(), (std::vector<std::string>{"DiningRoom", "Kitchen", "Storage"}));
}

} // namespace
} // namespace game
