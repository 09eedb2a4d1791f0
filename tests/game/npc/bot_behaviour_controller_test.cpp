/*
 * Drives the behaviour switcher, the countdown, the animation state guard and the walking handler
 * of an NPC inside an engine that the tests step by hand. The switcher tests hang three numbered
 * behaviours under one character; these write into a shared journal, so the order of exits,
 * entries and steps can be compared as text. The walking tests load a small floor scene and look
 * at the character after some simulated seconds. Nothing moves until a test runs frames, so a
 * check placed right after a call sees just what that call did by itself.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "framework/scope_helpers.h"
#include "framework/signals/signal_bus.h"
#include "game/npc/anim_base.h"
#include "game/npc/bot_behaviour_controller.h"
#include "game/npc/bot_nav_mesh_handler.h"
#include "game/npc/counter_time.h"
#include "game/shell/signals/player_signals.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

using Journal = std::vector<std::string>;

// Adds nothing to the base class, so what the switcher tests observe is the base's own behaviour.
class TestController : public BotBehaviourController {};

// A behaviour that writes its entries, steps and exits into a shared journal.
template <int N>
class Behaviour : public engine::Component,
                  public IBotEnterBehaviour,
                  public IBotUpdateBehaviour,
                  public IBotExitBehaviour {
public:
    // N is part of the type as well as of the text: the switcher is asked for a behaviour by its
    // type, and the journal line then tells which one answered.
    void EnterBehaviour(BotBehaviourController&) override { journal->push_back("enter " + std::to_string(N)); }
    void UpdateBehaviour(BotBehaviourController&) override { journal->push_back("step " + std::to_string(N)); }
    void ExitBehaviour(BotBehaviourController&) override { journal->push_back("exit " + std::to_string(N)); }
    // Used without a null check, so it must be set before the character is activated; add() does
    // that.
    Journal* journal = nullptr;
};
using Patrol = Behaviour<1>;
using Chase = Behaviour<2>;
using Hit = Behaviour<3>;
// No object in these tests carries this type, so looking it up must fail.
class NotABehaviour : public engine::Component {};

// Each test starts with Patrol current and already entered, and with an empty journal.
class Switcher : public ::testing::Test {
protected:
    void SetUp() override {
        // Wired while inactive, as a character comes out of its template: the first behaviour is set before the
        // controller is first enabled.
        engine::GameObject& character = engine.createObject("Chef");
        character.setActive(false);
        patrol = &add<Patrol>(character, "Patrol");
        chase = &add<Chase>(character, "Chase");
        hit = &add<Hit>(character, "Hit");
        controller = &character.addComponent<TestController>();
        // The order of this list shows up in the error text that a test below compares: [Patrol,
        // Chase, Hit].
        for (engine::Component* b : std::initializer_list<engine::Component*>{patrol, chase, hit}) {
            controller->behaviours.emplace_back(&b->gameObject());
        }
        controller->currentBehaviour = &patrol->gameObject();
        character.setActive(true);
        // Three frames take the controller past its start and the delayed first entry. Clearing
        // afterwards drops "enter 1" and the early steps, which would otherwise stand in front of
        // what a test expects.
        engine.runFrames(3);
        journal.clear();
    }
    // Puts the behaviour on a child object of its own. The controller's list and its current
    // behaviour refer to such objects, not to the components on them.
    template <typename T>
    T& add(engine::GameObject& character, const char* name) {
        engine::GameObject& object = engine.createObject(name, &character);
        T& behaviour = object.addComponent<T>();
        behaviour.journal = &journal;
        return behaviour;
    }
    // What the journal got in the next `frames` frames, steps counted once per kind.
    Journal next(int frames) {
        // Lines written before this call are lost here, so what a switch writes at once has to be
        // read from the journal itself before next() is called.
        journal.clear();
        engine.runFrames(frames);
        Journal out;
        for (const auto& line : journal) {
            // Folds neighbouring repeats only: "step 1", "step 1" becomes one line, while "step
            // 1", "enter 2", "step 1" would stay three.
            if (out.empty() || out.back() != line) {
                out.push_back(line);
            }
        }
        return out;
    }

    // Declared before the engine, so it is constructed first and destroyed after it.
    engine::LogCapture log;
    engine::Engine engine;
    Journal journal;
    Patrol* patrol = nullptr;
    Chase* chase = nullptr;
    Hit* hit = nullptr;
    TestController* controller = nullptr;
};

TEST_F(Switcher, TheFirstBehaviourIsEnteredAFrameAfterTheStartAndThenStepsEachFrame) {
    // An "enter 1" in this result would mean that the entry came late or a second time.
    EXPECT_EQ(next(2), (Journal{"step 1"}));
    EXPECT_FALSE(controller->inTransition);
}

TEST_F(Switcher, ASwitchLeavesAtOnceAndEntersTheNewBehaviourAFrameLater) {
    controller->SwitchBehaviour<Chase>();
    // No frame has run since the switch, so the exit is written inside SwitchBehaviour, and the
    // current behaviour changes there too.
    EXPECT_EQ(journal, (Journal{"exit 1"}));
    EXPECT_TRUE(controller->inTransition);
    EXPECT_EQ(controller->CurrentBehaviour(), &chase->gameObject());
    EXPECT_EQ(next(3), (Journal{"enter 2", "step 2"}));
}

TEST_F(Switcher, TwoSwitchesBeforeTheEntryEnterOnlyTheSecondOnce) {
    controller->SwitchBehaviour<Chase>();
    controller->SwitchBehaviour<Hit>();
    // Chase is left although it was never entered, so an ExitBehaviour must cope with an entry
    // that did not happen.
    EXPECT_EQ(journal, (Journal{"exit 1", "exit 2"}));
    // The entry still pending for Chase has to be dropped. Four frames leave room for a stray
    // "enter 2" or a second "enter 3" to show up.
    EXPECT_EQ(next(4), (Journal{"enter 3", "step 3"}));
}

TEST_F(Switcher, SwitchingToTheCurrentOneBlockedOrMissingChangesNothing) {
    controller->SwitchBehaviour<Patrol>();
    controller->blockSwitchBehaviour = true;
    controller->SwitchBehaviour<Chase>();
    // Lifted before the last switch, so that the missing type and not the block is what stops it.
    controller->blockSwitchBehaviour = false;
    controller->SwitchBehaviour<NotABehaviour>();
    EXPECT_EQ(next(2), (Journal{"step 1"}));
    EXPECT_EQ(controller->CurrentBehaviour(), &patrol->gameObject());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "NotABehaviour in [Patrol, Chase, Hit]"));
}

TEST_F(Switcher, FindsABehaviourByAnyOfItsPartsAndReentersTheCurrentOneWhenEnabledAgain) {
    EXPECT_EQ(controller->GetBehaviour<Chase>(), chase);
    // Patrol is both the first in the list and the current behaviour, so this check does not
    // settle which of the two decides when several objects match.
    EXPECT_EQ(controller->GetBehaviour<IBotExitBehaviour>(), patrol);
    EXPECT_EQ(controller->GetBehaviour<NotABehaviour>(), nullptr);
    controller->gameObject().setActive(false);
    controller->gameObject().setActive(true);
    // next() empties the journal first, so this covers the new entry and not what disabling may
    // have written.
    EXPECT_EQ(next(3), (Journal{"enter 1", "step 1"}));
}

TEST_F(Switcher, AShrunkCharacterKillsNothingUntilItsSizeComesBack) {
    auto scope = framework::di::Scope::CreateRoot(
        [](framework::di::ContainerBuilder& b) { framework::testing::registerKernel(b); });
    auto bus = scope->Resolve<framework::SignalBus>();
    // This fixture does no injection, so the bus is handed over directly. It has to be there
    // before AttackRat, whose hit is expected on it.
    controller->signalBus = bus;
    struct Hits {
        void On(const HitPlayer& hit) { seen.push_back(hit); }
        std::vector<HitPlayer> seen;
    } hits;
    bus->Subscribe<&Hits::On>(&hits);
    controller->transform().setLocalScale(engine::Vector3{1.0f});
    // The size that must come back once the shrinking ends.
    controller->baseSize = engine::Vector3{1.0f};

    controller->MinimizeSize(2.0f);
    EXPECT_FLOAT_EQ(controller->transform().localScale().x, 0.2f);
    controller->AttackRat();
    // The signal is looked for right after the call; the count of exactly one further down also
    // rules out that this refused attack is kept and fired later.
    EXPECT_TRUE(hits.seen.empty());
    // A tenth of a second beyond the 2 s asked for, so the check does not hang on the exact frame.
    engine.runSeconds(2.1);
    EXPECT_FLOAT_EQ(controller->transform().localScale().x, 1.0f);
    EXPECT_TRUE(controller->canAttack);
    controller->AttackRat();
    ASSERT_EQ(hits.seen.size(), 1u);
    EXPECT_EQ(hits.seen[0].hitter.get(), &controller->transform());
    EXPECT_FLOAT_EQ(hits.seen[0].force, 5000.0f);
    // The bus holds the address of a local object, so the subscription must end before the test
    // returns.
    bus->Unsubscribe<&Hits::On>(&hits);
}

TEST_F(Switcher, AnEmoteShowsOneFaceAndMinusOneClearsThemAll) {
    auto& face = engine.createObject("Face", &controller->gameObject()).addComponent<engine::SkinnedMeshRenderer>();
    // Matches emoteCount below, which makes 0 to 4 the valid face numbers.
    face.setBlendShapeCount(5);
    controller->emoteMeshRenderer = &face;
    controller->emoteCount = 5;
    controller->ChangeEmote(1);
    EXPECT_EQ(face.getBlendShapeWeight(1), 100.0f);
    EXPECT_EQ(face.getBlendShapeWeight(0), 0.0f);
    controller->ChangeEmote(-1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(face.getBlendShapeWeight(i), 0.0f) << i;
    }
}

TEST(CounterTime, RunsItsActionOnceWhenItsPositiveTimeRunsOut) {
    int done = 0;
    CounterTime counter;
    counter.Start([&] { ++done; }, 0.0f);
    counter.Execute(0.5f);
    EXPECT_EQ(done, 0) << "a countdown of 0 s never runs";
    counter.Start([&] { ++done; }, 1.0f);
    EXPECT_TRUE(counter.IsRunning());
    counter.Execute(0.6f);
    EXPECT_EQ(done, 0);
    // Of the 1 s, 0.4 s is left after the first step and the second step overshoots it by 0.2 s,
    // which runs the action. The third step must not run it again.
    counter.Execute(0.6f);
    counter.Execute(0.6f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(counter.IsRunning());
    counter.Exit();
    // The countdown is already over here, and Exit still runs the stored action, so the count goes
    // from 1 to 2.
    EXPECT_EQ(done, 2) << "Exit runs the action now";
    counter.Cancel();
    // Cancel has dropped the action, so this Exit has nothing to run.
    counter.Exit();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(counter.time, -1.0f);
}

TEST(AnimBase, AskingForTheSameStateAgainDoesNothingUnlessReplayable) {
    engine::Engine engine;
    // The object has no animator, so the test follows just the state name that AnimBase keeps.
    auto& anim = engine.createObject("Dog").addComponent<AnimBase>();
    anim.CrossFadeAnim("Walk", 0.1f);
    EXPECT_EQ(anim.AnimState(), "Walk");
    anim.ChangeAnim("Bark");
    EXPECT_EQ(anim.AnimState(), "Walk") << "no animator, no trigger";
    anim.CrossFadeReplayAbleAnim("Run", 0.1f);
    EXPECT_EQ(anim.AnimState(), "Run");
    anim.gameObject().setActive(false);
    EXPECT_EQ(anim.AnimState(), "") << "disabling forgets the state, so the next cross-fade plays";
}

// A 20 x 20 m floor with a kitchen strip along its east side and a character in the middle.
void buildFloor(engine::Scene& scene) {
    auto add = [&scene](const char* name, engine::Vector3 at, engine::Vector3 size, const char* area) {
        engine::GameObject& object = scene.createObject(name);
        object.transform().setPosition(at);
        auto& geometry = object.addComponent<engine::NavMeshGeometry>();
        geometry.setBox({0.0f, 0.0f, 0.0f}, size);
        geometry.setArea(area);
    };
    // The boxes are 0.1 m thick and centred at y = -0.05, so their tops lie at y = 0. This one
    // spans x and z from -10 to 10.
    add("Floor", {0.0f, -0.05f, 0.0f}, {20.0f, 0.1f, 20.0f}, "Walkable");
    // Centred at x = 14 and 8 m wide, it spans x from 10 to 18 and meets the floor's edge without
    // overlapping it.
    add("KitchenFloor", {14.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 20.0f}, "Kitchen");
    engine::GameObject& chef = scene.createObject("Chef");
    // The waiting times in the walking tests depend on this speed: 6 m take at least 1.5 s.
    chef.addComponent<engine::NavMeshAgent>().setSpeed(4.0f);
    chef.addComponent<BotNavMeshHandler>();
}

class BotWalking : public ::testing::Test {
protected:
    BotWalking() {
        engine.scenes().registerScene("Floor", buildFloor);
        engine.scenes().loadScene("Floor", engine::LoadSceneMode::Additive);
        chef = engine.scenes().getSceneByName("Floor")->find("Chef");
        handler = chef->getComponent<BotNavMeshHandler>();
        engine.runFrames(2);
    }
    // The handler takes an object as its target, so a bare point needs an object standing on it.
    engine::GameObject& spot(engine::Vector3 at) {
        engine::GameObject& object = engine.createObject("Spot");
        object.transform().setPosition(at);
        return object;
    }

    engine::LogCapture log;
    engine::Engine engine;
    engine::GameObject* chef = nullptr;
    BotNavMeshHandler* handler = nullptr;
};

TEST_F(BotWalking, ArrivesOnceAndANewDestinationDropsTheOldCallback) {
    int first = 0;
    int second = 0;
    handler->SetNavMeshDestination(&spot({6.0f, 0.0f, 0.0f}), [&] { ++first; });
    // At 4 m/s the character covers at most 2 of the 6 m, so the first walk is still under way
    // when it is replaced.
    engine.runSeconds(0.5);
    handler->SetNavMeshDestination(&spot({-6.0f, 0.0f, 0.0f}), [&] { ++second; });
    // The way back is at most 8 m, about 2 s of walking. The rest of the time would expose a late
    // first callback or a repeated second one.
    engine.runSeconds(8.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(chef->transform().position().x, -6.0f, 0.5f);
    handler->SetNavMeshDestination(nullptr);
    EXPECT_FALSE(handler->Agent()->hasPath());
}

TEST_F(BotWalking, ArrivalTurnsTheCharacterLikeItsTargetUnlessAskedNotTo) {
    engine::GameObject& target = spot({0.0f, 0.0f, 4.0f});
    // A turn of 1.2 radians about the vertical. The walk itself runs straight along z, so the
    // final heading can't be mistaken for the walking direction.
    target.transform().setRotation(engine::Quaternion(engine::Vector3{0.0f, 1.2f, 0.0f}));
    int arrived = 0;
    handler->SetNavMeshDestination(&target, [&] { ++arrived; });
    engine.runSeconds(4.0);
    ASSERT_EQ(arrived, 1);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped; a value of 1 means equal rotations.
    EXPECT_NEAR(std::abs(glm::dot(chef->transform().rotation(), target.transform().rotation())), 1.0f, 1e-4f);
}

TEST_F(BotWalking, ARandomPointStaysInItsAreaOrFallsBackToTheTarget) {
    const int kitchen = handler->GetNavMeshAreaMask("Kitchen");
    EXPECT_GT(kitchen, 0);
    // An unknown name gives -1 rather than an empty mask of 0, and logs an error.
    EXPECT_EQ(handler->GetNavMeshAreaMask("Garden"), -1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Area Name Not Found"));

    // The point is random, so one draw would prove little.
    for (int i = 0; i < 10; ++i) {
        handler->RandomPositionNearTarget({14.0f, 0.0f, 0.0f}, 3.0f, "Kitchen");
        // The kitchen strip begins at x = 14 - 8 / 2 = 10. The second bound allows half a metre
        // beyond the radius of 3.
        EXPECT_GE(handler->Agent()->destination().x, 10.0f - 1e-3f);
        EXPECT_LE(glm::length(handler->Agent()->destination() - engine::Vector3{14.0f, 0.0f, 0.0f}), 3.5f);
    }
    // Far from any mesh: the target point itself.
    handler->RandomPositionNearTarget({0.0f, 0.0f, 60.0f}, 5.0f, "");
    // The floor ends at z = 10, which is 50 m away and far outside the radius of 5, so there is no
    // mesh point to pick.
    EXPECT_FLOAT_EQ(handler->Agent()->destination().z, 60.0f);
}

} // namespace
} // namespace game
