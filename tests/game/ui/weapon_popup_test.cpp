/*
 * Drives the weapon shop through real taps and checks what follows: coins, unlock state, analytics
 * events, bus signals and which buttons a cell shows. A test prepares coins, tutorial state or the
 * weapon table first, then opens the popup, since the cells are built from that data, and finds a
 * cell by weapon id. Heard recorders are created before the tap whose signals they count. Closing
 * takes time, so a test runs the clock before it expects the popup to be gone.
 */
#include "game/player/player_signals.h"
#include "game/shell/signals/ad_signals.h"
#include "game/ui/weapon_popup/popup_weapon.h"
#include "game/world/world_signals.h"
#include "menus_fixture.h"

namespace game::testing {
namespace {

class WeaponPopup : public MenusFixture {
protected:
    // Marks the tutorial step as done, so that the shop opens without the tutorial overlay; the
    // overlay's own test sets it back to false before opening. `tutorial` must already exist when
    // MenusFixture's constructor returns.
    WeaponPopup() { tutorial->TutorialThrowAtChef = true; }
    std::shared_ptr<PopupWeaponPresenter> open() { return openScreen<PopupWeaponPresenter>(true, true); }
    // Matches on Index, not on position, because hidden or dropped rows leave gaps in the ids. A
    // missing cell throws, which fails the test instead of handing back a bad reference. Look the
    // cell up again after a close, since the cells are given up then.
    WeaponItemView& cell(const PopupWeaponPresenter& popup, std::int32_t id) {
        for (const auto& presenter : popup.Cells()) {
            if (presenter->Index() == id) {
                return *presenter->View();
            }
        }
        throw std::runtime_error("no weapon cell " + std::to_string(id));
    }
    // An empty or expired weak reference counts as not shown. It reads the button's own active
    // flag, so a hidden parent does not change the answer.
    static bool shown(const engine::Weak<engine::Button>& b) { return b && b->gameObject().activeSelf(); }
    // Call this before open(). The old rows are cleaned out first so that just the given ones
    // remain; each row needs 15 values in the header's order and ends with a newline.
    void replaceWeaponTable(const std::string& rows) {
        auto table = scope->Resolve<WeaponBlueprint>();
        table->CleanUp();
        table->DeserializeFromCsv("WeaponID,WeaponName,TemplateKey,TimeUseItem,BonusCoins,PriceType,PriceValue,"
                                  "EffectDuration,ImgView,BackgroundImage,KeyNameLocalize,Priority,NeedRecycle,"
                                  "IsAvailable,IsShow\n" +
                                  rows);
    }
};

TEST_F(WeaponPopup, AWeaponBoughtWithCoinsIsUsedIntoTheRatsPawAndTheShopCloses) {
    gameData->CurrentCoin = 100;
    auto popup = open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Cells().size(), scope->Resolve<WeaponBlueprint>()->Count());
    WeaponItemView& electric = cell(*popup, 1); // 60 coins
    EXPECT_TRUE(shown(electric.BtnBuyCoin));
    EXPECT_FALSE(shown(electric.BtnUse));
    EXPECT_EQ(electric.TxtPrice->text, "60");
    // The price of 60 is taken from 100 coins, which leaves 40. The same cell then swaps its buy
    // button for its use button without the popup being opened again.
    ASSERT_TRUE(tapOn(electric.BtnBuyCoin->gameObject()));
    EXPECT_EQ(localData->CurrentCoin(), 40);
    EXPECT_TRUE(localData->GetWeaponDataById(1)->Unlocked);
    EXPECT_FALSE(shown(electric.BtnBuyCoin));
    EXPECT_TRUE(shown(electric.BtnUse));
    const auto bought = analytics.named("rat_buy_reward_weapon");
    // An assertion that stops the test, since the next line indexes the first event.
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].parameters, (std::vector<services::AnalyticsParameter>{{"buy_weapon_id", std::int64_t{1}}}));

    Heard<SpawnItemElementSignal> spawned(bus);
    Heard<TriggerInter> inters(bus);
    ASSERT_TRUE(tapOn(electric.BtnUse->gameObject()));
    // The result of this second tap is ignored on purpose: whether or not it lands, it must not
    // spawn a second item.
    tapOn(electric.BtnUse->gameObject());
    ASSERT_EQ(spawned.count(), 1u) << "the first use's close disables every use button";
    EXPECT_EQ(spawned.seen[0].ItemKey, "Weapon_Electric");
    EXPECT_EQ(spawned.seen[0].WeaponName, WeaponName::Electric);
    EXPECT_EQ(inters.count(), 1u);
    // Gives the closing time to finish. The presenter outlives its view because `popup` still
    // holds it, so its emptied cell list can be read.
    seconds(1.0);
    EXPECT_FALSE(opened<UIPopupWeapon>());
    EXPECT_TRUE(popup->Cells().empty()) << "the cells went back to the pool";

    // The returned pointer is dropped: the next check reads through the old `popup`, so it also
    // shows that the second opening fills the same presenter with cells again.
    open();
    EXPECT_TRUE(shown(cell(*popup, 1).BtnUse)) << "a weapon bought once stays bought";
}

TEST_F(WeaponPopup, TooFewCoinsOnlyFadeTheNoticeInAndOut) {
    // Ten coins against a price of 60, so the purchase must leave balance, unlock state and
    // analytics untouched.
    gameData->CurrentCoin = 10;
    auto popup = open();
    WeaponItemView& electric = cell(*popup, 1);
    ASSERT_TRUE(tapOn(electric.BtnBuyCoin->gameObject()));
    EXPECT_EQ(localData->CurrentCoin(), 10);
    EXPECT_FALSE(localData->GetWeaponDataById(1)->Unlocked);
    EXPECT_TRUE(analytics.named("rat_buy_reward_weapon").empty());
    auto* view = engine.scenes().findObjectOfType<UIPopupWeapon>();
    // Two samples of one fade: near full at 0.5 seconds after the tap and near zero at 1.1
    // seconds.
    seconds(0.5);
    EXPECT_GT(view->NoticeMoney->alpha, 0.9f);
    seconds(0.6);
    EXPECT_LT(view->NoticeMoney->alpha, 0.1f);
}

TEST_F(WeaponPopup, AWatchedAdUnlocksAWeaponAndOneNotWatchedUnlocksNothing) {
    auto popup = open();
    WeaponItemView& cockroach = cell(*popup, 5); // a reward weapon
    EXPECT_TRUE(shown(cockroach.BtnBuyAds));
    // The fake ad service now reports the ad as not watched. The weapon stays locked, yet the view
    // event is already counted.
    ads->watch = false;
    ASSERT_TRUE(tapOn(cockroach.BtnBuyAds->gameObject()));
    EXPECT_FALSE(localData->GetWeaponDataById(5)->Unlocked);
    EXPECT_EQ(analytics.named("rat_view_reward_weapon").size(), 1u) << "sent before the ad";
    ads->watch = true;
    ASSERT_TRUE(tapOn(cockroach.BtnBuyAds->gameObject()));
    EXPECT_TRUE(localData->GetWeaponDataById(5)->Unlocked);
    EXPECT_TRUE(shown(cockroach.BtnUse));
    // One request per tap, the refused one included, with the weapon id as the suffix of the
    // placement name.
    EXPECT_EQ(ads->asked, (std::vector<std::string>{"reward_unlock_weapon_5", "reward_unlock_weapon_5"}));
    const auto viewed = analytics.named("rat_view_reward_weapon");
    ASSERT_EQ(viewed.size(), 2u);
    EXPECT_EQ(viewed[1].parameters, (std::vector<services::AnalyticsParameter>{{"weapon_id", std::int64_t{5}}}));
}

TEST_F(WeaponPopup, TheTutorialOverlayHandsOutTheDiscoBall) {
    // Undoes what the fixture's constructor set, and must come before open() for the overlay to
    // appear.
    tutorial->TutorialThrowAtChef = false;
    Heard<SpawnItemElementSignal> spawned(bus);
    Heard<NextStepTutorial> steps(bus);
    open();
    EXPECT_TRUE(visible("TutorialShop"));
    // The overlay's button bypasses the cells: no purchase is made and no coins are set, yet it
    // spawns the item, moves the tutorial on one step and closes the popup.
    ASSERT_TRUE(tap("BtnUseWeaponTut"));
    ASSERT_EQ(spawned.count(), 1u);
    EXPECT_EQ(spawned.seen[0].WeaponName, WeaponName::DiscoBall);
    EXPECT_EQ(spawned.seen[0].ItemKey, "Weapon_DiscoBall");
    EXPECT_EQ(steps.count(), 1u);
    seconds(1.0);
    EXPECT_FALSE(opened<UIPopupWeapon>());
}

TEST_F(WeaponPopup, RowsHiddenUnavailableOrMisnamedShowAsTheyShould) {
    // The last two columns are IsAvailable and IsShow. Row 1 is shown but unavailable, row 2 is
    // hidden, row 3 has an unknown weapon name, row 4 gives its price type as a number and row 5
    // is an ordinary reward row.
    replaceWeaponTable("1,Electric,Weapon_Electric,1,0,Coins,60,3,weapon_electric,bg,name,1,FALSE,FALSE,TRUE\n"
                       "2,DiscoBall,Weapon_DiscoBall,1,0,Coins,30,5,weapon_disco_ball,bg,name,2,TRUE,TRUE,FALSE\n"
                       "3,NoSuchWeapon,Weapon_X,1,0,Coins,30,5,weapon_x,bg,name,3,TRUE,TRUE,TRUE\n"
                       "4,Shit,Weapon_Shit,1,0,1,20,4,weapon_shit,bg,name,4,TRUE,TRUE,TRUE\n"
                       "5,Cockroach,Weapon_Cockroach,1,0,Reward,1,6,weapon_cockroach,bg,name,5,TRUE,TRUE,TRUE\n");
    auto popup = open();
    ASSERT_TRUE(popup);
    std::vector<std::int32_t> ids;
    for (const auto& presenter : popup->Cells()) {
        ids.push_back(presenter->Index());
    }
    // Not shown: no cell; a name that is no weapon: that row's cell only is dropped (with an error line).
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 4, 5}));
    // An unavailable weapon still gets a cell, but with a fixed title in place of its own name and
    // a download button in place of buying or using, although its row has a coin price.
    WeaponItemView& unavailable = cell(*popup, 1);
    EXPECT_EQ(unavailable.TxtItemName->text, "Game Name");
    EXPECT_TRUE(shown(unavailable.BtnDownload));
    EXPECT_TRUE(unavailable.ImgAds->gameObject().activeSelf());
    EXPECT_FALSE(shown(unavailable.BtnBuyCoin));
    EXPECT_FALSE(shown(unavailable.BtnUse));
    WeaponItemView& reward = cell(*popup, 4); // "1" is the Reward price type
    EXPECT_TRUE(shown(reward.BtnBuyAds));
}

} // namespace
} // namespace game::testing
