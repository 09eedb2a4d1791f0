#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/di/dependency_container.h"
#include "framework/signals/signal_bus.h"
#include "framework/signals/signal_bus_registration.h"
#include "game/ui/widgets/small_widgets.h"
#include "game/ui/widgets/string_utils.h"
#include "game/ui/widgets/ui_popup_animation.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(FormatTime, WholeMinutesAndSecondsWithoutWrappingTheMinutes) {
    const std::pair<float, const char*> cases[] = {
        {125.7f, "02:05"}, {0.0f, "00:00"}, {3600.0f, "60:00"}, {59.99f, "00:59"}, {6000.0f, "100:00"}, {9.0f, "00:09"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(StringUtils::FormatTime(seconds), text) << seconds;
    }
}

class Widgets : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scheduler::Scope ambient{engine.scheduler()};
};

class PopupAnimation : public Widgets {
protected:
    PopupAnimation() {
        panel.addComponent<engine::RectTransform>();
        animation.MainUIRect = panel.getComponent<engine::RectTransform>();
        animation.OnStart = [this] { ++started; };
        animation.OnEnd = [this] { ++ended; };
    }
    engine::GameObject& object = engine.createObject("Popup");
    engine::GameObject& panel = engine.createObject("Panel", &object);
    UIPopupAnimation& animation = object.addComponent<UIPopupAnimation>();
    int started = 0;
    int ended = 0;
};

TEST_F(PopupAnimation, AnOpeningOfTypeNoneCompletesAtOnceRunningOnlyItsStart) {
    animation.AnimationTypeIn = UIAnimationType::None;
    auto opening = animation.OnViewOpenAsync();
    EXPECT_TRUE(opening.isCompleted());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 0);
}

TEST_F(PopupAnimation, AScaleOpeningOnUnscaledTimePlaysWhileGameTimeStandsStill) {
    for (bool ignore : {true, false}) {
        SCOPED_TRACE(ignore);
        animation.AnimationTypeIn = UIAnimationType::Scale;
        animation.FromVectorIn = engine::Vector3(0.0f);
        animation.ToVectorIn = engine::Vector3(1.0f);
        animation.DurationIn = 0.3f;
        animation.IgnoreTimeScale = ignore;
        engine.setTimeScale(0.0f);
        auto opening = animation.OnViewOpenAsync();
        EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.0f);
        engine.runSeconds(0.5);
        EXPECT_EQ(opening.isCompleted(), ignore);
        EXPECT_EQ(panel.transform().localScale().x == 1.0f, ignore);
        engine.setTimeScale(1.0f);
        engine.runSeconds(0.5);
        EXPECT_TRUE(opening.isCompleted());
        EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
    }
    EXPECT_EQ(ended, 2);
}

TEST_F(PopupAnimation, ANewOpeningKillsTheRunningOneButNotARunningClosing) {
    animation.DurationIn = 1.0f;
    animation.DurationOut = 1.0f;
    auto first = animation.OnViewOpenAsync();
    auto closing = animation.OnViewCloseAsync();
    auto second = animation.OnViewOpenAsync();
    engine.runFrames(2);
    EXPECT_TRUE(first.isCompleted()) << "a killed opening ends its wait";
    EXPECT_FALSE(second.isCompleted());
    EXPECT_TRUE(animation.TweenOut().isActive());
    engine.runSeconds(1.2);
    EXPECT_TRUE(second.isCompleted());
    EXPECT_TRUE(closing.isCompleted());
}

TEST_F(PopupAnimation, TheFadesMoveTheGroupsAlphaOnlyInTheirOwnDirection) {
    auto& group = object.addComponent<engine::CanvasGroup>();
    animation.MainUICanvasGroup = &group;
    animation.AnimationTypeIn = UIAnimationType::FadeOut;
    group.alpha = 0.3f;
    EXPECT_TRUE(animation.OnViewOpenAsync().isCompleted());
    EXPECT_FLOAT_EQ(group.alpha, 0.3f) << "a fade-out is no opening";
    animation.AnimationTypeIn = UIAnimationType::FadeIn;
    animation.FadeInFromValue = 0.2f;
    animation.FadeInToValue = 0.9f;
    animation.DurationIn = 0.2f;
    auto opening = animation.OnViewOpenAsync();
    EXPECT_FLOAT_EQ(group.alpha, 0.2f);
    engine.runSeconds(0.4);
    EXPECT_TRUE(opening.isCompleted());
    EXPECT_FLOAT_EQ(group.alpha, 0.9f);
}

class CoinEffect : public Widgets {
protected:
    CoinEffect() {
        scope = framework::di::Scope::CreateRoot([](framework::di::ContainerBuilder& b) {
            b.Register<framework::ContainerWrapper>(framework::di::Lifetime::Scoped).AsImplementedInterfaces();
            framework::RegisterSignalBus(b);
        });
        bus = scope->Resolve<framework::SignalBus>();
        effect.vfx = &burst;
        effect.SetSignalBus(bus);
        burst.setActive(false);
        engine.runFrames(1);
    }
    ~CoinEffect() override {
        engine.scenes().shutdown();
        scope->Dispose();
    }
    std::shared_ptr<framework::di::Scope> scope;
    std::shared_ptr<framework::SignalBus> bus;
    engine::GameObject& object = engine.createObject("Coins");
    engine::GameObject& burst = engine.createObject("Burst", &object);
    CoinVFXPlayer& effect = object.addComponent<CoinVFXPlayer>();
};

TEST_F(CoinEffect, PlaysForCoinsGainedAndStaysSilentForSpendingAndOtherCurrencies) {
    bus->Fire(OnLocalDataChangeSignal{LocalCurrencyType::Coin, -30});
    bus->Fire(OnLocalDataChangeSignal{LocalCurrencyType::Coin, 0});
    bus->Fire(OnLocalDataChangeSignal{LocalCurrencyType::Key, 30});
    EXPECT_EQ(effect.PlayCount(), 0);
    EXPECT_FALSE(burst.activeSelf());
    bus->Fire(OnLocalDataChangeSignal{LocalCurrencyType::Coin, 30});
    EXPECT_EQ(effect.PlayCount(), 1);
    EXPECT_TRUE(burst.activeSelf());
    engine.runSeconds(CoinVFXPlayer::EffectSeconds + 0.1);
    EXPECT_FALSE(burst.activeSelf());
}

TEST_F(CoinEffect, ADestroyedEffectHearsNothingMore) {
    engine.destroy(object);
    engine.runFrames(1);
    bus->Fire(OnLocalDataChangeSignal{LocalCurrencyType::Coin, 30}); // would reach a dead component
    SUCCEED();
}

TEST_F(Widgets, AHintShowsAfterItsDelayStaysAndRestartsOnATap) {
    // Set up before it is enabled, as a template's fields are.
    engine::GameObject& object = engine.createObject("Button");
    object.setActive(false);
    engine::GameObject& hint = engine.createObject("Hint", &object);
    hint.setActive(false);
    auto& button = object.addComponent<engine::Button>();
    auto& cycle = object.addComponent<HintButton>();
    cycle.Hint = &hint;
    cycle.TimeToShowHint = 2.0f;
    cycle.TimeToRestartShowHint = 1.0f;
    object.setActive(true);
    engine.runSeconds(1.9);
    EXPECT_FALSE(hint.activeSelf());
    engine.runSeconds(0.2);
    EXPECT_TRUE(hint.activeSelf());
    engine.runSeconds(1.0);
    EXPECT_FALSE(hint.activeSelf()) << "it hides after its stay and the cycle starts over";
    engine.runSeconds(1.5);
    button.press();
    EXPECT_FALSE(hint.activeSelf());
    engine.runSeconds(1.8);
    EXPECT_FALSE(hint.activeSelf()) << "the tap started the wait again";
    engine.runSeconds(0.3);
    EXPECT_TRUE(hint.activeSelf());
}

} // namespace
} // namespace game
