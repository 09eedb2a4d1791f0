/*
 * Tests a time formatter as a plain function, and small UI components inside an engine made anew
 * for each test. A test sets fields, fires a signal or calls a handler, advances the engine by
 * frames or seconds where time matters, then reads scale, alpha, text, position or active state.
 * Fixtures that need signals build a dependency scope, take its SignalBus and hand it to the
 * component, and shut the scenes down before disposing of the scope. The engine sits in the base
 * fixture Widgets, so it is built before and destroyed after whatever a derived fixture adds.
 */
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/di/dependency_container.h"
#include "framework/signals/signal_bus.h"
#include "framework/signals/signal_bus_registration.h"
#include "game/ui/gameplay/on_screen_press_button.h"
#include "game/ui/widgets/more_widgets.h"
#include "game/ui/widgets/small_widgets.h"
#include "game/ui/widgets/string_utils.h"
#include "game/ui/widgets/ui_popup_animation.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(FormatTime, WholeMinutesAndSecondsWithoutWrappingTheMinutes) {
    // Fractions are cut off, not rounded: 125.7 is 2 minutes and 5 seconds, and 59.99 stays at 59.
    // Minutes run past 59 with no hour part, and take a third digit at 6000 seconds.
    const std::pair<float, const char*> cases[] = {{125.7f, "02:05"}, {0.0f, "00:00"},     {3600.0f, "60:00"},
                                                   {59.99f, "00:59"}, {6000.0f, "100:00"}, {9.0f, "00:09"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(StringUtils::FormatTime(seconds), text) << seconds;
    }
}

class Widgets : public ::testing::Test {
protected:
    engine::Engine engine;
    // Bound to the engine's scheduler, so it must stay declared after `engine`: members are built
    // in order and destroyed in reverse, which ends this scope while the scheduler still exists.
    engine::Scheduler::Scope ambient{engine.scheduler()};
};

// A popup object carrying the animation, with a child panel as the thing that is scaled. The two
// counters record how often the start and end callbacks ran.
class PopupAnimation : public Widgets {
protected:
    PopupAnimation() {
        panel.addComponent<engine::RectTransform>();
        animation.MainUIRect = panel.getComponent<engine::RectTransform>();
        animation.OnStart = [this] { ++started; };
        animation.OnEnd = [this] { ++ended; };
    }
    // Order matters here: the panel needs its parent, and the constructor body above uses both
    // objects and the component, which these initialisers have made by then.
    engine::GameObject& object = engine.createObject("Popup");
    engine::GameObject& panel = engine.createObject("Panel", &object);
    UIPopupAnimation& animation = object.addComponent<UIPopupAnimation>();
    int started = 0;
    int ended = 0;
};

// With no animation there is nothing to wait for, so the task is complete on return without a
// frame being run. The end callback belongs to a finished animation and stays silent.
TEST_F(PopupAnimation, AnOpeningOfTypeNoneCompletesAtOnceRunningOnlyItsStart) {
    animation.AnimationTypeIn = UIAnimationType::None;
    auto opening = animation.OnViewOpenAsync();
    EXPECT_TRUE(opening.isCompleted());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 0);
}

TEST_F(PopupAnimation, AScaleOpeningOnUnscaledTimePlaysWhileGameTimeStandsStill) {
    // Both rounds reuse one component, so each sets its fields again. With game time stopped, half
    // a second of real time covers the 0.3 second animation when the time scale is ignored;
    // otherwise the panel stays at its start value.
    for (bool ignore : {true, false}) {
        SCOPED_TRACE(ignore);
        animation.AnimationTypeIn = UIAnimationType::Scale;
        animation.FromVectorIn = engine::Vector3(0.0f);
        animation.ToVectorIn = engine::Vector3(1.0f);
        animation.DurationIn = 0.3f;
        animation.IgnoreTimeScale = ignore;
        engine.setTimeScale(0.0f);
        auto opening = animation.OnViewOpenAsync();
        // The start value is applied by the call itself, before a frame runs, so the panel is not
        // seen at its old size. In the second round this also resets the scale of 1 left by the
        // first.
        EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.0f);
        engine.runSeconds(0.5);
        EXPECT_EQ(opening.isCompleted(), ignore);
        EXPECT_EQ(panel.transform().localScale().x == 1.0f, ignore);
        // Once time moves again the waiting round can finish. For the round already done, the
        // extra half second shows that the end value holds.
        engine.setTimeScale(1.0f);
        engine.runSeconds(0.5);
        EXPECT_TRUE(opening.isCompleted());
        EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
    }
    // One end callback per round: the finished opening does not report again while the clock runs
    // on.
    EXPECT_EQ(ended, 2);
}

TEST_F(PopupAnimation, AnEndlessLoopSettingStillLetsThePopupFinishOpening) {
    // A loop count of -1 means endless, and taken literally would leave the opening's task waiting
    // for good. It must complete within 0.5 seconds, with a duration of 0.2.
    animation.Loops = -1;
    animation.DurationIn = 0.2f;
    auto opening = animation.OnViewOpenAsync();
    engine.runSeconds(0.5);
    EXPECT_TRUE(opening.isCompleted()) << "an opening that never ended would hold the popup half open";
}

TEST_F(PopupAnimation, ANewOpeningKillsTheRunningOneButNotARunningClosing) {
    animation.DurationIn = 1.0f;
    animation.DurationOut = 1.0f;
    auto first = animation.OnViewOpenAsync();
    // The closing is started between the two openings, so that the second opening meets both a
    // running opening and a running closing and must tell them apart.
    auto closing = animation.OnViewCloseAsync();
    auto second = animation.OnViewOpenAsync();
    // Two frames let the killed opening's wait notice that its tween is gone. They are far shorter
    // than the one second duration, so the second opening must still be running.
    engine.runFrames(2);
    EXPECT_TRUE(first.isCompleted()) << "a killed opening ends its wait";
    EXPECT_FALSE(second.isCompleted());
    EXPECT_TRUE(animation.TweenOut().isActive());
    // Past the one second both animations take, so the second opening and the closing that was
    // left alone have each reached their end.
    engine.runSeconds(1.2);
    EXPECT_TRUE(second.isCompleted());
    EXPECT_TRUE(closing.isCompleted());
}

TEST_F(PopupAnimation, TheFadesMoveTheGroupsAlphaOnlyInTheirOwnDirection) {
    auto& group = object.addComponent<engine::CanvasGroup>();
    animation.MainUICanvasGroup = &group;
    // A direction that does not fit an opening acts like no animation: the task is complete at
    // once and the alpha keeps the 0.3 set below.
    animation.AnimationTypeIn = UIAnimationType::FadeOut;
    group.alpha = 0.3f;
    EXPECT_TRUE(animation.OnViewOpenAsync().isCompleted());
    EXPECT_FLOAT_EQ(group.alpha, 0.3f) << "a fade-out is no opening";
    animation.AnimationTypeIn = UIAnimationType::FadeIn;
    animation.FadeInFromValue = 0.2f;
    animation.FadeInToValue = 0.9f;
    animation.DurationIn = 0.2f;
    auto opening = animation.OnViewOpenAsync();
    // As with scaling, the start value is written at once: alpha goes from 0.3 to 0.2 before a
    // frame runs, then climbs to 0.9.
    EXPECT_FLOAT_EQ(group.alpha, 0.2f);
    engine.runSeconds(0.4);
    EXPECT_TRUE(opening.isCompleted());
    EXPECT_FLOAT_EQ(group.alpha, 0.9f);
}

// A coin effect wired to a live bus, with a child object as the burst that it switches on and off.
class CoinEffect : public Widgets {
protected:
    CoinEffect() {
        scope = framework::di::Scope::CreateRoot([](framework::di::ContainerBuilder& b) {
            b.Register<framework::ContainerWrapper>(framework::di::Lifetime::Scoped).AsImplementedInterfaces();
            framework::RegisterSignalBus(b);
        });
        bus = scope->Resolve<framework::SignalBus>();
        // The effect gets its burst and its bus before the first frame is run, and the burst
        // starts hidden so that a later active state can come only from a signal.
        effect.vfx = &burst;
        effect.SetSignalBus(bus);
        burst.setActive(false);
        engine.runFrames(1);
    }
    // Scenes go first, so that components let go of the bus while the scope that supplied it is
    // still alive. Disposing of the scope first would turn that order round.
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
    // Three signals that must be ignored: a loss, a change of zero and a gain in another currency.
    // Just a coin change above zero plays the burst.
    bus->Fire(OnLocalDataChangeSignal{LocalCurrencyType::Coin, -30});
    bus->Fire(OnLocalDataChangeSignal{LocalCurrencyType::Coin, 0});
    bus->Fire(OnLocalDataChangeSignal{LocalCurrencyType::Key, 30});
    EXPECT_EQ(effect.PlayCount(), 0);
    EXPECT_FALSE(burst.activeSelf());
    bus->Fire(OnLocalDataChangeSignal{LocalCurrencyType::Coin, 30});
    EXPECT_EQ(effect.PlayCount(), 1);
    EXPECT_TRUE(burst.activeSelf());
    // Runs a tenth of a second past the effect's own length, so the burst must have switched
    // itself off.
    engine.runSeconds(CoinVFXPlayer::EffectSeconds + 0.1);
    EXPECT_FALSE(burst.activeSelf());
}

TEST_F(CoinEffect, ADestroyedEffectHearsNothingMore) {
    engine.destroy(object);
    // Lets the destruction take effect before the signal is fired. The test passes by getting
    // through the next call, which needs the component to have left the bus.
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
    // The hint waits 2 seconds and stays for 1. Counted from enabling, it is hidden at 1.9, shown
    // at 2.1 and hidden again at 3.1, when the next wait has already begun.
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
    // The tap comes at about 4.6 seconds, so the hint is next due at 6.6: hidden at 6.4, shown at
    // 6.7. Without the restart it would have shown from 5 to 6 and be hidden at 6.7, so the last
    // check is the one that proves it.
    button.press();
    EXPECT_FALSE(hint.activeSelf());
    engine.runSeconds(1.8);
    EXPECT_FALSE(hint.activeSelf()) << "the tap started the wait again";
    engine.runSeconds(0.3);
    EXPECT_TRUE(hint.activeSelf());
}

} // namespace
} // namespace game

namespace game {
namespace {

// Gives widgets that listen to signals a real bus from a scope of their own. Tests hand `bus` to
// the component themselves, through SetSignalBus or Init.
class MoreWidgets : public Widgets {
protected:
    MoreWidgets() {
        scope = framework::di::Scope::CreateRoot([](framework::di::ContainerBuilder& b) {
            b.Register<framework::ContainerWrapper>(framework::di::Lifetime::Scoped).AsImplementedInterfaces();
            framework::RegisterSignalBus(b);
        });
        bus = scope->Resolve<framework::SignalBus>();
    }
    // Same order as in CoinEffect: components are torn down before the scope behind their bus.
    ~MoreWidgets() override {
        engine.scenes().shutdown();
        scope->Dispose();
    }
    // The child and its Text belong to the engine; the reference is good for as long as that
    // object lives.
    engine::Text& text(engine::GameObject& parent, const char* name) {
        return engine.createObject(name, &parent).addComponent<engine::Text>();
    }
    std::shared_ptr<framework::di::Scope> scope;
    std::shared_ptr<framework::SignalBus> bus;
};

TEST_F(MoreWidgets, TheAdBreakBannerCountsTheLastSecondsDown) {
    engine::GameObject& banner = engine.createObject("Banner");
    engine::GameObject& content = engine.createObject("Content", &banner);
    engine::GameObject& countDown = engine.createObject("CountDown", &banner);
    auto& view = banner.addComponent<AdsItemView>();
    // The fields are filled and the bus is set before the first frame, so the view is complete
    // when signals start.
    view.content = &content;
    view.countDown = &countDown;
    view.TxtSmallCountDown = &text(banner, "Small");
    view.TxtBigCountDown = &text(banner, "Big");
    view.SetSignalBus(bus);
    engine.runFrames(1);

    // Five seconds is still too early for the countdown and three is not. This first signal also
    // hides both children, which were created active.
    bus->Fire(AdsInterCountDownSignal{5.0f});
    EXPECT_FALSE(content.activeSelf());
    EXPECT_FALSE(countDown.activeSelf());
    bus->Fire(AdsInterCountDownSignal{3.0f});
    EXPECT_TRUE(countDown.activeSelf());
    EXPECT_FALSE(content.activeSelf()) << "the banner never shows its content itself";
    EXPECT_EQ(view.TxtSmallCountDown->text, "Ads in: 00:03");
    EXPECT_EQ(view.TxtBigCountDown->text, "00:03");
    // Without time formatting the seconds are shown as a whole number, cut down and not rounded:
    // 2.5 gives 2.
    view.formatTime = false;
    bus->Fire(AdsInterCountDownSignal{2.5f});
    EXPECT_EQ(view.TxtSmallCountDown->text, "Ads in: 2");
    // Zero writes nothing, so the last text stays until the separate hide signal takes the
    // countdown away.
    bus->Fire(AdsInterCountDownSignal{0.0f});
    EXPECT_EQ(view.TxtBigCountDown->text, "2") << "no text for the end";
    bus->Fire(HideInterCountDownSignal{});
    EXPECT_FALSE(countDown.activeSelf());
}

TEST_F(MoreWidgets, AContextButtonFollowsItsTypeAndCanBeDisposedTwice) {
    engine::GameObject& button = engine.createObject("Button");
    auto& helper = button.addComponent<ContextButtonHelper>();
    helper.contextActionType = ButtonType::Teleport;
    // Init both subscribes and hides the button, so it starts hidden whatever state it was created
    // in. From then on signals of another type pass it by.
    helper.Init(bus);
    EXPECT_FALSE(button.activeSelf());
    bus->Fire(OnContextActiveButtonSignal{ButtonType::Grab});
    EXPECT_FALSE(button.activeSelf());
    bus->Fire(OnContextActiveButtonSignal{ButtonType::Teleport});
    EXPECT_TRUE(button.activeSelf());
    bus->Fire(OnContextDeactivateButtonSignal{ButtonType::Teleport});
    EXPECT_FALSE(button.activeSelf());
    // After this the matching signal, which showed the button before, has no effect. Destroying
    // the object then runs the cleanup again, and that must be harmless.
    helper.Dispose();
    bus->Fire(OnContextActiveButtonSignal{ButtonType::Teleport});
    EXPECT_FALSE(button.activeSelf());
    engine.destroy(button); // removes the pairs a second time
    engine.runFrames(1);
}

// Five equal children in a box of 300 by 300: too many for two rows of two, and not enough to fill
// three rows of three, so the handling of an unfilled row shows.
class Grid : public Widgets {
protected:
    Grid() {
        auto& rect = box.addComponent<engine::RectTransform>();
        rect.sizeDelta = {300.0f, 300.0f};
        for (int i = 0; i < 5; ++i) {
            cells.push_back(&engine.createObject("Cell", &box).addComponent<engine::RectTransform>());
        }
    }
    engine::GameObject& box = engine.createObject("Grid");
    FelexiableLayoutGroup& grid = box.addComponent<FelexiableLayoutGroup>();
    std::vector<engine::RectTransform*> cells;
};

TEST_F(Grid, AUniformGridOfFiveTakesThreeByThreeAndDoesNotCentreItsSecondRow) {
    grid.childAlignment = engine::TextAlignment::MiddleCenter;
    grid.applyLayout();
    // A square of side 2 holds four cells, so five need side 3, and 300 / 3 gives cells 100 wide.
    // Cells 3 and 4 fall in the second row at x 0 and 100. Centring looks at the third row, which
    // is empty, so the second keeps its place at the left despite MiddleCenter.
    EXPECT_EQ(grid.columns, 3);
    EXPECT_EQ(grid.rows, 3);
    EXPECT_FLOAT_EQ(grid.cellSize.x, 100.0f);
    EXPECT_FLOAT_EQ(cells[3]->anchoredPosition.x, 0.0f) << "the last row is the empty third";
    EXPECT_FLOAT_EQ(cells[4]->anchoredPosition.x, 100.0f);
    EXPECT_FLOAT_EQ(cells[4]->anchoredPosition.y, 100.0f);
}

TEST_F(Grid, AFixedColumnGridCentresItsUnfilledLastRow) {
    grid.fitType = FelexiableLayoutGroup::FitType::FixedColum;
    grid.columns = 3;
    grid.cellSize = {80.0f, 50.0f};
    grid.childAlignment = engine::TextAlignment::UpperCenter;
    grid.applyLayout();
    // Five cells in three columns make two rows, the last with two cells. These take 160 of 300,
    // which leaves 70 on either side, so they sit at x 70 and 150.
    EXPECT_EQ(grid.rows, 2);
    const float offset = (300.0f - 80.0f * 2.0f) / 2.0f;
    EXPECT_FLOAT_EQ(cells[3]->anchoredPosition.x, offset);
    EXPECT_FLOAT_EQ(cells[4]->anchoredPosition.x, offset + 80.0f);
    // A full row is not centred, even though its three cells fill just 240 of the 300.
    EXPECT_FLOAT_EQ(cells[0]->anchoredPosition.x, 0.0f);
    // Laying out again with a left alignment must drop the earlier offset, so positions are worked
    // out afresh and not added to the old ones.
    grid.childAlignment = engine::TextAlignment::UpperLeft;
    grid.applyLayout();
    EXPECT_FLOAT_EQ(cells[3]->anchoredPosition.x, 0.0f);
}

// Replaces the two queries that the scaler depends on with plain fields, so a test sets the
// scrolling state and the elements directly, with no drag or snapping. The element pointers are
// not owned.
class FakeMagneticList : public MagneticScrollRect {
public:
    bool IsScrolling() const override { return scrolling; }
    std::vector<engine::RectTransform*> ElementRects() const override { return elements; }
    bool scrolling = false;
    std::vector<engine::RectTransform*> elements;
};

TEST_F(Widgets, ASnappingListsElementsGrowTowardsItsPointOnlyWhileItScrolls) {
    engine::GameObject& list = engine.createObject("List");
    auto& magnetic = list.addComponent<FakeMagneticList>();
    const std::vector<std::pair<engine::Vector2, float>> cases = {
        {{0.0f, 0.0f}, 1.2f}, {{60.0f, 80.0f}, 1.0f}, {{0.0f, -200.0f}, 0.8f}, {{500.0f, 0.0f}, 0.8f}};
    for (const auto& [position, scale] : cases) {
        auto& element = engine.createObject("Element", &list).addComponent<engine::RectTransform>();
        element.anchoredPosition = position;
        magnetic.elements.push_back(&element);
    }
    auto& scaler = list.addComponent<ScaleOnDistance>();
    scaler.magneticScrollRect = &magnetic;
    engine.runFrames(1);
    // Element 0 sits on the centre, where scrolling would give 1.2, so a scale of 1 shows that
    // nothing was touched.
    EXPECT_FLOAT_EQ(magnetic.elements[0]->transform().localScale().x, 1.0f) << "a list at rest is left alone";

    magnetic.scrolling = true;
    engine.runFrames(1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const engine::Vector3 s = magnetic.elements[i]->transform().localScale();
        EXPECT_NEAR(s.x, cases[i].second, 1e-5f) << "element " << i;
        EXPECT_FLOAT_EQ(s.z, s.x) << "all three axes";
    }
}

TEST_F(Widgets, ABillboardLockedOnYTurnsOnlyAboutTheVerticalAxis) {
    engine::GameObject& camera = engine.createObject("Camera");
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>();
    // Five up and ten away from the sign, so facing the camera fully needs a tilt. With the lock
    // on, the height is ignored and the sign's forward is level along z.
    camera.transform().setPosition({0.0f, 5.0f, 10.0f});
    engine::GameObject& sign = engine.createObject("Sign");
    auto& look = sign.addComponent<LookAtCamera>();
    look.lockY = true;
    engine.runFrames(2);
    const engine::Vector3 forward = sign.transform().rotation() * engine::Vector3{0.0f, 0.0f, 1.0f};
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);
    look.lockY = false;
    engine.runFrames(1);
    const engine::Vector3 tilted = sign.transform().rotation() * engine::Vector3{0.0f, 0.0f, 1.0f};
    // The full direction to the camera has a y part of 5 / sqrt(125), about 0.45, well above the
    // limit that tells a tilt from a level sign.
    EXPECT_GT(tilted.y, 0.1f);
}

} // namespace
} // namespace game

namespace game {
namespace {

// Calls the pointer handlers directly and reads the control back without running a frame, so each
// press, release or hiding must write its value within the call.
TEST_F(Widgets, AHeldOnScreenButtonWritesItsControlUntilReleasedOrHidden) {
    auto& input = engine::InputSystem::of(engine);
    engine::GameObject& object = engine.createObject("BtnJump");
    auto& button = object.addComponent<OnScreenPressButton>(input, "<Gamepad>/buttonNorth");
    // The second value tells the pointers apart: 3 presses here and 4 belongs to another finger.
    // The button must remember which one pressed it, or a second touch ending elsewhere would cut
    // the jump short.
    engine::PointerEvent press{{10.0f, 10.0f}, 3, false};
    button.onPointerDown(press);
    EXPECT_FLOAT_EQ(input.value("<Gamepad>/buttonNorth").x, 1.0f);
    engine::PointerEvent other{{10.0f, 10.0f}, 4, false};
    button.onPointerUp(other);
    EXPECT_FLOAT_EQ(input.value("<Gamepad>/buttonNorth").x, 1.0f) << "another finger's release leaves it held";
    button.onPointerUp(press);
    EXPECT_FLOAT_EQ(input.value("<Gamepad>/buttonNorth").x, 0.0f);
    button.onPointerDown(press);
    object.setActive(false); // hidden while held: the jump is let go
    EXPECT_FLOAT_EQ(input.value("<Gamepad>/buttonNorth").x, 0.0f);
}

} // namespace
} // namespace game
