/*
 * Runs the teleport pads in the full NPC world, from the button offered on a pad to the arrival in
 * another room. A test places the rat, lets a few frames report the contact and fires the start
 * signal that the button would cause. It then compares rat position, UI calls, culling signals and
 * quest notices before and after the two-second wait. The second test shows that the signal alone
 * is not enough: the rat must still be on a pad.
 */
#include "game/player/player_item_handler.h"
#include "game/progress/quest_service.h"
#include "game/shell/signals/context_signals.h"
#include "game/shell/signals/world_signals.h"
#include "game/world/npc_world.h"
#include "game/world/teleport.h"
#include "game/world/world_signals.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace game {
namespace {

using testing::Heard;
using testing::NpcWorld;

class Teleports : public NpcWorld {
protected:
    // The teleports stand hidden until the tutorial ends, as a returning player's tutorial chain announces.
    void SetUp() override {
        NpcWorld::SetUp();
        bus->Fire(OnTutorialCompleteAll{});
        engine.runFrames(1);
    }
    engine::Vector3 pad(const std::string& room) const {
        return object("Teleports/Teleport" + room).transform().position() + engine::Vector3{0.0f, 0.1f, 0.0f};
    }
    engine::Vector3 arrival(const std::string& room) const {
        return object("Teleports/Teleport" + room + "/ArrivePoint").transform().position();
    }
    float ratFrom(engine::Vector3 p) const { return glm::length(world.rat->transform().position() - p); }
};

TEST_F(Teleports, CarryTheRatWithItsFoodToTheOtherRoomAfterTwoSecondsAndShowThatRoom) {
    Heard<OnContextActiveButtonSignal> shown(bus);
    Heard<OnSetUpTeleport> named(bus);
    moveRat(pad("RatHouse"));
    engine.runFrames(5);
    ASSERT_FALSE(shown.seen.empty()) << "standing on the pad offers no teleport";
    EXPECT_EQ(shown.seen.back().type, ButtonType::Teleport);
    ASSERT_FALSE(named.seen.empty());
    EXPECT_EQ(named.seen.back().TeleportName, "Dining Room");

    // The rat holds a piece of food, and the teleport quest is the current one.
    user->IsEnableQuest = true;
    auto* scope = framework::DIExtensions::ScopeForSceneObject(engine, world.rat);
    scope->Container().Resolve<QuestService>()->Initialize(); // the test scope builds it without starting it
    bus->Fire(CheatQuestSignal{23});
    // The load is asynchronous; completing it on the next line is what makes result() usable for
    // the spawn.
    auto handle = store.loadAsset<engine::ObjectTemplate>("Food_PizzaSlice");
    store.completeNow(handle);
    engine::GameObject* food = pool.SpawnWithAutoInject(handle.result()->root(), nullptr, arrival("Kitchen"),
                                                        engine::identityRotation());
    world.control->itemHandler()->CurrentItem = food->getComponent<GrabbableItem>();

    Heard<RemoveNpcTarget> dropped(bus);
    Heard<OnEnableCulling> culling(bus);
    // Taken after the quest has been set up, so that notices raised by the setup do not count
    // towards the one expected on arrival.
    const auto noticesBefore = notices->notices.size();
    bus->Fire(OnStartTeleport{2.0f});
    EXPECT_EQ(dropped.count(), 1u);
    EXPECT_EQ(ui->hides, 1);
    // Stops 0.1 s short of the two seconds. The NPC target is dropped and the UI hidden at the
    // signal, but the rat, the rooms and the quest may change only on arrival.
    engine.runSeconds(1.9);
    EXPECT_GT(ratFrom(arrival("DiningRoom")), 3.0f);
    EXPECT_TRUE(culling.seen.empty());
    EXPECT_EQ(notices->notices.size(), noticesBefore) << "the quest counts before the rat arrives";
    engine.runSeconds(0.2);
    EXPECT_LT(ratFrom(arrival("DiningRoom")), 0.3f);
    EXPECT_EQ(ui->shows, 1);
    ASSERT_EQ(culling.count(), 2u) << "the overlay's reset, then the destination";
    EXPECT_EQ(culling.seen[0].Position, CullingPosition::RatHouse);
    EXPECT_EQ(culling.seen[1].Position, CullingPosition::DiningRoom);
    EXPECT_EQ(notices->notices.size(), noticesBefore + 1) << "the food brought through counts once";

    // Long enough for a repeated teleport to show up as a third culling signal.
    engine.runSeconds(3.0);
    EXPECT_EQ(culling.count(), 2u);
}

TEST_F(Teleports, ARatThatWalkedOffThePadIsNotTeleported) {
    Heard<OnContextDeactivateButtonSignal> hidden(bus);
    moveRat(pad("Storage"));
    engine.runFrames(5);
    // This spot, 1.5 along z from the arrival point, lies off the pad, so the button is withdrawn
    // and the later start signal must carry nobody.
    moveRat(arrival("Storage") + engine::Vector3{0.0f, 0.1f, 1.5f});
    engine.runFrames(5);
    EXPECT_TRUE(std::any_of(hidden.seen.begin(), hidden.seen.end(),
                            [](const auto& s) { return s.type == ButtonType::Teleport; }));
    const engine::Vector3 before = world.rat->transform().position();
    bus->Fire(OnStartTeleport{2.0f});
    engine.runSeconds(2.5);
    // A little drift is allowed, since 2.5 s of simulation run. No hide of the UI shows that the
    // request was refused at the signal and not dropped after the wait.
    EXPECT_LT(glm::length(world.rat->transform().position() - before), 0.5f);
    EXPECT_EQ(ui->hides, 0);
}

} // namespace
} // namespace game
