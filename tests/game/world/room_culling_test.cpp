/*
 * Checks two parts of the world against a small scene parsed from JSON: the volumes that hide a
 * room's renderers, and the overlay that covers the screen around a death or a mini-game. The
 * fixture builds the scene, injects its components and runs a few frames before a test begins. The
 * tests then steer everything through the signal bus, let engine time pass and read the
 * components' public state. Delays are pinned by a check shortly before the moment and another
 * shortly after it.
 */
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/screen_transition_cover.h"
#include "framework/di/injectable_component.h"
#include "framework/scope_helpers.h"
#include "game/progress/progress_fixture.h"
#include "game/world/demo_start_transition.h"
#include "game/world/room_culling.h"
#include "game/world/world_layout.h"

#include <gtest/gtest.h>
#include <memory>

namespace game {
namespace {

using testing::Heard;

// Three rooms side by side, a crate the rat can carry, a moving platform and a bed; a volume for the storage room alone and one shared by the storage
// and the dining room; and the transition overlay.
class RoomsAndOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        scope = framework::di::Scope::CreateRoot([](framework::di::ContainerBuilder& b) {
            framework::testing::registerKernel(b);
        });
        bus = scope->Resolve<framework::SignalBus>();
        WorldLayout::Parse(R"({"objects": [
          {"name": "StorageVolume", "collider": {"type": "box", "size": [4, 4, 4], "trigger": true}, "position": [0, 2, 0],
           "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "MeshCollector", "defaultPosition": ["Storage"]}]},
          {"name": "SharedVolume", "collider": {"type": "box", "size": [4, 4, 4], "trigger": true}, "position": [10, 2, 0],
           "components": [{"type": "Rigidbody", "isKinematic": true},
                          {"type": "MeshCollector", "defaultPosition": ["Storage", "DiningRoom"]}]},
          {"name": "RatHouseVolume", "collider": {"type": "box", "size": [4, 4, 4], "trigger": true}, "position": [20, 2, 0],
           "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "MeshCollector", "defaultPosition": ["RatHouse"]}]},
          {"name": "Ground", "position": [0, -0.5, 0], "scale": [40, 1, 40], "collider": "box"},
          {"name": "Crate", "position": [0, 0.5, 0], "shape": "Cube", "collider": "box",
           "components": [{"type": "Rigidbody", "mass": 1}]},
          {"name": "Platform", "tag": "MovingPlatform", "position": [1, 0.5, 0], "shape": "Cube", "collider": "box"},
          {"name": "Bed", "position": [20, 0.5, 0], "shape": "Cube", "collider": "box"},
          {"name": "Overlay", "components": [{"type": "DemoStartTransition"}]}]})",
                           "test world")
            .Build(engine.scenes().activeScene());
        // The objects come from the layout and not from the scope, so those whose components work
        // with signals are injected by hand. This has to happen before the frames below run and
        // before a test fires a signal.
        framework::di::InjectSceneObject(*scope, *find("StorageVolume"));
        framework::di::InjectSceneObject(*scope, *find("SharedVolume"));
        framework::di::InjectSceneObject(*scope, *find("RatHouseVolume"));
        framework::di::InjectSceneObject(*scope, *find("Overlay"));
        // Gives the physics time to report what stands inside each volume. Crate at x = 0 lies
        // within the storage volume's -2 to 2, and Bed at x = 20 within the rat house's 18 to 22;
        // the tests expect both to be held from the start.
        engine.runFrames(3);
    }

    engine::GameObject* find(const char* name) { return engine.scenes().activeScene().find(name); }
    MeshCollector& room(const char* name) { return *find(name)->getComponent<MeshCollector>(); }
    bool shown(const char* name) { return find(name)->getComponent<engine::MeshRenderer>()->enabled(); }
    engine::ScreenTransitionCover& cover() { return *find("Overlay")->getComponent<DemoStartTransition>()->animator; }

    // Members are destroyed in reverse order, so the engine and its injected components go while
    // this pointer still keeps the scope alive.
    std::shared_ptr<framework::di::Scope> scope;
    engine::Engine engine;
    std::shared_ptr<framework::SignalBus> bus;
};

TEST_F(RoomsAndOverlay, AVolumeStaysOnlyWhenEverySignalledRoomIsItsOwn) {
    bus->Fire(OnEnableCulling{CullingPosition::Storage});
    EXPECT_FALSE(room("StorageVolume").isBeingCull);
    EXPECT_FALSE(room("SharedVolume").isBeingCull);
    EXPECT_TRUE(room("RatHouseVolume").isBeingCull);
    EXPECT_FALSE(shown("Bed"));
    EXPECT_TRUE(shown("Crate"));
    bus->Fire(OnEnableCulling{CullingPosition::DiningRoom});
    EXPECT_FALSE(shown("Crate"));
    // A moving platform is never held by a room.
    EXPECT_TRUE(shown("Platform"));
    EXPECT_FALSE(room("StorageVolume").Holds(*find("Platform")->getComponent<engine::Collider>()));
}

TEST_F(RoomsAndOverlay, APickedUpItemLeavesEveryRoomAndIsHiddenAgainWhenItEntersAHiddenOne) {
    bus->Fire(OnEnableCulling{CullingPosition::DiningRoom});
    engine::Collider* crate = find("Crate")->getComponent<engine::Collider>();
    ASSERT_TRUE(room("StorageVolume").Holds(*crate));
    // The room is hidden at this point, so letting go of the crate must also turn its renderer
    // back on; otherwise a carried item would stay invisible.
    bus->Fire(RemoveCachedMesh{{crate}});
    EXPECT_TRUE(shown("Crate"));
    EXPECT_FALSE(room("StorageVolume").Holds(*crate));
    // Carried in the rat's hand its collider is out of the world; dropped, it falls back into the hidden room and
    // is hidden again as it enters.
    crate->setEnabled(false);
    engine.runFrames(2);
    // A height of 2 is the middle of the volume, which reaches from 0 to 4, so the crate overlaps
    // it as soon as its collider returns.
    find("Crate")->transform().setPosition({0, 2.0f, 0});
    crate->setEnabled(true);
    engine.runFrames(3);
    EXPECT_TRUE(room("StorageVolume").Holds(*crate));
    EXPECT_FALSE(shown("Crate"));
    // A renderer destroyed while held is skipped.
    engine.destroyImmediate(*find("Crate"));
    bus->Fire(OnEnableCulling{CullingPosition::None});
    EXPECT_EQ(room("StorageVolume").CachedCount(), 0u);
}

TEST_F(RoomsAndOverlay, TheOverlayCoversAfterADeathAndUncoversOnTheRatHouseAfterTheRevive) {
    Heard<OnEnableCulling> culling{bus};
    bus->Fire<OnPlayerDie>();
    // The checks at 0.9 s and 1.1 s after the death bracket a delay of about one second before the
    // cover starts.
    engine.runSeconds(0.9);
    EXPECT_FALSE(cover().isPlaying());
    engine.runSeconds(0.2);
    EXPECT_TRUE(cover().isPlaying());
    EXPECT_FALSE(cover().invert);
    EXPECT_FLOAT_EQ(cover().duration, 2.0f);
    // By now 4.1 s have passed since the death, enough for the delay and the two-second cover to
    // finish before the revive.
    engine.runSeconds(3.0);
    bus->Fire<OnPlayerRevive>();
    // The rat house is signalled within the Fire call itself, while invert is still false; the
    // uncovering follows within the next 0.25 s, so the rooms change behind the cover.
    ASSERT_EQ(culling.count(), 1u);
    EXPECT_EQ(culling.seen[0].Position, CullingPosition::RatHouse);
    EXPECT_FALSE(cover().invert);
    engine.runSeconds(0.25);
    EXPECT_TRUE(cover().invert);
    engine.runSeconds(2.5);
    EXPECT_FLOAT_EQ(cover().coverAmount(), 0.0f);
}

TEST_F(RoomsAndOverlay, AMiniGameCoversForASecondAndAgainAroundItsResult) {
    bus->Fire(StartTransitionMiniGame{});
    engine.runFrames(2);
    EXPECT_TRUE(cover().isPlaying());
    EXPECT_FLOAT_EQ(cover().duration, 1.0f);
    engine.runSeconds(1.5);
    bus->Fire<EndTransitionMiniGame>();
    engine.runSeconds(0.1);
    EXPECT_FALSE(cover().invert);
    engine.runSeconds(0.2);
    EXPECT_TRUE(cover().invert);
    engine.runSeconds(1.5);
    bus->Fire<CompleteMiniGame>();
    // The last uncovering left invert true, so false straight after the signal shows that the
    // handler itself starts a new cover. It turns round between 1.9 and 2.1 s later.
    EXPECT_FALSE(cover().invert);
    engine.runSeconds(1.9);
    EXPECT_FALSE(cover().invert);
    engine.runSeconds(0.2);
    EXPECT_TRUE(cover().invert);
}

} // namespace
} // namespace game
