/*
 * Plays the tutorial in the running game and checks which steps start, what each one shows and
 * what it saves. A fixture picks the saved progress in its constructor, SetUp launches the game
 * and attaches a trace to the signal bus, and the test then taps bubbles, presses buttons or moves
 * the rat and lets time pass. The trace records the signals in order, so a test can compare the
 * whole chain so far with the expected list of steps. Separate fixtures cover a finished tutorial,
 * a half-finished one, a first launch and the lessons in between.
 */
#include "engine/assets/asset_store.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui_automation.h"
#include "engine/ui/ui_system.h"
#include "game/items/feeddable_item.h"
#include "game/player/player_control.h"
#include "game/rathouse/rat_house.h"
#include "game/shell/in_world_fixture.h"
#include "game/shell/signals/context_signals.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/level_up/ui_popup_level_up.h"
#include "game/ui/gameplay/gameplay_input_view.h"
#include "game/ui/tutorial_overlay/ui_popup_bubble_chat.h"
#include "game/ui/tutorial_overlay/ui_popup_tutorial.h"

#include <gtest/gtest.h>
#include <numeric>

namespace game::testing {
namespace {

// What the tutorial tells the world, heard from the first frame of the main scene on.
class TutorialTrace {
public:
    explicit TutorialTrace(framework::SignalBus& bus) : bus_(bus) {
        bus_.Subscribe<&TutorialTrace::OnStart>(this);
        bus_.Subscribe<&TutorialTrace::OnNext>(this);
        bus_.Subscribe<&TutorialTrace::OnLock>(this);
        bus_.Subscribe<&TutorialTrace::OnDecor>(this);
        // The signal type is named here because OnComplete takes no argument from which it could
        // be deduced.
        bus_.Subscribe<OnTutorialCompleteAll, &TutorialTrace::OnComplete>(this);
    }
    // The bus holds this object's address, so each subscription made in the constructor has to be
    // withdrawn before the object goes away.
    ~TutorialTrace() {
        bus_.TryUnsubscribe<&TutorialTrace::OnStart>(this);
        bus_.TryUnsubscribe<&TutorialTrace::OnNext>(this);
        bus_.TryUnsubscribe<&TutorialTrace::OnLock>(this);
        bus_.TryUnsubscribe<&TutorialTrace::OnDecor>(this);
        bus_.TryUnsubscribe<OnTutorialCompleteAll, &TutorialTrace::OnComplete>(this);
    }
    // A copy would not be subscribed itself, yet its destructor would try to unsubscribe.
    TutorialTrace(const TutorialTrace&) = delete;
    TutorialTrace& operator=(const TutorialTrace&) = delete;

    std::vector<std::int32_t> started;
    // One entry per request to move on, holding the wait that was asked for before the next step.
    std::vector<float> nextDelays;
    std::vector<bool> locks;
    // Counts requests to show the decor button; requests to hide it are ignored.
    int decorButtons = 0;
    int completed = 0;

private:
    void OnStart(const StartTutorial& s) { started.push_back(s.Id); }
    void OnNext(const NextStepTutorial& s) { nextDelays.push_back(s.delayDuration); }
    void OnLock(const LockDoorSignal& s) { locks.push_back(s.IsLock); }
    void OnDecor(const OnDecorContext& s) { decorButtons += s.IsActive ? 1 : 0; }
    void OnComplete() { ++completed; }

    framework::SignalBus& bus_;
};

// The whole game from a launch with a given saved tutorial; the trace hears the chain from its first step.
class TutorialRoad : public InWorld {
protected:
    // Starts the game, waits for the main scene and takes the services from its container. The
    // trace is attached as soon as the installer is found, before more frames run, so that it
    // hears the first step. When SetUp returns, at least one step has started.
    void SetUp() override {
        StartGame();
        BeforePlay();
        // Lives until the end of SetUp, so it is gone before the test body begins.
        Autoplay player(engine);
        ASSERT_TRUE(stepUntil([&] { return engine.scenes().findObjectOfType<MainSceneInstaller>() != nullptr; }));
        auto& main = engine.scenes().findObjectOfType<MainSceneInstaller>()->Container();
        bus = main.Resolve<framework::SignalBus>();
        screens = main.Resolve<framework::IScreenManager>();
        machine = main.Resolve<GameStateMachine>();
        levelData = main.Resolve<LevelData>();
        tutorial = main.Resolve<TutorialData>();
        trace.emplace(*bus);
        ASSERT_TRUE(stepUntil([&] { return !trace->started.empty(); }));
    }
    // Unsubscribes while the fixture still holds the bus that the trace refers to.
    void TearDown() override { trace.reset(); }

    // Hook for a derived fixture to change the game after it has been created and before the wait
    // for the main scene runs any frames.
    virtual void BeforePlay() {}

    template <typename V>
    V* view() {
        return engine.scenes().template findObjectOfType<V>(true);
    }
    // Identifies the bubble by the key of its text and not by the displayed words. Without a
    // bubble or its text the result is empty, so a comparison with a real key fails instead of
    // crashing.
    std::string bubbleKey() {
        auto* bubble = view<UIPopupBubbleChat>();
        auto* text = bubble ? bubble->txtDialog.get() : nullptr;
        return text ? text->LastKey() : std::string();
    }
    // A reference whose object is gone counts as inactive.
    bool active(const engine::Weak<engine::GameObject>& part) {
        return part && part->activeInHierarchy();
    }
    // Looks in the "Env" scene alone and gives null when the scene is not loaded or the path does
    // not exist.
    engine::GameObject* world(const std::string& path) {
        engine::Scene* env = engine.scenes().getSceneByName("Env");
        return env ? env->find(path) : nullptr;
    }
    // Waits up to 120 frames for a bubble and presses its click area. A failed assertion here
    // leaves this function but not the calling test, which runs on with the failure recorded.
    void tapBubble() {
        ASSERT_TRUE(stepUntil([&] { return shown<UIPopupBubbleChat>(); }, 120)) << "no bubble to tap";
        auto* bubble = view<UIPopupBubbleChat>();
        ASSERT_NE(bubble, nullptr);
        ASSERT_NE(bubble->clickArea.get(), nullptr);
        press(*bubble->clickArea);
    }

    std::shared_ptr<TutorialData> tutorial;
    std::optional<TutorialTrace> trace;
};

// Steps are numbered from 1, so StepsUpTo(3) is {1, 2, 3}: each step started once and in order.
std::vector<std::int32_t> StepsUpTo(int last) {
    std::vector<std::int32_t> ids(static_cast<std::size_t>(last));
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

class ReturningPlayer : public TutorialRoad {
protected:
    // Set in the constructor because SetUp launches the game, so the progress has to be in place
    // before that.
    ReturningPlayer() {
        savedTutorial = R"({"TutorialWelcome":true,"TutorialLook":true,"TutorialMovement":true,"TutorialFeed":true,)"
                        R"("TutorialDecor":true,"TutorialGoOutside":true,"TutorialThrowAtChef":true,)"
                        R"("TutorialCompleted":true,"IsIntroPlayed":true})";
    }
};

TEST_F(ReturningPlayer, PassesOverEveryStepAtOnceAndTheChainEndsOnce) {
    engine::GameObject* teleports = world("Teleports");
    ASSERT_NE(teleports, nullptr);
    EXPECT_FALSE(teleports->activeSelf()) << "hidden until the chain reaches its end";
    // No input is given: 40 frames are enough for the whole chain to pass by itself.
    engine.runFrames(40);
    EXPECT_EQ(trace->started, StepsUpTo(14));
    // Fourteen steps are joined by thirteen requests to move on, and a step passed over asks for
    // no wait. The last step ends the chain instead of asking for another.
    EXPECT_EQ(trace->nextDelays, std::vector<float>(13, 0.0f));
    // The door is locked once early in the chain and opened once later, with nothing in between.
    EXPECT_EQ(trace->locks, (std::vector<bool>{true, false}));
    // The decor step and the go-out step both show the decor button (the rat house's own range may too).
    EXPECT_GE(trace->decorButtons, 2);
    EXPECT_EQ(trace->completed, 1);
    EXPECT_TRUE(teleports->activeSelf());
    EXPECT_TRUE(shown<GameplayInputView>()) << "the go-out step opens the heads-up display";
    auto* shop = world("Tutorial/Step12");
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->activeSelf()) << "the restaurant's trigger step hides itself";
    auto* door = engine.scenes().findObjectOfType<RatDoor>();
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->isLocked);
    EXPECT_EQ(view<UIPopupBubbleChat>(), nullptr) << "no bubble was shown";
    EXPECT_EQ(view<UIPopupTutorial>(), nullptr) << "no lesson was shown";
    EXPECT_TRUE(logged("Current step: 14"));
    EXPECT_FALSE(logged("Current step: 15")) << "the last step does not advance the counter";
}

class ResumingPlayer : public TutorialRoad {
protected:
    ResumingPlayer() {
        savedTutorial = R"({"TutorialWelcome":true,"TutorialLook":true,"TutorialMovement":true,"TutorialFeed":true,)"
                        R"("IsIntroPlayed":true})";
    }
};

// Welcome, look, movement and feed are saved as done, which carries the chain through step 7. Step
// 8 belongs to the decor lesson and waits for a tap, so a whole second passes without step 9
// starting.
TEST_F(ResumingPlayer, StopsAtTheFirstUnfinishedStepShowingTheDecorBubble) {
    engine.runSeconds(1.0);
    EXPECT_EQ(trace->started, StepsUpTo(8));
    // Only the lock has been sent so far; the unlocking belongs to a step beyond this point.
    EXPECT_EQ(trace->locks, std::vector<bool>{true});
    EXPECT_EQ(trace->completed, 0);
    ASSERT_TRUE(shown<UIPopupBubbleChat>());
    EXPECT_EQ(bubbleKey(), "tut_deco");
    // The feeding lesson's trigger steps were passed over and stay off, so the rat is never stopped there again.
    for (const char* step : {"Tutorial/Step05", "Tutorial/Step07"}) {
        auto* trigger = world(step) ? world(step)->getComponent<engine::Collider>() : nullptr;
        ASSERT_NE(trigger, nullptr) << step;
        EXPECT_FALSE(trigger->enabled()) << step;
    }
    EXPECT_TRUE(world("Teleports") && !world("Teleports")->activeSelf());

    tapBubble();
    engine.runSeconds(1.0);
    EXPECT_EQ(trace->started, StepsUpTo(9));
    auto* overlay = view<UIPopupTutorial>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(shown<UIPopupTutorial>());
    EXPECT_TRUE(active(overlay->DecorObject));
    EXPECT_TRUE(overlay->BtnDecor->gameObject().activeInHierarchy());
}

class FirstLaunch : public TutorialRoad {
protected:
    // With nothing saved, the intro and every lesson are still ahead.
    FirstLaunch() { savedTutorial.clear(); }
};

TEST_F(FirstLaunch, TheWelcomeWaitsForTheIntroThenTheLookLessonIsLearntFromHalfASecondOfDragging) {
    EXPECT_FALSE(tutorial->IsIntroPlayed);
    engine.runSeconds(1.0);
    EXPECT_EQ(view<UIPopupBubbleChat>(), nullptr) << "the welcome waits for the intro cut-scene";
    // Allows up to 600 frames, because the intro has to finish before the bubble can appear.
    ASSERT_TRUE(stepUntil([&] { return shown<UIPopupBubbleChat>(); }, 600));
    EXPECT_TRUE(tutorial->IsIntroPlayed);
    EXPECT_EQ(bubbleKey(), "tut_welcome");
    EXPECT_TRUE(tutorial->TutorialWelcome);
    EXPECT_EQ(trace->locks, std::vector<bool>{true});

    tapBubble();
    ASSERT_TRUE(stepUntil([&] { return shown<UIPopupTutorial>(); }, 120));
    EXPECT_EQ(trace->started, StepsUpTo(2));
    auto* overlay = view<UIPopupTutorial>();
    EXPECT_TRUE(active(overlay->TutorialLook));
    EXPECT_TRUE(active(overlay->LookObject));
    EXPECT_FALSE(active(overlay->TutorialMove));

    // Short drags of game time add up: 0.45 s of them teach nothing yet, 0.5 s does.
    FreelookCameraTutorial& area = *overlay->FreelookCameraTutorial;
    const engine::Vector2 at = area.ImgCamControlArea->gameObject().getComponent<engine::RectTransform>()
                                   ->screenRect()
                                   .center();
    engine::PointerEventData touch;
    touch.position = at;
    // Each drag event follows a frame, so game time has passed between one event and the next.
    // Lifting the pointer at the end makes every call a separate drag.
    auto dragFor = [&](int frames) {
        area.onPointerDown(touch);
        for (int i = 0; i < frames; ++i) {
            engine.runFrames(1);
            area.onDrag(touch);
        }
        area.onPointerUp(touch);
    };
    // 15 + 12 = 27 frames are the 0.45 s, which makes a frame 1/60 s. The 4 frames further down
    // bring the sum to 31, about 0.52 s, and that passes the half second.
    dragFor(15);
    dragFor(12);
    EXPECT_FALSE(tutorial->TutorialLook);
    EXPECT_EQ(trace->nextDelays.size(), 1u) << "only the welcome bubble's tap so far";
    dragFor(4);
    EXPECT_TRUE(tutorial->TutorialLook);
    ASSERT_EQ(trace->nextDelays.size(), 2u);
    EXPECT_FLOAT_EQ(trace->nextDelays.back(), 0.2f);
    EXPECT_EQ(store->getInt("tut_tap_btn_look_around"), 1);
    // Half of the 0.2 s delay, so the next step must not have started yet.
    engine.runSeconds(0.1);
    EXPECT_EQ(trace->started, StepsUpTo(2)) << "the next step waits for the lesson's delay";
    // Another 10 frames of dragging on a finished lesson must not add a third request, which would
    // skip a step.
    dragFor(10);
    EXPECT_EQ(trace->nextDelays.size(), 2u) << "a lesson learnt never asks twice";
    // Waits for the count first and the overlay second, because the step starts before its lesson
    // is on screen.
    ASSERT_TRUE(stepUntil([&] { return trace->started.size() == 3; }, 60));
    ASSERT_TRUE(stepUntil([&] { return shown<UIPopupTutorial>(); }, 120));
    EXPECT_TRUE(active(overlay->TutorialMove));
    EXPECT_TRUE(active(overlay->MoveObject));
    EXPECT_FALSE(active(overlay->LookObject));
}

class FirstLaunchWithoutIntro : public FirstLaunch {
protected:
    // The game must exist for its assets to be reached, and the template must be replaced before
    // the intro is built from it.
    void BeforePlay() override {
        // The intro's template breaks when it is built.
        game->Settings().assets->addTemplate("Cutscene_01", [](engine::GameObject&) {
            throw std::runtime_error("the intro cannot load");
        });
    }
};

// The failure has to count as an intro that was played: the flag is set all the same and the
// welcome follows, well within half the frames allowed to the real intro.
TEST_F(FirstLaunchWithoutIntro, AnIntroThatFailsToLoadDoesNotStallTheWelcome) {
    ASSERT_TRUE(stepUntil([&] { return shown<UIPopupBubbleChat>(); }, 300));
    EXPECT_TRUE(tutorial->IsIntroPlayed);
    EXPECT_EQ(bubbleKey(), "tut_welcome");
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

// A player who has learnt to look and move: the feeding lesson, played through in the world.
class FeedingLesson : public TutorialRoad {
protected:
    FeedingLesson() {
        savedTutorial =
            R"({"TutorialWelcome":true,"TutorialLook":true,"TutorialMovement":true,"IsIntroPlayed":true})";
    }
    // Places the rat at the step's position, slightly above it, instead of steering it there.
    // Nothing reacts until frames run, so each caller lets time pass before checking the trigger.
    void walkTo(const std::string& step) {
        engine::GameObject* at = world(step);
        ASSERT_NE(at, nullptr);
        auto* rat = engine.scenes().findObjectOfType<PlayerControl>();
        ASSERT_NE(rat, nullptr);
        rat->transform().setPosition(at->transform().position() + engine::Vector3{0.0f, 0.05f, 0.0f});
    }
    // False stands for a disabled collider as well as for a missing step or collider.
    bool triggerOn(const std::string& step) {
        auto* trigger = world(step) ? world(step)->getComponent<engine::Collider>() : nullptr;
        return trigger && trigger->enabled();
    }
};

// Runs steps 4 to 8. A bubble announces the cheese, a trigger opens the grab lesson, a second
// bubble sends the rat to the child, another trigger opens the feed lesson, and the level-up popup
// has to be claimed before the decor bubble comes. The list of started steps is compared at each
// stage, so a step that starts too early or twice is caught where it happens.
TEST_F(FeedingLesson, TheRatGrabsTheBigCheeseFeedsRatChildOneAndTheClaimLeadsToTheDecorBubble) {
    engine.runSeconds(1.0);
    EXPECT_EQ(trace->started, StepsUpTo(4));
    auto* cheese = engine.scenes().findObjectOfType<TutorialFeeddableItem>();
    ASSERT_NE(cheese, nullptr) << "the big cheese is spawned for the lesson";
    // The spawn point is given by a child object of step 4; half a unit of tolerance leaves room
    // for the cheese to settle.
    EXPECT_LT(glm::length(cheese->transform().position() - world("Tutorial/Step04/FoodPos")->transform().position()),
              0.5f);
    EXPECT_EQ(bubbleKey(), "tut_get_food");

    tapBubble();
    engine.runSeconds(0.5);
    EXPECT_EQ(trace->started, StepsUpTo(5));
    EXPECT_TRUE(shown<GameplayInputView>());
    // The trigger is switched on by its own step, so it is checked before the rat is moved to it.
    EXPECT_TRUE(triggerOn("Tutorial/Step05"));
    walkTo("Tutorial/Step05");
    engine.runSeconds(1.0);
    EXPECT_FALSE(triggerOn("Tutorial/Step05")) << "the food's trigger works once";
    ASSERT_TRUE(shown<UIPopupTutorial>());
    auto* overlay = view<UIPopupTutorial>();
    ASSERT_TRUE(overlay->BtnGrab->gameObject().activeInHierarchy());

    press(*overlay->BtnGrab);
    engine.runSeconds(1.5); // the next step after half a second, and its camera shot's half second
    EXPECT_TRUE(cheese->gotGrabbed) << "the overlay's grab button grabs the cheese";
    EXPECT_EQ(trace->started, StepsUpTo(6));
    EXPECT_EQ(bubbleKey(), "tut_bring_food");

    tapBubble();
    engine.runSeconds(0.5);
    EXPECT_EQ(trace->started, StepsUpTo(7));
    EXPECT_TRUE(triggerOn("Tutorial/Step07"));
    walkTo("Tutorial/Step07");
    engine.runSeconds(1.5);
    EXPECT_FALSE(triggerOn("Tutorial/Step07"));
    ASSERT_TRUE(shown<UIPopupTutorial>());
    ASSERT_TRUE(active(overlay->FeedObject));
    press(*overlay->BtnFeed);
    // Saved at the press itself, before the level-up popup appears.
    EXPECT_TRUE(tutorial->TutorialFeed);
    ASSERT_TRUE(stepUntil([&] { return shown<UIPopupLevelUp>(); }, 400)) << "the feeding levels rat child 1 up";
    EXPECT_EQ(trace->started, StepsUpTo(7)) << "the chain waits for the claim";
    auto* claim = view<UIPopupLevelUp>()->BtnClaim.get();
    ASSERT_NE(claim, nullptr);
    // Claiming is what moves the chain on; without this press it would stay at step 7.
    press(*claim);
    engine.runSeconds(0.5);
    EXPECT_EQ(trace->started, StepsUpTo(8));
    EXPECT_EQ(bubbleKey(), "tut_deco");
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

// A player who has fed a rat child and decorated: out of the rat house, the chef, and the end of the tutorial.
// The weapon popup, which hands out the tutorial's weapon and moves the chain on, belongs to another part of the
// game: the test stands in for it.
class OutsideLesson : public FeedingLesson {
protected:
    // Everything up to the decor lesson is saved as done, so the chain passes steps 1 to 9 and
    // stops at 10. The class builds on FeedingLesson for walkTo and triggerOn, and its constructor
    // body replaces the progress set there.
    OutsideLesson() {
        savedTutorial = R"({"TutorialWelcome":true,"TutorialLook":true,"TutorialMovement":true,"TutorialFeed":true,)"
                        R"("TutorialDecor":true,"IsIntroPlayed":true})";
    }
};

TEST_F(OutsideLesson, TheRatGoesOutMeetsTheChefAndTheThrowEndsTheTutorial) {
    engine.runSeconds(1.0);
    EXPECT_EQ(trace->started, StepsUpTo(10));
    // The door has been opened by the time the go-out bubble shows, or the rat could not leave.
    EXPECT_EQ(trace->locks, (std::vector<bool>{true, false}));
    EXPECT_EQ(bubbleKey(), "tut_go_out");

    tapBubble();
    engine.runSeconds(0.5);
    EXPECT_EQ(trace->started, StepsUpTo(11));
    EXPECT_TRUE(shown<GameplayInputView>());
    EXPECT_TRUE(triggerOn("Tutorial/Step11"));
    walkTo("Tutorial/Step11");
    engine.runSeconds(0.5);
    EXPECT_TRUE(tutorial->TutorialGoOutside);
    EXPECT_FALSE(triggerOn("Tutorial/Step11"));
    EXPECT_EQ(bubbleKey(), "tut_outside_intro");
    // Step 12 starts together with the outside bubble, and the chain then waits for the rat to
    // reach its trigger.
    EXPECT_EQ(trace->started, StepsUpTo(12));

    walkTo("Tutorial/Step12");
    ASSERT_TRUE(stepUntil([&] { return shown<UIPopupTutorial>(); }, 120));
    EXPECT_EQ(bubbleKey(), "tut_troll_start");
    EXPECT_FALSE(triggerOn("Tutorial/Step12"));
    auto* overlay = view<UIPopupTutorial>();
    ASSERT_TRUE(overlay->BtnWeapon->gameObject().activeInHierarchy());
    // The press opens the weapon stage, step 13, but does not carry the chain beyond it.
    press(*overlay->BtnWeapon);
    engine.runFrames(3);
    EXPECT_EQ(trace->started, StepsUpTo(13));
    {
        // The weapon popup's tutorial use moves the chain on.
        engine::Scheduler::Scope inside(engine.scheduler());
        // Fired from the test and not from within a frame, so a scheduler scope is opened around
        // it. The zero delay lets step 14 start within the three frames that follow.
        bus->Fire(NextStepTutorial{0.0f});
    }
    engine.runFrames(3);
    EXPECT_EQ(trace->started, StepsUpTo(14));
    // Both conditions are needed, since the overlay serves several lessons and may be up before
    // the shoot button is. The pointer fetched for the weapon lesson is used again, which relies
    // on the popup being the same object.
    auto shootShown = [&] { return shown<UIPopupTutorial>() && overlay->BtnShoot->gameObject().activeInHierarchy(); };
    ASSERT_TRUE(stepUntil(shootShown, 300));
    EXPECT_EQ(bubbleKey(), "tut_troll_throw");
    // Checked just before the throw, so that the change seen after completion can be put down to
    // the end of the tutorial.
    EXPECT_FALSE(world("Teleports")->activeSelf());
    press(*overlay->BtnShoot);
    ASSERT_TRUE(stepUntil([&] { return trace->completed == 1; }, 120));
    EXPECT_EQ(bubbleKey(), "tut_troll_chase_alert");
    EXPECT_TRUE(world("Teleports")->activeSelf()) << "the tutorial manager shows what waited for the end";
    // The completion signal comes first; the saved flags and the heads-up display are checked
    // after this wait.
    engine.runSeconds(0.7);
    EXPECT_TRUE(tutorial->TutorialCompleted);
    EXPECT_TRUE(tutorial->TutorialThrowAtChef);
    EXPECT_TRUE(shown<GameplayInputView>());
    // Still one after the wait: the chain must not announce its end twice.
    EXPECT_EQ(trace->completed, 1);
}

} // namespace
} // namespace game::testing

