/*
 * Drives the quest chain through the quest service, a QuestManager component and a small quest
 * table, then checks what comes out. The tests act through service calls or bus signals, let game
 * time pass where a completion notice has to end, and read the saved quest records, the notices,
 * the analytics events and the signals heard. The tutorial signal opens the chain, or a test sets
 * the flag itself; after that an action counts only for the quest that is current.
 */
#include "game/progress/quest_manager.h"
#include "game/shell/signals/ad_signals.h"
#include "progress_fixture.h"

namespace game::testing {
namespace {

// A chain of three quests: pick up an item (quest 1, goal 1), throw at the chef three times (quest 2, goal 3) and
// pick up food (quest 3, goal 1); the chain starts when the tutorial completes.
class Quests : public ProgressFixture {
protected:
    // The manager gets its collaborators before the engine step, because it starts and subscribes
    // during that step; a tutorial signal fired earlier would find no manager listening.
    void SetUp() override {
        questTable->DeserializeFromCsv("Id,QuestName,Goal,Reward\n1,quest_a,1,10\n2,quest_b,3,10\n3,quest_c,1,10\n");
        questService->Initialize();
        auto& object = engine.createObject("QuestManager");
        manager = &object.addComponent<QuestManager>();
        manager->Inject(localData, bus, popups, questService, questTable);
        engine.step(); // the manager starts and subscribes
    }
    void TearDown() override { questService->Dispose(); }

    // Copies the type and quest id of the notices from the given index onwards, so that whole
    // sequences can be compared at once. An index equal to the list size gives an empty result,
    // which makes the size taken before an action a usable mark.
    std::vector<std::pair<NoticeType, int>> noticesSince(std::size_t from) const {
        std::vector<std::pair<NoticeType, int>> out;
        for (std::size_t i = from; i < popups->notices.size(); ++i) {
            out.emplace_back(popups->notices[i].Type, popups->notices[i].QuestID);
        }
        return out;
    }

    QuestManager* manager = nullptr;
};

TEST_F(Quests, TheChainIsSilentUntilTheTutorialCompletesThenAnnouncesQuestOneTwice) {
    questService->PickUpAnyItem(ItemType::Normal);
    EXPECT_TRUE(quests->ListQuest.empty());
    EXPECT_TRUE(popups->notices.empty());
    Heard<StartQuestSignal> started(bus);
    bus->Fire<OnTutorialCompleteAll>();
    EXPECT_TRUE(user->IsEnableQuest);
    ASSERT_EQ(started.count(), 1u);
    EXPECT_EQ(started.seen[0].QuestID, 1);
    // Quest 1 is announced by two equal notices at the opening, whereas quest 2 later gets one, so
    // the exact sequence is compared and not just its last entry.
    EXPECT_EQ(noticesSince(0),
              (std::vector<std::pair<NoticeType, int>>{{NoticeType::Quest, 1}, {NoticeType::Quest, 1}}));
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"level_start"}));
    EXPECT_EQ(analytics.events[0].parameters,
              (GameAnalytics::Parameters{{"level", std::int64_t{1}}, {"world_id", std::int64_t{0}}}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Current Quest: 1"));
}

TEST_F(Quests, AQuestCompletesAtItsGoalOnceEvenWhenActionsComeDuringItsNotice) {
    bus->Fire<OnTutorialCompleteAll>();
    // These listeners are made after the tutorial signal, so the start of quest 1 is not in their
    // counts and the first start they hear is that of quest 2.
    Heard<TriggerInter> inters(bus);
    Heard<StartQuestSignal> started(bus);
    questService->ThrowAnyItemAtChief(); // quest 2 is not current: dropped, not stored
    EXPECT_EQ(localData->GetQuestDataById(2)->Progress, 0);
    questService->PickUpAnyItem(ItemType::Food);
    EXPECT_TRUE(localData->GetQuestDataById(1)->Completed);
    EXPECT_EQ(inters.count(), 1u);
    // Size minus one is the index of the newest notice, so a read from mark includes the
    // completion notice and a read from mark + 1 begins just after it.
    const std::size_t mark = popups->notices.size() - 1;
    EXPECT_EQ(noticesSince(mark), (std::vector<std::pair<NoticeType, int>>{{NoticeType::QuestComplete, 1}}));

    // One second leaves 2.5 s of the notice to run, so the next two pick-ups fall inside it; the
    // later 3 s bring the total to 4 s, past its end.
    seconds(1.0);
    questService->PickUpAnyItem(ItemType::Normal); // during the 3.5 s notice: no second completion
    questService->PickUpAnyItem(ItemType::RewardBox);
    EXPECT_EQ(inters.count(), 1u);
    EXPECT_EQ(analytics.named("level_end").size(), 1u);
    EXPECT_EQ(started.count(), 0u);

    seconds(3.0); // the notice ends and asks for the next quest
    ASSERT_EQ(started.count(), 1u);
    EXPECT_EQ(started.seen[0].QuestID, 2);
    EXPECT_EQ(questService->CurrentQuest(), 2);
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"level_start", "level_end", "level_start"}));
    EXPECT_EQ(analytics.named("level_end")[0].parameters,
              (GameAnalytics::Parameters{
                  {"level", std::int64_t{1}}, {"status", std::string("win")}, {"world_id", std::int64_t{0}}}));
    // Once quest 1 is completed the manager announces nothing more: one Quest notice for quest 2.
    EXPECT_EQ(noticesSince(mark + 1), (std::vector<std::pair<NoticeType, int>>{{NoticeType::Quest, 2}}));

    // The goal is 3, and the throw made while quest 1 was current must not count: had it been
    // stored, the second of these throws would already complete the quest.
    questService->ThrowAnyItemAtChief();
    questService->ThrowAnyItemAtChief();
    EXPECT_FALSE(localData->GetQuestDataById(2)->Completed);
    questService->ThrowAnyItemAtChief();
    EXPECT_TRUE(localData->GetQuestDataById(2)->Completed);
    EXPECT_EQ(localData->GetQuestDataById(2)->Progress, 3);
}

TEST_F(Quests, PastTheLastQuestTheChainReportsAllDoneAndLeavesARecordPastTheEnd) {
    bus->Fire<OnTutorialCompleteAll>();
    Heard<CompletedAllQuestSignal> allDone(bus);
    questService->PickUpAnyItem(ItemType::Normal);
    // Outlasts the 3.5 s completion notice. Without this wait the throws would come before quest 2
    // has started.
    seconds(4.0);
    for (int i = 0; i < 3; ++i) {
        questService->ThrowAnyItemAtChief();
    }
    seconds(4.0);
    questService->PickUpAnyItem(ItemType::Food);
    EXPECT_EQ(allDone.count(), 0u);
    seconds(4.0);
    EXPECT_EQ(allDone.count(), 1u);
    // The table has three quests, yet the list ends with a record for quest 4, made when the chain
    // moved past the end. Asking for the next quest again reports all done once more.
    EXPECT_EQ(quests->ListQuest.size(), 4u);
    EXPECT_EQ(quests->ListQuest.back()->CurrentQuest, 4);
    bus->Fire<NextQuestSignal>();
    EXPECT_EQ(allDone.count(), 2u);
}

TEST_F(Quests, MiniGameGradesAdvanceTheirQuestsOnlyWhenCurrent) {
    // Quests 25 and 28 of the shipped chain: an A+ cheese hunt counts for 28 then 25, an A for 25 only.
    questTable->DeserializeFromCsv(ReadShippedTable("QuestData"));
    user->IsEnableQuest = true;
    // With quests 1 to 24 marked as done, the next-quest signal settles on 25, the first one still
    // open.
    for (int id = 1; id < 25; ++id) {
        localData->GetQuestDataById(id)->Completed = true;
    }
    bus->Fire<NextQuestSignal>();
    ASSERT_EQ(questService->CurrentQuest(), 25);
    // Neither of these may count for quest 25: the first is the wrong game in spite of its top
    // grade, the second the right game with too low a grade.
    questService->PlayMiniGame(MiniGameType::FoodChase, MiniGameGrade::APlusGrade);
    questService->PlayMiniGame(MiniGameType::CheeseHunt, MiniGameGrade::BGrade);
    EXPECT_EQ(localData->GetQuestDataById(25)->Progress, 0);
    questService->PlayMiniGame(MiniGameType::CheeseHunt, MiniGameGrade::AGrade);
    EXPECT_EQ(localData->GetQuestDataById(25)->Progress, 1);
    EXPECT_EQ(localData->GetQuestDataById(28)->Progress, 0);
}

TEST_F(Quests, TheTestersJumpReopensEveryQuestButTheLastAndAnnouncesWithoutAStart) {
    bus->Fire<OnTutorialCompleteAll>();
    for (int id = 1; id <= 3; ++id) {
        localData->GetQuestDataById(id)->Completed = true;
    }
    Heard<StartQuestSignal> started(bus);
    // The full size is taken here, not size minus one, so only notices that come after the jump
    // are compared.
    const std::size_t mark = popups->notices.size();
    manager->GoToQuest(2);
    // Quest 1 is open again too, yet quest 2 is current: the jump sets its target and does not
    // fall back to the first open quest.
    EXPECT_FALSE(localData->GetQuestDataById(1)->Completed);
    EXPECT_FALSE(localData->GetQuestDataById(2)->Completed);
    EXPECT_TRUE(localData->GetQuestDataById(3)->Completed);
    EXPECT_EQ(questService->CurrentQuest(), 2);
    EXPECT_EQ(started.count(), 0u);
    EXPECT_EQ(noticesSince(mark), (std::vector<std::pair<NoticeType, int>>{{NoticeType::Quest, 2}}));
}

} // namespace
} // namespace game::testing
