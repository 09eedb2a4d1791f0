#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/rathouse/rat_house.h"
#include "game/world/env_fixture.h"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::Heard;

// The rat house of the shipped world, with the rug unlocked and the wooden door and plain wall in place.
class RatHouse : public testing::EnvWorld {
protected:
    // Id 2 is the cosy rug. It is entered before the world loads, so the first test can expect the
    // rug in place without firing an unlock.
    void BeforeLoad() override {
        auto rug = std::make_shared<DecorData>();
        rug->Id = 2;
        rug->Unlocked = true;
        gameData->LocalDecorData.push_back(rug);
    }

    RatHouseDecor& decor() { return component<RatHouseDecor>("RatHouse/Decor"); }
    RatDoor& door() { return component<RatDoor>("RatHouse/RatDoor"); }
    bool active(const std::string& path) { return object(path).activeSelf(); }
    // The material of the door leaf's panel now in place.
    std::string doorLook() {
        // A missing door or panel gives an empty name instead of a crash, and the comparison with
        // the expected material then fails.
        auto* d = door().door.get();
        auto* panel = d ? d->findChild("Hinge/Leaf/Panel") : nullptr;
        return panel ? panel->getComponent<engine::MeshRenderer>()->material()->name() : "";
    }
    // A replaced door can still hang under the parent until its destruction is carried out, so
    // children already marked for destruction are left out, as are inactive ones.
    int doorsInPlace() {
        int n = 0;
        auto& o = door().gameObject();
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            n += o.child(i).activeSelf() && !o.child(i).destroyRequested() ? 1 : 0;
        }
        return n;
    }
    bool roomShown(const std::string& room) { return !component<MeshCollector>("Rooms/" + room + "Volume").isBeingCull; }

    // A minimal player: tag and layer are set to Player, and the kinematic body lets the tests
    // place it by its transform without gravity pulling it away. The radius of 0.2 gives the
    // triggers something to overlap.
    engine::GameObject& probe() {
        engine::GameObject& p = engine.createObject("Probe");
        p.setTag("Player");
        p.setLayer(engine::requireLayer("Player"));
        p.addComponent<engine::Rigidbody>().setIsKinematic(true);
        p.addComponent<engine::SphereCollider>().setRadius(0.2f);
        return p;
    }
    // A missing leaf reads as 999, which fails the checks against both 0 and 90 degrees. The yaw
    // from glm comes from an arcsine and stays between -90 and 90, so a full swing sits right at
    // the end of that range.
    float leafYaw() {
        auto* leaf = door().Leaf();
        return leaf ? glm::degrees(glm::eulerAngles(leaf->transform().localRotation()).y) : 999.0f;
    }
};

TEST_F(RatHouse, ShowsTheUnlockedDecorationsAndPreviewsOfTheLockedOnes) {
    EXPECT_TRUE(active("RatHouse/Decor/Items/CosyRug"));
    EXPECT_FALSE(active("RatHouse/Decor/Reviews/CosyRugReview"));
    EXPECT_FALSE(active("RatHouse/Decor/Items/CheeseBed"));
    EXPECT_TRUE(active("RatHouse/Decor/Reviews/CheeseBedReview"));
    seconds(0.5);
    // The editor's placeholders gave way to the saved door and wall covering.
    EXPECT_EQ(env->find("RatHouse/RatDoor/EditorDoor"), nullptr);
    EXPECT_EQ(env->find("RatHouse/WallParent/EditorWall"), nullptr);
    EXPECT_EQ(doorLook(), "Door");
    ASSERT_TRUE(decor().currentWall);
    EXPECT_EQ(decor().currentWall->findChild("Covering")->getComponent<engine::MeshRenderer>()->material()->name(),
              "WallPlaster");
    EXPECT_EQ(doorsInPlace(), 1);
}

TEST_F(RatHouse, AnUnlockShowsTheItemAndPointsTheCameraAtIt) {
    Heard<ChooseDecorSignal> shots{bus};
    bus->Fire(UnlockDecorSignal{1, TabType::Decor});
    EXPECT_TRUE(active("RatHouse/Decor/Items/CheeseBed"));
    EXPECT_FALSE(active("RatHouse/Decor/Reviews/CheeseBedReview"));
    ASSERT_EQ(shots.count(), 1u);
    EXPECT_EQ(shots.seen[0].LookAtTransform.get(), &object("RatHouse/Decor/Items/CheeseBed").transform());
    EXPECT_EQ(shots.seen[0].Pos, object("RatHouse/CameraPoints/Middle").transform().position());
    // The pop-in has to finish first. The item's root ends at scale 1 while its model measures 1.4
    // in the world, so the animation must leave the model's own scale alone.
    seconds(0.6);
    EXPECT_NEAR(object("RatHouse/Decor/Items/CheeseBed").transform().localScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(object("RatHouse/Decor/Items/CheeseBed/Model").transform().lossyScale().x, 1.4f, 0.01f);

    // No decoration has id 99: the request is logged and the camera gets no second shot, so the
    // count stays at 1.
    bus->Fire(UnlockDecorSignal{99, TabType::Decor});
    EXPECT_EQ(shots.count(), 1u);
    EXPECT_TRUE(log.contains("No item with id 99"));
}

TEST_F(RatHouse, TwoQuickDoorChoicesLeaveOneDoorAndTheCurrentOneIsNotReplayed) {
    seconds(0.5);
    // Both choices arrive without a frame between them, so the second comes while the first is
    // still being handled. Only the later one, the garden door, may remain.
    bus->Fire(SelectDecorSignal{2, TabType::Door});
    bus->Fire(SelectDecorSignal{3, TabType::Door});
    seconds(1.0);
    EXPECT_EQ(doorsInPlace(), 1);
    EXPECT_EQ(doorLook(), "DoorGarden");
    // Choosing the door in place again changes nothing: no pop-in from scale 0.
    bus->Fire(SelectDecorSignal{3, TabType::Door});
    // A single frame is enough to catch a restarted pop-in, whereas a longer wait would let it
    // grow back to 1 unnoticed.
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(door().door->transform().localScale().x, 1.0f);
    bus->Fire(UnlockDecorSignal{4, TabType::Wall});
    seconds(0.5);
    EXPECT_EQ(decor().currentWall->findChild("Covering")->getComponent<engine::MeshRenderer>()->material()->name(),
              "WallBrick");
}

TEST_F(RatHouse, TheDoorSwingsAwayAndWakesTheRoomAheadThenHidesTheOneLeft) {
    // Culling starts from the rat house, so the dining room is known to be hidden before the door
    // is reached. Without that, finding it shown later would prove nothing.
    bus->Fire(OnEnableCulling{CullingPosition::RatHouse});
    seconds(0.5);
    ASSERT_FALSE(roomShown("DiningRoom"));
    engine::GameObject& rat = probe();
    rat.transform().setPosition({-7.5f, 0.3f, 2.0f}); // inside the house, in the door's volume
    seconds(0.5);
    EXPECT_TRUE(roomShown("DiningRoom"));
    EXPECT_TRUE(roomShown("Kitchen"));
    // The sign of the angle depends on the side the rat comes from, so only its size is compared.
    EXPECT_NEAR(std::abs(leafYaw()), 90.0f, 1.0f);
    rat.transform().setPosition({-3.0f, 0.3f, 2.0f}); // out into the dining room
    seconds(0.5);
    EXPECT_NEAR(leafYaw(), 0.0f, 1.0f);
    EXPECT_FALSE(roomShown("RatHouse"));
    EXPECT_TRUE(roomShown("DiningRoom"));

    // Locked, the door lets the rat by without a swing.
    bus->Fire(LockDoorSignal{true});
    // The rat is back between its two earlier positions. The leaf stays shut and the rat house
    // stays hidden, so the lock holds back the waking of the room as well as the swing.
    rat.transform().setPosition({-5.0f, 0.3f, 2.0f});
    seconds(0.5);
    EXPECT_NEAR(leafYaw(), 0.0f, 1.0f);
    EXPECT_FALSE(roomShown("RatHouse"));
}

TEST_F(RatHouse, TheShopsTabsPointTheCameraAtTheirPlace) {
    Heard<ChooseDecorSignal> shots{bus};
    bus->Fire(OnChangeDecorTabSignal{TabType::Wall});
    bus->Fire(OnChangeDecorTabSignal{TabType::Door});
    ASSERT_EQ(shots.count(), 2u);
    // Shots are heard in the order the tabs were fired, wall first. Each carries two different
    // places: the transform to look at and the position to look from.
    EXPECT_EQ(shots.seen[0].LookAtTransform.get(), &object("RatHouse/CameraPoints/WallPos").transform());
    EXPECT_EQ(shots.seen[0].Pos, object("RatHouse/CameraPoints/WallPoint").transform().position());
    EXPECT_EQ(shots.seen[1].LookAtTransform.get(), &object("RatHouse/CameraPoints/DoorPos").transform());
    EXPECT_EQ(shots.seen[1].TabType, TabType::Door);
}

} // namespace
} // namespace game
