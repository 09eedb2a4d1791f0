/*
 * Presses the buttons of the creative popup and checks what reaches the saved data, the signal bus
 * and the interface service. The fixture builds a container from the shipped tables and
 * first-start progress, opens the popup through the real screen manager and keeps a pointer to its
 * view. A test then fills input fields, presses a button and reads the outcome back through the
 * local data service or from the signals heard. The interface service is replaced by a counter, so
 * hiding and showing can be told apart without a real interface.
 */
#include "framework/ui/screen_manager.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/progress_fixture.h"
#include "game/shell/services/ui_service.h"
#include "game/shell/ui_fixture.h"
#include "game/ui/creative_popup/ui_popup_creative.h"
#include "game/world/env_fixture.h"
#include "game/world/world_signals.h"

#include <algorithm>
#include <optional>
#include <string>

namespace game {
namespace {

using testing::Heard;
using testing::Shipped;

class CountingUI : public IUIService {
public:
    void HideAllUICache() override {}
    void ShowCachedUI() override {}
    void HideAllUINotBlockRaycast() override { ++hides; }
    void ShowCachedUINotBlockRaycast() override { ++shows; }
    int hides = 0;
    int shows = 0;
};

// The creative popup from its own template over the screen manager, on the shipped tables.
class CreativePopup : public testing::UIFixture, protected testing::FirstStartProgress {
protected:
    // The order matters: the view's template is registered before the container is built, and the
    // screen can only be opened once the manager is resolved and the scene has started. The open
    // runs as a forgotten task, so a second of game time passes before the view is searched for.
    // If the search finds nothing, view stays null, which the first test checks.
    CreativePopup() {
        RegisterCreativePopupView(*templates);
        build([this](framework::di::ContainerBuilder& b) {
            b.RegisterInstance<IUIService>(ui);
            b.RegisterInstance(Shipped<DecorBlueprint>()).AsSelf();
            b.RegisterInstance(Shipped<WallBlueprint>()).AsSelf();
            b.RegisterInstance(Shipped<DoorBlueprint>()).AsSelf();
            b.RegisterInstance(Shipped<QuestBlueprint>()).AsSelf();
            b.RegisterInstance(gameData).AsSelf();
            b.RegisterInstance(user).AsSelf();
            b.RegisterInstance(tutorial).AsSelf();
            b.RegisterInstance(Shipped<GameModeBlueprint>()).AsSelf();
            b.RegisterInstance(Shipped<MiniGameBlueprint>()).AsSelf();
            b.RegisterInstance(std::make_shared<ListAchievementData>()).AsSelf();
            b.RegisterInstance(std::make_shared<ListMiniGameData>()).AsSelf();
            b.RegisterInstance(std::make_shared<ListWeaponData>()).AsSelf();
            b.RegisterInstance(std::make_shared<ListQuestData>()).AsSelf();
            b.Register<LocalDataHandleService>(framework::di::Lifetime::Singleton).AsSelf();
        });
        manager = std::dynamic_pointer_cast<framework::ScreenManager>(scope->Resolve<framework::IScreenManager>());
        localData = scope->Resolve<LocalDataHandleService>();
        start();
        manager->OpenScreen<UIPopupCreativePresenter>(true, true).forget();
        seconds(1.0);
        view = engine.scenes().findObjectOfType<UIPopupCreativeView>(true);
    }

    void type(engine::Weak<engine::InputField>& field, const std::string& text) { field->setText(text); }
    // Looks for the presenter by its dynamic type among the active screens, so a view object that
    // merely still exists in the scene does not count as open.
    bool isOpen() const {
        return std::any_of(manager->ActiveScreens().begin(), manager->ActiveScreens().end(),
                           [](const auto& p) { return dynamic_cast<UIPopupCreativePresenter*>(p.get()) != nullptr; });
    }

    std::shared_ptr<CountingUI> ui = std::make_shared<CountingUI>();
    std::shared_ptr<framework::ScreenManager> manager;
    std::shared_ptr<LocalDataHandleService> localData;
    UIPopupCreativeView* view = nullptr;
};

TEST_F(CreativePopup, SetsALevelOnlyForAChildAndLevelInRange) {
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->BtnApplyLevel && view->RatKidIDInputField && view->RatKidLevelInputField);
    Heard<RatKidLevelCreativeSignal> refreshed{bus};
    struct Case {
        std::string id, level;
        std::optional<int> set;
    };
    // Children 1 to 3 and levels 1 to 15 are accepted. "16" and "0" fall just outside the level
    // range, "4" and "0" just outside the children. "x" and "2.5" are not whole numbers, while "
    // 15 " passes because spaces around the number are tolerated.
    for (const Case& c : {Case{"2", "7", 7}, Case{"2", "16", std::nullopt}, Case{"4", "5", std::nullopt},
                          Case{"0", "5", std::nullopt}, Case{"1", "0", std::nullopt}, Case{"x", "3", std::nullopt},
                          Case{"3", " 15 ", 15}, Case{"1", "2.5", std::nullopt}}) {
        // Leftovers of the previous case would hide a wrong write: the rejected cases are proved
        // by the list staying empty and no signal being heard.
        gameData->RatChildDatas.clear();
        refreshed.seen.clear();
        type(view->RatKidIDInputField, c.id);
        type(view->RatKidLevelInputField, c.level);
        view->BtnApplyLevel->press();
        if (c.set) {
            const int id = std::stoi(c.id);
            EXPECT_EQ(localData->GetRatDataById(id)->Level, *c.set) << c.id << " " << c.level;
            ASSERT_EQ(refreshed.count(), 1u);
            EXPECT_EQ(refreshed.seen[0].RatId, id);
        } else {
            EXPECT_TRUE(gameData->RatChildDatas.empty()) << c.id << " " << c.level;
            EXPECT_EQ(refreshed.count(), 0u) << c.id << " " << c.level;
        }
    }
}

TEST_F(CreativePopup, AddsCoinsAndIgnoresTextThatIsNoNumber) {
    // The starting balance is read instead of assumed, so the test holds whatever a first start
    // grants.
    const int before = localData->CurrentCoin();
    type(view->CoinValueInputField, "250");
    view->BtnIncreaseCoin->press();
    EXPECT_EQ(localData->CurrentCoin(), before + 250);
    // The expected sum is the same as before: only the first press has counted, and the unreadable
    // text neither adds nor resets coins.
    type(view->CoinValueInputField, "lots");
    view->BtnIncreaseCoin->press();
    EXPECT_EQ(localData->CurrentCoin(), before + 250);
}

TEST_F(CreativePopup, UnlocksEveryDecorationWallAndDoorWithOneSignal) {
    // The mass unlock announces itself once through the cheat signal. The ordinary unlock signal
    // must stay silent, or its listeners would react to every row in turn.
    Heard<UnlockDecorCheatSignal> cheat{bus};
    Heard<UnlockDecorSignal> unlocks{bus};
    view->BtnUnlockAllDecor->press();
    for (const auto& [id, row] : testing::ShippedTable<DecorBlueprint>()) {
        EXPECT_TRUE(localData->GetDecorDataById(row.Id)->Unlocked) << row.Name;
    }
    for (const auto& [id, row] : testing::ShippedTable<WallBlueprint>()) {
        EXPECT_TRUE(localData->GetWallDataById(row.Id)->Unlocked) << row.Name;
    }
    for (const auto& [id, row] : testing::ShippedTable<DoorBlueprint>()) {
        EXPECT_TRUE(localData->GetDoorDataById(row.Id)->Unlocked) << row.Name;
    }
    EXPECT_EQ(cheat.count(), 1u);
    EXPECT_EQ(unlocks.count(), 0u);
}

TEST_F(CreativePopup, JumpsInTheQuestChainAndHidesTheInterfaceAlternately) {
    Heard<CheatQuestSignal> jumps{bus};
    // Quest 2 is completed by hand so that the jump to 5 has something to undo: the flag must be
    // cleared again although 2 is not the quest typed in.
    localData->GetQuestDataById(2)->Completed = true;
    type(view->QuestValueInputField, "5");
    view->BtnQuest->press();
    EXPECT_FALSE(localData->GetQuestDataById(2)->Completed);
    ASSERT_EQ(jumps.count(), 1u);
    EXPECT_EQ(jumps.seen[0].QuestID, 5);

    // The first press hides the interface and closes the popup, so it has to be opened again for
    // the second press. That one must show instead of hide, which means the alternation outlasts
    // the popup's closing. The press goes through the pointer found in the constructor and so
    // counts on the same view object being reused.
    view->BtnShowHideUI->press();
    seconds(1.0);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(ui->hides, 1);
    manager->OpenScreen<UIPopupCreativePresenter>(true, true).forget();
    seconds(1.0);
    view->BtnShowHideUI->press();
    EXPECT_EQ(ui->shows, 1);
    EXPECT_EQ(ui->hides, 1);
}

} // namespace
} // namespace game
