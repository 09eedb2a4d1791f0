/*
 * Plays through the decoration shop as a player would, opening it, switching tabs, tapping cells
 * and closing it, and checks the saved data, the signals, the analytics and the cells after each
 * step. A tap on an unowned item either spends coins, shows the notice that they are too few, or
 * asks for an ad, depending on the item's row in its table. Some tests replace the decoration
 * table before opening the shop to set exact prices and ad counts, while the door and wall tests
 * use the shipped rows. The presenter returned by the first opening is also read after a close and
 * reopening, since the shop keeps its tab between them.
 */
#include "game/shell/signals/ad_signals.h"
#include "game/shell/signals/context_signals.h"
#include "game/ui/decor_shop/ui_popup_decor.h"
#include "game/ui/gameplay/gameplay_screen_presenter.h"
#include "game/world/world_signals.h"
#include "menus_fixture.h"

namespace game::testing {
namespace {

// Rows must give their seven fields in this order: "1,Bed,decor_bed,0,3,TRUE,FALSE" is item 1 with
// price 0, three ads, unlocked by reward and not yet owned.
constexpr const char* kDecorHeader = "Id,Name,LocalizeIconKey,Price,AdsCount,UseReward,Unlocked\n";

class DecorShop : public MenusFixture {
protected:
    std::shared_ptr<UIPopupDecorPresenter> open() {
        auto shop = openScreen<UIPopupDecorPresenter>(true, true);
        seconds(0.5);
        return shop;
    }
    // An assertion that fails here leaves only this helper; the test that called it goes on.
    void showTab(TabType type) {
        auto* view = engine.scenes().findObjectOfType<UIPopupDecor>();
        ASSERT_NE(view, nullptr);
        for (const ShopTab& tab : view->shopTabs) {
            if (tab.tabType == type) {
                ASSERT_TRUE(tapOn(tab.tabButton->gameObject()));
            }
        }
        seconds(0.6);
    }
    // The cell of the item in the tab's list.
    DecorElement& cell(const UIPopupDecorPresenter::Cells& cells, std::int32_t id) {
        // Searches by id because a cell's place in the list need not match it. The function
        // returns a reference, so it cannot use a fatal assertion and throws instead, which also
        // fails the test.
        for (const auto& presenter : cells) {
            if (presenter->Id() == id) {
                return *presenter->View();
            }
        }
        throw std::runtime_error("no cell " + std::to_string(id));
    }
    bool tapCell(DecorElement& item) { return tapOn(item.btn->gameObject()); }
    // An object that is not set counts as hidden.
    static bool shown(const engine::Weak<engine::GameObject>& o) { return o && o->activeSelf(); }
    // Call before opening the shop, so that its cells are built from these rows. The old rows are
    // cleared first, leaving just the ones passed in.
    void replaceDecorTable(const std::string& rows) {
        auto table = scope->Resolve<DecorBlueprint>();
        table->CleanUp();
        table->DeserializeFromCsv(std::string(kDecorHeader) + rows);
    }
};

// The edge case of the price check: 300 coins against a price of 300 is enough and leaves 0.
TEST_F(DecorShop, ADoorCostingExactlyTheBalanceIsBoughtChosenAndLeavesNoCoins) {
    gameData->CurrentCoin = 300; // the Cheese Door's price
    Heard<UnlockDecorSignal> unlocks(bus);
    Heard<TriggerInter> inters(bus);
    auto shop = open();
    ASSERT_TRUE(shop);
    showTab(TabType::Door);
    ASSERT_TRUE(tapCell(cell(shop->DoorElements(), 2)));
    EXPECT_EQ(localData->CurrentCoin(), 0);
    ASSERT_EQ(unlocks.count(), 1u);
    EXPECT_EQ(unlocks.seen[0].DecorId, 2);
    EXPECT_EQ(unlocks.seen[0].TabType, TabType::Door);
    EXPECT_EQ(inters.count(), 1u);
    EXPECT_EQ(localData->CurrentDoor(), 2);
    const auto sent = analytics.named("purchase_decor_coin");
    ASSERT_EQ(sent.size(), 1u);
    // The parameters are compared with their types: the amount is a floating-point number, the
    // other two are 64-bit integers.
    EXPECT_EQ(sent[0].parameters,
              (std::vector<services::AnalyticsParameter>{{"purchase_decor_coin_id", std::int64_t{2}},
                                                         {"purchase_decor_coin_amount", 300.0},
                                                         {"purchase_decor_coin_decor_type", std::int64_t{2}}}));
    DecorElement& bought = cell(shop->DoorElements(), 2);
    EXPECT_TRUE(shown(bought.selectedBorder));
    EXPECT_FALSE(shown(bought.priceContainer)) << "an owned door shows no price";
    EXPECT_FALSE(shown(cell(shop->DoorElements(), 1).selectedBorder)) << "the highlight moved";
}

TEST_F(DecorShop, OneCoinShortOnlyShowsTheNoticeAndHighlightsTheTappedWall) {
    gameData->CurrentCoin = 249; // the Cheese Tiles cost 250
    // Gives the highlight a known place to start from. It moves to the tapped wall 2 although the
    // saved choice stays at 1, so the highlight follows the tap and not the purchase.
    gameData->CurrentWall = 1;
    Heard<UnlockDecorSignal> unlocks(bus);
    Heard<OnNotEnoughMoneyDecorSignal> short_(bus);
    auto shop = open();
    showTab(TabType::Wall);
    ASSERT_TRUE(tapCell(cell(shop->WallElements(), 2)));
    EXPECT_EQ(localData->CurrentCoin(), 249);
    EXPECT_EQ(unlocks.count(), 0u);
    EXPECT_EQ(short_.count(), 1u);
    EXPECT_EQ(localData->CurrentWall(), 1);
    EXPECT_TRUE(shown(cell(shop->WallElements(), 2).selectedBorder));
    EXPECT_FALSE(shown(cell(shop->WallElements(), 1).selectedBorder));
    EXPECT_TRUE(analytics.named("purchase_decor_coin").empty());
    // The notice is looked at twice: about 0.5 s after the tap it is almost opaque, and at about
    // 1.1 s it has almost gone.
    seconds(0.5);
    auto* view = engine.scenes().findObjectOfType<UIPopupDecor>();
    EXPECT_GT(view->NoticeNotEnoughMoney->alpha, 0.9f) << "the notice faded in";
    seconds(0.6);
    EXPECT_LT(view->NoticeNotEnoughMoney->alpha, 0.1f) << "and out again";
}

// The price is compared as a float and taken without its fraction.
struct DecorPriceCase {
    // Kept as text because it is pasted into the table row, so the table's own parsing of
    // fractions is tested as well.
    const char* price;
    std::int32_t balance;
    // The balance expected after the tap; it equals the one before when the purchase is refused.
    std::int32_t after;
    bool bought;
};

class DecorShopPrices : public DecorShop, public ::testing::WithParamInterface<DecorPriceCase> {};

TEST_P(DecorShopPrices, ADecorationIsBoughtWhenThePriceIsAtMostTheBalance) {
    const DecorPriceCase& c = GetParam();
    // No ads and no reward, so coins are the only way to get the item.
    replaceDecorTable(std::string("1,Bed,decor_bed,") + c.price + ",0,FALSE,FALSE\n");
    gameData->CurrentCoin = c.balance;
    Heard<OnNotEnoughMoneyDecorSignal> short_(bus);
    auto shop = open();
    ASSERT_TRUE(tapCell(cell(shop->DecorElements(), 1)));
    EXPECT_EQ(localData->CurrentCoin(), c.after);
    EXPECT_EQ(localData->GetDecorDataById(1)->Unlocked, c.bought);
    EXPECT_EQ(short_.count(), c.bought ? 0u : 1u);
}

// At 99.9 the item is affordable with 100 coins and takes 99, leaving 1. The price of 100.5 is
// refused with 100 coins and 0.5 with none, although their whole parts would be covered: the
// fraction counts in the comparison and is dropped only in the payment.
INSTANTIATE_TEST_SUITE_P(Prices, DecorShopPrices,
                         ::testing::Values(DecorPriceCase{"99.9", 100, 1, true}, DecorPriceCase{"100", 100, 0, true},
                                           DecorPriceCase{"100.5", 100, 100, false},
                                           DecorPriceCase{"0.5", 0, 0, false}));

TEST_F(DecorShop, ADecorationNeedingThreeAdsUnlocksOnTheThirdWatchedAd) {
    replaceDecorTable("1,Bed,decor_bed,0,3,TRUE,FALSE\n");
    Heard<UnlockDecorSignal> unlocks(bus);
    auto shop = open();
    DecorElement& item = cell(shop->DecorElements(), 1);
    EXPECT_TRUE(shown(item.ads));
    // The first tap asks for an ad that is not watched to its end, so the count stays at 0 and
    // three more taps are still needed.
    ads->watch = false;
    ASSERT_TRUE(tapCell(item));
    EXPECT_EQ(localData->GetDecorDataById(1)->CurrentAdsCount, 0) << "an ad not watched counts nothing";
    ads->watch = true;
    for (int watched = 1; watched <= 2; ++watched) {
        ASSERT_TRUE(tapCell(item));
        EXPECT_EQ(unlocks.count(), 0u) << watched;
    }
    ASSERT_TRUE(tapCell(item));
    ASSERT_EQ(unlocks.count(), 1u);
    EXPECT_TRUE(localData->GetDecorDataById(1)->Unlocked);
    // Four requests for three counted ads, because the unwatched one was asked for too.
    EXPECT_EQ(ads->asked, std::vector<std::string>(4, "reward_unlock_decor_1"));
    EXPECT_FALSE(shown(item.ads)) << "the unlock refreshed the tab";
    EXPECT_TRUE(shown(item.selectedBorder));
}

// One of the three ads is enough to make the door the current one, while it stays locked and still
// shows its ad mark.
TEST_F(DecorShop, AnAdForADoorMakesItCurrentBeforeItIsUnlocked) {
    auto shop = open();
    showTab(TabType::Door);
    DecorElement& gate = cell(shop->DoorElements(), 3); // three ads
    ASSERT_TRUE(tapCell(gate));
    EXPECT_EQ(localData->CurrentDoor(), 3);
    EXPECT_FALSE(localData->GetDoorDataById(3)->Unlocked);
    EXPECT_TRUE(shown(gate.ads));
    // Starts listening after the tap, so the two signals counted are those sent by the close: the
    // door first, then the wall.
    Heard<SelectDecorSignal> selects(bus);
    run([&] { shop->OnCloseScreen(); });
    ASSERT_EQ(selects.count(), 2u);
    EXPECT_EQ(selects.seen[0].TabType, TabType::Door);
    EXPECT_EQ(selects.seen[0].DecorId, 3);
    EXPECT_EQ(selects.seen[1].TabType, TabType::Wall);
}

// The lesson's end is remembered in the tutorial data. The first close sets that flag, asks for
// the next tutorial step and leaves the heads-up display closed; the second finds the flag set,
// asks for no further step and brings the display back.
TEST_F(DecorShop, TheFirstCloseEndsTheDecorLessonAndALaterCloseReopensTheHud) {
    Heard<NextStepTutorial> steps(bus);
    Heard<OnDecorContext> context(bus);
    auto shop = open();
    EXPECT_TRUE(visible("tutorialHand"));
    ASSERT_TRUE(tap("closeButton"));
    seconds(1.0);
    EXPECT_FALSE(opened<UIPopupDecor>());
    EXPECT_TRUE(tutorial->TutorialDecor);
    EXPECT_EQ(steps.count(), 1u);
    ASSERT_EQ(context.count(), 1u);
    EXPECT_TRUE(context.seen[0].IsActive);
    EXPECT_EQ(analytics.named("tut_tap_btn_decor_item").size(), 1u);
    EXPECT_FALSE(opened<GameplayInputView>());

    open();
    EXPECT_FALSE(visible("tutorialHand"));
    ASSERT_TRUE(tap("closeButton"));
    seconds(1.0);
    // Still the one request from the first close, since the listener has been on the bus
    // throughout.
    EXPECT_EQ(steps.count(), 1u);
    EXPECT_TRUE(opened<GameplayInputView>()) << "the heads-up display comes back";
}

TEST_F(DecorShop, ReopeningShowsEachCellOnceAndTheTabItClosedOn) {
    auto shop = open();
    showTab(TabType::Wall);
    ASSERT_TRUE(tap("closeButton"));
    seconds(1.0);
    // Begins between the close and the reopening, so the first signal it holds is the reopening's
    // own choice of tab.
    Heard<OnChangeDecorTabSignal> tabs(bus);
    open();
    EXPECT_EQ(shop->CurrentTab(), TabType::Wall);
    ASSERT_FALSE(tabs.seen.empty());
    EXPECT_EQ(tabs.seen[0].tabType, TabType::Wall);
    EXPECT_EQ(shop->WallElements().size(), scope->Resolve<WallBlueprint>()->Count());
    EXPECT_EQ(shop->DoorElements().size(), scope->Resolve<DoorBlueprint>()->Count());
    auto* view = engine.scenes().findObjectOfType<UIPopupDecor>();
    // Counts the visible children of the tab itself, not the presenter's list. Cells left over
    // from the first opening would double it: with 5 walls, 10 would be active.
    std::size_t active = 0;
    for (const ShopTab& tab : view->shopTabs) {
        if (tab.tabType == TabType::Wall) {
            for (std::size_t i = 0; i < tab.tabContent->gameObject().childCount(); ++i) {
                active += tab.tabContent->gameObject().child(i).activeSelf() ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(active, shop->WallElements().size());
    // Taken after the reopening has sent its signals, so any increase could come only from tapping
    // the tab that is already shown.
    const std::size_t before = tabs.count();
    showTab(TabType::Wall);
    EXPECT_EQ(tabs.count(), before) << "the tab already shown changes nothing";
}

// Ownership given by the table's row must reach the saved data when the shop opens, without a
// purchase. Door 1 then carries the mark of the chosen item and neither price nor ads, while door
// 2, not owned, still shows its price.
TEST_F(DecorShop, ADoorOwnedFromTheTableIsOwnedAtTheFirstOpening) {
    auto shop = open();
    showTab(TabType::Door);
    EXPECT_TRUE(localData->GetDoorDataById(1)->Unlocked);
    DecorElement& wooden = cell(shop->DoorElements(), 1);
    EXPECT_TRUE(shown(wooden.selected));
    EXPECT_FALSE(shown(wooden.priceContainer));
    EXPECT_FALSE(shown(wooden.ads));
    EXPECT_EQ(cell(shop->DoorElements(), 2).txtPrice->text, "300");
}

} // namespace
} // namespace game::testing
