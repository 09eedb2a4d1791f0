/*
 * Follows the rat children through orders, meals and levels in the shipped world. The tests let
 * game time pass until an order comes, or set a saved level directly, and then feed a child by
 * firing the feeding signal. The results are read from the saved record, the signals heard, the
 * notices, the analytics events and the scene objects. Thresholds, rewards and scales are taken
 * from the shipped table and not written out as numbers, and the child and food of an order are
 * read from its signal, so a test does not depend on which were chosen.
 */
#include "engine/core/engine.h"
#include "game/ratchild/rat_child_control.h"
#include "game/ratchild/rat_child_manager.h"
#include "game/ratchild/rat_child_status.h"
#include "game/shell/signals/ad_signals.h"
#include "game/world/env_fixture.h"

#include <string>
#include <vector>

namespace game {
namespace {

using services::AnalyticsEvent;
using testing::Heard;
using testing::Shipped;

// The rat children in the shipped world, with the tutorial finished so that orders run.
class RatChildren : public testing::EnvWorld {
protected:
    void BeforeLoad() override { tutorial->TutorialCompleted = true; }

    RatChildControl& child(int ratId) { return component<RatChildControl>("RatChildren/RatChild" + std::to_string(ratId)); }
    std::shared_ptr<RatChildData> record(int ratId) { return localData->GetRatDataById(ratId); }
    // Searches the table by child and level, and throws when there is no such row, so a wrong pair
    // ends the test at once and not with a bad reference.
    const RatChildRecord& row(int ratId, int level) {
        for (const auto& [id, r] : testing::ShippedTable<RatChildBlueprint>()) {
            if (r.RatId == ratId && r.Level == level) {
                return r;
            }
        }
        throw std::runtime_error("no row");
    }
    const FoodRecord& food(int id) { return testing::ShippedTable<FoodBlueprint>().GetDataById(id); }
    // The value is the experience before any bonus for an order; the food's id and name are sent
    // together as they stand in its record.
    void feed(int ratId, const FoodRecord& f, int value) {
        bus->Fire(RatChildFeedingSignal{ratId, f.Id, f.Name, value});
    }
    int progress(AchievementType type) {
        return scope->Resolve<AchievementHandleService>()->GetAchievementProgressValueById(static_cast<int>(type));
    }
    // Throws when the name is absent, and std::get throws as well when the value is not stored as
    // a 64-bit integer, so a change of type shows up like a change of name.
    static std::int64_t param(const AnalyticsEvent& e, const std::string& name) {
        for (const auto& p : e.parameters) {
            if (p.name == name) {
                return std::get<std::int64_t>(p.value);
            }
        }
        throw std::runtime_error("no parameter " + name);
    }
    std::vector<NoticeType> notices() const {
        std::vector<NoticeType> types;
        for (const auto& n : popups->notices) {
            types.push_back(n.Type);
        }
        return types;
    }

    // The listeners are made once the world is up, so their counts do not include signals fired
    // during loading.
    void SetUp() override {
        EnvWorld::SetUp();
        heardOrders = std::make_unique<Heard<FoodRequireSignal>>(bus);
        heardEnds = std::make_unique<Heard<EndFoodRequireSignal>>(bus);
        heardLevelUps = std::make_unique<Heard<RatChildLevelUpSignal>>(bus);
        heardInters = std::make_unique<Heard<TriggerInter>>(bus);
    }
    void TearDown() override {
        heardOrders.reset();
        heardEnds.reset();
        heardLevelUps.reset();
        heardInters.reset();
    }

    std::unique_ptr<Heard<FoodRequireSignal>> heardOrders;
    std::unique_ptr<Heard<EndFoodRequireSignal>> heardEnds;
    std::unique_ptr<Heard<RatChildLevelUpSignal>> heardLevelUps;
    std::unique_ptr<Heard<TriggerInter>> heardInters;
};

TEST_F(RatChildren, AnOrderedFoodGivesDoubleExperienceAndALevelUpWithItsReward) {
    // The first order comes after about a minute: none at 59 s, one at 60.5 s.
    wait(59.0);
    EXPECT_EQ(heardOrders->count(), 0u);
    seconds(1.5);
    ASSERT_EQ(heardOrders->count(), 1u);
    // A copy, so it stays valid when later signals make the listener's list grow.
    const FoodRequireSignal order = heardOrders->seen[0];
    EXPECT_GE(order.FoodID, 6);
    EXPECT_LE(order.FoodID, 12);
    EXPECT_EQ(order.FoodName, food(order.FoodID).Name);
    EXPECT_EQ(order.RatAvatar, row(order.RatID, 1).ImgAvatar);
    EXPECT_EQ(notices(), std::vector<NoticeType>{NoticeType::RatKidOrder});
    ASSERT_TRUE(child(order.RatID).IsRequired());

    // 2 x 12 covers the first threshold and no more.
    const int r = order.RatID;
    const int before = localData->CurrentRatReward();
    feed(r, food(order.FoodID), 12);
    EXPECT_EQ(record(r)->Level, 2);
    // The ordered food doubles 12 to 24. The level 2 threshold is taken off and the rest is kept
    // towards the next level; the reward comes from the row of the level reached.
    EXPECT_EQ(record(r)->CurrentExp, 24 - row(r, 2).ExpToLevelUp);
    EXPECT_EQ(localData->CurrentRatReward(), before + row(r, 2).RewardCoin);
    // Eating also makes this child the current one, and it is the same object as the saved record.
    EXPECT_EQ(localData->CurrentRatChild(), record(r));
    EXPECT_EQ(heardEnds->count(), 1u);
    EXPECT_FALSE(child(r).IsRequired());
    EXPECT_EQ(progress(AchievementType::TrashGourmet), 1);
    const auto placed = analytics.named("rat_order");
    ASSERT_EQ(placed.size(), 1u);
    // The first parameter carries the child; the other two both carry the ordered food.
    EXPECT_EQ(param(placed[0], "rat_order_id"), r);
    EXPECT_EQ(param(placed[0], "rat_order_order_id"), order.FoodID);
    EXPECT_EQ(param(placed[0], "rat_order_food_id"), order.FoodID);
    const auto levelled = analytics.named("rat_level_up");
    ASSERT_EQ(levelled.size(), 1u);
    EXPECT_EQ(param(levelled[0], "rat_level_up_level_id"), 2);

    // The level-up popup is asked for a second later, with an ad break.
    seconds(0.9);
    EXPECT_EQ(heardLevelUps->count(), 0u);
    seconds(0.2);
    ASSERT_EQ(heardLevelUps->count(), 1u);
    EXPECT_EQ(heardLevelUps->seen[0].Level, 2);
    EXPECT_EQ(heardLevelUps->seen[0].RatId, r);
    EXPECT_EQ(heardLevelUps->seen[0].Reward, row(r, 2).RewardCoin);
    EXPECT_EQ(heardInters->count(), 1u);
}

TEST_F(RatChildren, AWrongFoodChangesNothingAndTheOrderCycleGoesOn) {
    wait(60.5);
    ASSERT_EQ(heardOrders->count(), 1u);
    const FoodRequireSignal order = heardOrders->seen[0];
    // Another food from the range that can be ordered, so it is refused for not matching this
    // order and not for being something nobody asks for.
    const int wrong = order.FoodID == 6 ? 7 : 6;
    feed(order.RatID, food(wrong), 10);
    // While an order is open, a wrong food gives no experience at all, not even the plain value.
    EXPECT_EQ(record(order.RatID)->CurrentExp, 0);
    EXPECT_TRUE(child(order.RatID).IsRequired());
    EXPECT_EQ(notices().back(), NoticeType::WrongOrder);
    EXPECT_EQ(heardEnds->count(), 0u);

    // The window ends a minute after the order, the next order comes half a minute after that.
    wait(58.0);
    EXPECT_EQ(heardEnds->count(), 0u);
    seconds(2.5);
    EXPECT_EQ(heardEnds->count(), 1u);
    EXPECT_FALSE(child(order.RatID).IsRequired());
    wait(28.0);
    EXPECT_EQ(heardOrders->count(), 1u);
    seconds(2.0);
    EXPECT_EQ(heardOrders->count(), 2u);

    // A paused game holds the clocks.
    engine.setTimeScale(0.0f);
    wait(10.0);
    EXPECT_EQ(heardEnds->count(), 1u);
    EXPECT_EQ(heardOrders->count(), 2u);
    engine.setTimeScale(1.0f);
}

TEST_F(RatChildren, ExperienceOverTwoThresholdsRaisesTwoLevelsAndBothSignalsCarryTheLast) {
    const int before = localData->CurrentRatReward();
    // No order is open yet, so the value counts once. Taking off the level 2 threshold and then
    // the level 3 one leaves 1, and both rewards are paid.
    const int need = row(1, 2).ExpToLevelUp + row(1, 3).ExpToLevelUp;
    feed(1, food(1), need + 1);
    EXPECT_EQ(record(1)->Level, 3);
    EXPECT_EQ(record(1)->CurrentExp, 1);
    EXPECT_EQ(localData->CurrentRatReward(), before + row(1, 2).RewardCoin + row(1, 3).RewardCoin);
    EXPECT_EQ(progress(AchievementType::LevelUpBabyRatTo3), 1);
    seconds(1.1);
    ASSERT_EQ(heardLevelUps->count(), 2u);
    // Neither signal mentions level 2: the number of signals tells how many levels were gained,
    // and their contents only where the child ended up.
    for (const auto& signal : heardLevelUps->seen) {
        EXPECT_EQ(signal.Level, 3);
        EXPECT_EQ(signal.Reward, row(1, 3).RewardCoin);
    }
    // The model grew with the level: the body takes the table's scale, the colliders twice it.
    EXPECT_FLOAT_EQ(object("RatChildren/RatChild1/Body").transform().localScale().x, row(1, 3).ScaleValue);
    auto& status = component<RatChildStatus>("RatChildren/RatChild1/Status");
    EXPECT_EQ(status.levelText->text, "等级 3");
}

TEST_F(RatChildren, TheLastLevelSetsTheMaximumAndSignalsLaterThenEatingStops) {
    const int last = scope->Resolve<IRatProgressionService>()->GetMaxLevel(2);
    ASSERT_EQ(last, 15);
    record(2)->Level = last - 1;
    // The level was written straight into the record, so this signal is what tells the child in
    // the scene about it.
    bus->Fire(RatKidLevelCreativeSignal{2});
    // Exactly the threshold and nothing over: reaching it is enough to gain the level.
    feed(2, food(1), row(2, last).ExpToLevelUp);
    EXPECT_EQ(record(2)->Level, last);
    EXPECT_TRUE(record(2)->IsMaxLevel);
    EXPECT_EQ(child(2).CurrentAnim(), RatKidAnim::RatKidLevelMax);
    EXPECT_EQ(progress(AchievementType::RaiseAdultRat), 1);
    // An ordinary level-up would have been signalled after 1 s. The total here is 1.2 s and then
    // 2.6 s, on either side of the 2.5 s delay of the last level.
    seconds(1.2);
    EXPECT_EQ(heardLevelUps->count(), 0u) << "the last level's signal waits 2.5 s";
    ASSERT_EQ(analytics.named("rat_max_level").size(), 1u);
    EXPECT_EQ(param(analytics.named("rat_max_level")[0], "rat_max_level_id"), 2);
    seconds(1.4);
    ASSERT_EQ(heardLevelUps->count(), 1u);
    EXPECT_EQ(heardLevelUps->seen[0].Level, last);
    EXPECT_EQ(component<RatChildStatus>("RatChildren/RatChild2/Status").levelText->text, "Max Level");

    // At the top a child eats for nothing.
    const int exp = record(2)->CurrentExp;
    feed(2, food(1), 50);
    EXPECT_EQ(record(2)->CurrentExp, exp);
    EXPECT_EQ(record(2)->Level, last);
}

class AllRatChildrenGrown : public RatChildren {
protected:
    // The base hook is called first to keep the tutorial finished; otherwise orders would stay
    // away for that reason and the test would prove nothing. The grown children are in the saved
    // data before the world loads and finds them there.
    void BeforeLoad() override {
        RatChildren::BeforeLoad();
        for (int id = 1; id <= 3; ++id) {
            auto data = std::make_shared<RatChildData>();
            data->Id = id;
            data->Level = 15;
            data->IsMaxLevel = true;
            gameData->RatChildDatas.push_back(data);
        }
    }
};

TEST_F(AllRatChildrenGrown, NoOrderIsEverPlaced) {
    // Well beyond the minute after which a first order would otherwise have come.
    wait(100.0);
    EXPECT_EQ(heardOrders->count(), 0u);
    EXPECT_TRUE(popups->notices.empty());
}

// A saved level past the child's rows (the creative popup allows up to 15 whatever the table holds) counts as the
// top: the child neither eats nor reads a missing row.
TEST_F(RatChildren, ASavedLevelPastTheTableCountsAsTheTop) {
    record(3)->Level = 40;
    bus->Fire(RatKidLevelCreativeSignal{3});
    feed(3, food(1), 30);
    EXPECT_EQ(record(3)->Level, 40);
    EXPECT_EQ(record(3)->CurrentExp, 0);
    EXPECT_EQ(component<RatChildStatus>("RatChildren/RatChild3/Status").levelText->text, "Max Level");
}

// An unknown food name is no food: it never matches an order, and nothing throws mid-meal.
TEST_F(RatChildren, AFoodNameThatIsNoFoodIsNotTheOrderedOne) {
    wait(60.5);
    ASSERT_EQ(heardOrders->count(), 1u);
    const int r = heardOrders->seen[0].RatID;
    // Fired by hand because feed() needs a food record, and no record goes with this name. The
    // order stays open and the meal is reported as wrong, just like a real food that was not
    // ordered.
    bus->Fire(RatChildFeedingSignal{r, 99, "Pebble", 10});
    EXPECT_TRUE(child(r).IsRequired());
    EXPECT_EQ(notices().back(), NoticeType::WrongOrder);
}

} // namespace
} // namespace game
