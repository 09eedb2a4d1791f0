/*
 * Kills and revives the rat twice in a running world and counts the rating requests on the signal
 * bus. The first revival must ask, open the popup and set the saved flag; the second must do
 * neither, and the flag must reach the store on quitting.
 */
#include "game/progress/local_data/user_local_data.h"
#include "game/shell/in_world_fixture.h"
#include "game/shell/rating/ui_popup_rate_us.h"
#include "game/shell/signals/ad_signals.h"
#include "game/shell/state/simple_states.h"

#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

class FirstDeathRating : public testing::InWorld {
public:
    // Public because the test body belongs to a derived class and names this as
    // &FirstDeathRating::OnShowRate, which the language refuses for a protected member.
    void OnShowRate() { ++asked; }

protected:
    void dieAndRevive() {
        transition<PlayerDieState>();
        engine.runSeconds(4.5);
    }

    int asked = 0;
};

TEST_F(FirstDeathRating, OnlyTheFirstRevivalEverAsksForARatingAndTheFlagIsSaved) {
    auto user = engine.scenes().findObjectOfType<MainSceneInstaller>()->Container().Resolve<UserLocalData>();
    ASSERT_FALSE(user->IsFirstTimeDead);
    bus->Subscribe<ShowRateSignal, &FirstDeathRating::OnShowRate>(this);

    dieAndRevive();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(user->IsFirstTimeDead);
    ASSERT_TRUE(shown<UIPopupRateUs>());
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f); // the game runs on behind the popup

    auto* close = engine.scenes().findObjectOfType<UIPopupRateUs>()->BtnClose.get();
    ASSERT_NE(close, nullptr);
    press(*close);
    engine.runSeconds(1.5);
    EXPECT_FALSE(shown<UIPopupRateUs>());

    dieAndRevive();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(shown<UIPopupRateUs>());
    bus->Unsubscribe<ShowRateSignal, &FirstDeathRating::OnShowRate>(this);

    game->Quit();
    // Both at and std::get throw if the document is absent or not a string.
    const auto saved = std::get<std::string>(store->flushed.at("LD-UserLocalData"));
    EXPECT_NE(saved.find(R"("IsFirstTimeDead":true)"), std::string::npos) << saved;
}

} // namespace
} // namespace game
