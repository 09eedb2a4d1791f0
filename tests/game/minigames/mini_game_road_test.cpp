#include "game/minigames/mini_game_items.h"
#include "game/minigames/minigame_trigger.h"
#include "game/shell/state/gameplay_states.h"
#include "game/tables/food_blueprint.h"
#include "mini_game_world_fixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace game {
namespace {

using testing::MiniGameInWorld;

std::int64_t RoadIntParam(const services::AnalyticsEvent& e, const std::string& name) {
    for (const auto& p : e.parameters) {
        if (p.name == name) {
            return std::get<std::int64_t>(p.value);
        }
    }
    return -1;
}

class MiniGameRoad : public MiniGameInWorld {};

// A first launch, still in the tutorial: the entrance is shut and no play time is counted yet.
class MiniGameRoadInTutorial : public MiniGameInWorld {
protected:
    MiniGameRoadInTutorial() { savedTutorial.clear(); }
};

// The first boost of a player's life is free: the freeze holds the clock for 19 counted seconds (its last tick
// lets that second count), the winning pickup ends the mini-game before its own progress signal, and the win
// popup's claim pays and leads back to the restaurant.
TEST_F(MiniGameRoad, AWonCheeseHuntWithTheFreeFreezeBoostRunsItsSignalsInOrder) {
    const std::int32_t coins = localData->CurrentCoin();
    ASSERT_FALSE(localData->userLocalData->IsFirstTimeBoostMiniGame);
    playUntilStart(MiniGameType::CheeseHunt, "BtnBoostFreeze");
    EXPECT_TRUE(localData->userLocalData->IsFirstTimeBoostMiniGame) << "the free boost is taken";
    const std::vector<std::string> lead = {"StartTransitionMiniGame",
                                           "OnSetInfoMiniGameSignal",
                                           "OnChangeCameraAngle",
                                           "OnSetupMiniGameSignal",
                                           "OnEnableCulling Storage",
                                           "EndTransitionMiniGame",
                                           "OnBoostFreezeTimeMiniGame 20",
                                           "StartSoundMiniGameSignal",
                                           "MiniGameFreezeUISignal on",
                                           "OnStartMiniGameSignal"};
    std::vector<std::string> seen = signals->withoutTicks();
    // The stage may announce its points more than once while the pool makes its first copy.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, lead);
    EXPECT_LT(ratAtStart, 0.5f) << "the rat is on the stage";

    // The freeze's last tick clears it before the clock looks: 19 seconds stand still, the 20th counts.
    float countedAtThaw = -1.0f;
    signals->onSignal = [&](const std::string& name) {
        if (name == "MiniGameFreezeUISignal off") {
            countedAtThaw = service->CompletionTime();
        }
    };
    ASSERT_TRUE(stepUntil([&] { return signals->count("MiniGameFreezeUISignal off") == 1; }, 60 * 30));
    EXPECT_FLOAT_EQ(countedAtThaw, 0.0f);
    ASSERT_TRUE(stepUntil([&] { return service->CompletionTime() >= 6.0f; }, 60 * 10));
    EXPECT_FLOAT_EQ(service->TimeCount(), 54.0f);
    EXPECT_EQ(signals->times, (std::vector<float>{59, 58, 57, 56, 55, 54}));

    // At the end: the record saved before the end signal, the attempt counted after it.
    float bestAtEnd = -1.0f;
    int attemptsAtEnd = -1;
    int attemptsAtLastProgress = -1;
    std::size_t analyticsAtEnd = 0;
    signals->onSignal = [&](const std::string& name) {
        auto data = localData->GetMiniGameDataById(1);
        if (name == "OnEndMiniGameSignal win" && bestAtEnd < 0.0f) {
            bestAtEnd = data->MiniGameBestTime;
            attemptsAtEnd = data->MiniGameAttempts;
            analyticsAtEnd = analytics->events.size();
        }
        if (name == "MinigameProgressSignal 10") {
            attemptsAtLastProgress = data->MiniGameAttempts;
        }
    };
    const std::size_t before = signals->names.size();
    EXPECT_EQ(collect(10), 10);
    std::vector<std::string> tail(signals->names.begin() + static_cast<long>(before), signals->names.end());
    ASSERT_GE(tail.size(), 2u);
    EXPECT_EQ(tail[tail.size() - 2], "OnEndMiniGameSignal win");
    EXPECT_EQ(tail.back(), "MinigameProgressSignal 10");
    EXPECT_FLOAT_EQ(bestAtEnd, 6.0f);
    EXPECT_EQ(attemptsAtEnd, 0);
    EXPECT_EQ(attemptsAtLastProgress, 1);
    ASSERT_GE(analyticsAtEnd, 2u);
    EXPECT_EQ(analytics->events[analyticsAtEnd - 2].name, "minigame_complete");
    EXPECT_EQ(RoadIntParam(analytics->events[analyticsAtEnd - 2], "minigame_id"), 1);
    EXPECT_EQ(analytics->events[analyticsAtEnd - 1].name, "minigame_time");
    EXPECT_EQ(stage(), nullptr) << "the stage went back to the pool";

    run(1.0);
    ASSERT_TRUE(shown<UIPopupWinMiniGame>());
    auto* win = engine.scenes().findObjectOfType<UIPopupWinMiniGame>();
    EXPECT_EQ(win->TxtProgressValue->text, "10/10");
    EXPECT_EQ(win->TxtFinishTimeValue->text, "00:06");
    EXPECT_EQ(win->ImgGrade->spriteKey.find("a_plus_grade") != std::string::npos ||
                  win->ImgGrade->spriteKey == "None_Texture",
              true);
    const auto ranks = analytics->named("minigame_complete");
    ASSERT_EQ(ranks.size(), 2u);
    EXPECT_EQ(RoadIntParam(ranks[1], "minigame_complete_rank_id"), 1) << "A+";
    EXPECT_EQ(win->TxtRewardCoinValue->text, "200");

    testing::Heard<GetFoodRewardInfoSignal> food(bus);
    closeAds();
    ASSERT_TRUE(tap("BtnClaim"));
    EXPECT_EQ(localData->CurrentCoin(), coins + 200);
    ASSERT_EQ(food.count(), 1u);
    EXPECT_EQ(food.seen[0].FoodRewardInfo, engine.scenes().findObjectOfType<MainSceneInstaller>()->Container().Resolve<FoodBlueprint>()->GetDataById(19).Source);
    tap("BtnClaim"); // no second claim while the popup waits
    EXPECT_EQ(localData->CurrentCoin(), coins + 200);
    signals->names.clear();
    run(1.6);
    EXPECT_EQ(signals->names, (std::vector<std::string>{"OnEndMiniGameSignal win", "CompleteMiniGame"}));
    run(1.1);
    EXPECT_EQ(signals->names, (std::vector<std::string>{"OnEndMiniGameSignal win", "CompleteMiniGame", "EnableNpc",
                                                        "OnEnableCulling Storage"}));
    EXPECT_LT(glm::distance(rat->transform().position(), engine::Vector3{-9.0f, 0.05f, 12.5f}), 0.3f);
    EXPECT_FALSE(service->IsInMiniGame());
    EXPECT_EQ(localData->GetMiniGameDataById(1)->MiniGameAttempts, 1);
}

// A clock of 60 s without a pickup: 59 updates from 59 down to 1, the loss with 60 s, the best time of a new
// record (the table's 60) left as it was, rank 5 from the lose popup, whose button takes the rat back.
TEST_F(MiniGameRoad, ALostMiniGameCountsItsFullClockAndItsBackButtonReturnsTheRat) {
    playUntilStart(MiniGameType::CheeseHunt, "BtnClose");
    ASSERT_TRUE(stepUntil([&] { return service->IsEnd(); }, 60 * 70));
    run(1.0);
    ASSERT_EQ(signals->times.size(), 59u);
    EXPECT_FLOAT_EQ(signals->times.front(), 59.0f);
    EXPECT_FLOAT_EQ(signals->times.back(), 1.0f);
    EXPECT_EQ(signals->count("OnEndMiniGameSignal loss"), 1u);
    EXPECT_FLOAT_EQ(service->CompletionTime(), 60.0f);
    EXPECT_FLOAT_EQ(localData->GetBestTimeById(1), 60.0f);
    EXPECT_EQ(localData->GetMiniGameDataById(1)->MiniGameAttempts, 1);
    ASSERT_TRUE(shown<UIPopupLoseMiniGame>());
    EXPECT_EQ(engine.scenes().findObjectOfType<UIPopupLoseMiniGame>()->TxtProgressValue->text,
              "<color=red>0</color>/10");
    const auto ranks = analytics->named("minigame_complete");
    ASSERT_EQ(ranks.size(), 2u);
    EXPECT_EQ(RoadIntParam(ranks[1], "minigame_complete_rank_id"), 5);
    signals->names.clear();
    closeAds();
    ASSERT_TRUE(tap("BtnBack"));
    run(1.2);
    EXPECT_EQ(signals->names, (std::vector<std::string>{"OnEndMiniGameSignal loss", "CompleteMiniGame", "EnableNpc",
                                                        "OnEnableCulling Storage"}));
    EXPECT_FALSE(service->IsInMiniGame());
}

// Leaving for home from the pause popup during a boosted mini-game: the rat's speeds come back, the clock and the
// boost stop, nothing is saved and no result popup opens.
TEST_F(MiniGameRoad, LeavingABoostedMiniGameStopsItsClocksAndRestoresTheRatWithoutARecord) {
    PlayerMovementController& movement = *rat->MovementController;
    const float moveSpeed = movement.MoveSpeed();
    const float maxSpeed = movement.MaxSpeed();
    localData->userLocalData->IsFirstTimeBoostMiniGame = false;
    playUntilStart(MiniGameType::CheeseHunt, "BtnBoostSpeed");
    EXPECT_FLOAT_EQ(movement.MoveSpeed(), 2.0f * moveSpeed);
    EXPECT_FLOAT_EQ(movement.MaxSpeed(), 2.0f * maxSpeed);
    EXPECT_EQ(signals->count("CameraSpeedEffectSignal on"), 1u);
    run(5.0);
    const std::size_t ticks = signals->times.size();
    const std::size_t events = analytics->events.size();
    {
        engine::Scheduler::Scope inside(engine.scheduler());
        service->CancelMiniGame();
    }
    EXPECT_FLOAT_EQ(movement.MoveSpeed(), moveSpeed);
    EXPECT_FLOAT_EQ(movement.MaxSpeed(), maxSpeed);
    run(25.0);
    EXPECT_EQ(signals->times.size(), ticks) << "the clock stopped";
    EXPECT_EQ(signals->count("OnEndMiniGameSignal win") + signals->count("OnEndMiniGameSignal loss"), 0u);
    EXPECT_EQ(signals->count("CameraSpeedEffectSignal off"), 0u) << "the boost loop was cancelled, not run out";
    EXPECT_EQ(analytics->events.size(), events) << "no analytics";
    EXPECT_EQ(localData->GetMiniGameDataById(1)->MiniGameAttempts, 0);
    EXPECT_FLOAT_EQ(localData->GetBestTimeById(1), 60.0f);
    EXPECT_FALSE(shown<UIPopupWinMiniGame>());
    EXPECT_FALSE(shown<UIPopupLoseMiniGame>());
    EXPECT_FALSE(shown<UIPopupPlayMiniGame>()) << "the play screen closes with the mini-game";
    EXPECT_FALSE(service->IsInMiniGame());
    EXPECT_FLOAT_EQ(service->BoostSpeedTime(), 0.0f) << "no boost left for the next mini-game";
}

// The count-down of a mini-game left before play begins starts nothing.
TEST_F(MiniGameRoad, LeavingDuringTheCountDownStartsNoClock) {
    openList();
    run(0.6);
    ASSERT_TRUE(tap(cell(MiniGameType::CheeseHunt)->BtnEnter.get()));
    run(5.8);
    ASSERT_TRUE(tap("BtnGotIt"));
    run(0.6);
    ASSERT_TRUE(tap("BtnClose"));
    run(1.0);
    ASSERT_TRUE(shown<UIPopupPlayMiniGame>());
    {
        engine::Scheduler::Scope inside(engine.scheduler());
        bus->Fire(CancelMinigameSignal{});
    }
    run(4.0);
    EXPECT_EQ(signals->count("OnStartMiniGameSignal"), 0u);
    EXPECT_TRUE(signals->times.empty());
}

// A rat-sniper record names a stage template without a stage: the mini-game cannot begin, and the restaurant
// comes back as after a mini-game, without a record or a popup.
TEST_F(MiniGameRoad, AStageWithoutStagePointsGivesTheRestaurantBack) {
    {
        engine::Scheduler::Scope inside(engine.scheduler());
        bus->Fire(StartTransitionMiniGame{MiniGameType::RatSniper, {}});
    }
    run(3.0);
    EXPECT_EQ(signals->count("OnSetupMiniGameSignal"), 0u);
    EXPECT_EQ(signals->count("OnEndMiniGameSignal loss"), 1u) << "the entrance and the heads-up display come back";
    EXPECT_EQ(signals->count("EnableNpc"), 1u);
    EXPECT_FALSE(service->IsInMiniGame());
    EXPECT_FALSE(shown<UIPopupTutorialMiniGame>());
    EXPECT_FALSE(shown<UIPopupLoseMiniGame>());
}

// The play-time counter starts from the saved total, counts a second at a time into the saved data, and runs once
// per world however often it is asked for.
TEST_F(MiniGameRoadInTutorial, ThePlayTimeCounterCountsFromTheSavedTotalOncePerWorld) {
    localData->userLocalData->CurrentTimeInGame = 100;
    testing::Heard<MiniGameTimeUnlock> ticks(bus);
    {
        engine::Scheduler::Scope inside(engine.scheduler());
        bus->Fire(StartCounterTimeUnlockMiniGame{});
        bus->Fire(StartCounterTimeUnlockMiniGame{});
    }
    EXPECT_TRUE(service->IsCountingPlayTime());
    ASSERT_TRUE(stepUntil([&] { return ticks.count() == 5; }, 60 * 8));
    engine.runFrames(2);
    EXPECT_EQ(ticks.count(), 5u) << "one counter";
    EXPECT_EQ(ticks.seen.back().Time, 105);
    EXPECT_EQ(localData->userLocalData->CurrentTimeInGame, 105);
}

TEST_F(MiniGameRoadInTutorial, AWorldWhoseMiniGamesAreAllOpenCountsNoPlayTime) {
    unlockAll();
    {
        engine::Scheduler::Scope inside(engine.scheduler());
        bus->Fire(StartCounterTimeUnlockMiniGame{});
    }
    EXPECT_FALSE(service->IsCountingPlayTime());
}

// The entrance opens when the tutorial is announced complete (a returning player's tutorial chain announces it as
// the world starts), then the rat walking in opens the list; it closes for the mini-game and opens again at its end.
TEST_F(MiniGameRoad, TheEntranceOpensTheListOnceTheTutorialIsDoneAndClosesDuringAMiniGame) {
    auto* entrance = engine.scenes().findObjectOfType<MinigameTrigger>();
    ASSERT_NE(entrance, nullptr);
    EXPECT_TRUE(entrance->IsOpen());
    EXPECT_TRUE(service->IsCountingPlayTime()) << "the finished tutorial starts the play-time counter";
    ratTo(entrance->transform().position() + engine::Vector3{0.0f, 0.1f, 0.0f});
    run(0.6);
    ASSERT_TRUE(shown<UIPopupMiniGame>());
    ASSERT_TRUE(tap(cell(MiniGameType::CheeseHunt)->BtnEnter.get()));
    EXPECT_FALSE(entrance->IsOpen());
    run(2.5);
    {
        engine::Scheduler::Scope inside(engine.scheduler());
        service->CancelMiniGame();
        bus->Fire(OnEndMiniGameSignal{false});
    }
    EXPECT_TRUE(entrance->IsOpen());
}

// Leaving the world while a mini-game runs ends every routine of its service with the world.
TEST_F(MiniGameRoad, LeavingTheWorldDuringAMiniGameLeavesNoRoutineBehind) {
    playUntilStart(MiniGameType::CheeseHunt, "BtnBoostFreeze");
    run(2.0);
    transition<ChooseModeState>();
    run(1.0);
    const std::size_t ticks = signals->names.size();
    run(25.0);
    EXPECT_EQ(signals->names.size(), ticks);
}

class EachStage : public MiniGameInWorld, public ::testing::WithParamInterface<MiniGameType> {};

// Each stage kind played to a win by touching what it shows: collectibles, running food, rings one after another.
TEST_P(EachStage, IsWonByTouchingWhatItShows) {
    const MiniGameType type = GetParam();
    unlockAll();
    playUntilStart(type, "BtnClose");
    MiniGameUnitBase* played = stage();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->Type, type);
    const int target = service->TargetProgress();
    EXPECT_GT(target, 0);
    run(2.0); // runners are off
    EXPECT_EQ(collect(target), target);
    EXPECT_TRUE(service->IsWin());
    EXPECT_EQ(stage(), nullptr);
    run(1.0);
    ASSERT_TRUE(shown<UIPopupWinMiniGame>());
    closeAds();
    ASSERT_TRUE(tap("BtnClaim"));
    run(3.0);
    EXPECT_FALSE(service->IsInMiniGame());
    EXPECT_LT(glm::distance(rat->transform().position(), engine::Vector3{-9.0f, 0.05f, 12.5f}), 0.5f);
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.message.find("Can't recycle"), std::string::npos) << "the stage ends once: " << entry.message;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachStage,
                         ::testing::Values(MiniGameType::CheeseHunt, MiniGameType::FoodChase, MiniGameType::SkyRings,
                                           MiniGameType::ZeroGravity),
                         [](const auto& info) { return boost::describe::enum_to_string(info.param, "?"); });

} // namespace
} // namespace game
