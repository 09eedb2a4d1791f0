/*
 * Plays the tutorial's lessons and speech bubbles through the real presenters and checks what they
 * show, which signals they fire and when they close. A trace object listens on the signal bus and
 * turns each signal it knows into a line of text, so a test can compare whole sequences or count
 * one line. Tests open a lesson, press a button or send drag events, let game time pass and then
 * read the trace, the saved flags and the shown views. The last suite repeats the layout checks
 * for the overlay's buttons and the bubble's anchors at two screen sizes.
 */
#include "engine/camera/orbit_camera.h"
#include "game/player/context_action_type.h"
#include "game/shell/signals/ad_signals.h"
#include "game/shell/signals/camera_signals.h"
#include "game/ui/gameplay/gameplay_screen_presenter.h"
#include "game/ui/gameplay/small_screens.h"
#include "game/ui/screens_fixture.h"
#include "game/ui/tutorial_overlay/ui_popup_bubble_chat.h"
#include "game/ui/tutorial_overlay/ui_popup_tutorial.h"

#include <boost/describe/enum_to_string.hpp>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace game::testing {
namespace {

// The tutorial's signals in the order they are fired, each as a short line.
class OverlaySignalTrace {
public:
    explicit OverlaySignalTrace(framework::SignalBus& bus) : bus_(bus) {
        // The first four handlers take their signal as a parameter, from which the bus can tell
        // the type. The others take nothing, so the signal type has to be named.
        bus_.Subscribe<&OverlaySignalTrace::OnNext>(this);
        bus_.Subscribe<&OverlaySignalTrace::OnAction>(this);
        bus_.Subscribe<&OverlaySignalTrace::OnFeed>(this);
        bus_.Subscribe<&OverlaySignalTrace::OnCamera>(this);
        bus_.Subscribe<TutorialEnableLookCameraSignal, &OverlaySignalTrace::OnEnableLook>(this);
        bus_.Subscribe<TutorialDisableLookCameraSignal, &OverlaySignalTrace::OnDisableLook>(this);
        bus_.Subscribe<TutorialEnableControlSignal, &OverlaySignalTrace::OnEnableControl>(this);
        bus_.Subscribe<HideControlUISignal, &OverlaySignalTrace::OnHideControls>(this);
        bus_.Subscribe<PlayerEnableMovementSignal, &OverlaySignalTrace::OnEnableMovement>(this);
        bus_.Subscribe<OnTutorialCompleteAll, &OverlaySignalTrace::OnComplete>(this);
        bus_.Subscribe<StartAdsBreak, &OverlaySignalTrace::OnAdsBreak>(this);
        bus_.Subscribe<CloseCoinPopup, &OverlaySignalTrace::OnCloseCoins>(this);
    }
    // The bus is given this object's address, so a copy would share the bus but receive no
    // signals. Deleting the copy operations also leaves the class without a move.
    OverlaySignalTrace(const OverlaySignalTrace&) = delete;
    OverlaySignalTrace& operator=(const OverlaySignalTrace&) = delete;

    // Compares whole lines, so counting "next 0" does not pick up "next 0.2" or "next 0.5".
    int count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    std::vector<std::string> lines;

private:
    // The delay is printed in its shortest form, which is why a delay of zero reads "next 0" in
    // the expected lists.
    void OnNext(const NextStepTutorial& s) { lines.push_back(fmt::format("next {}", s.delayDuration)); }
    void OnAction(const ContextActionType& a) {
        lines.push_back(std::string("action ") + boost::describe::enum_to_string(a, "?"));
    }
    void OnFeed(const FeedTutorialSignal& s) { lines.push_back("feed " + std::to_string(s.ratId)); }
    void OnCamera(const SwitchCameraSignal& s) {
        lines.push_back(std::string("camera ") + boost::describe::enum_to_string(s.State, "?"));
    }
    void OnEnableLook() { lines.emplace_back("look on"); }
    void OnDisableLook() { lines.emplace_back("look off"); }
    void OnEnableControl() { lines.emplace_back("control on"); }
    void OnHideControls() { lines.emplace_back("hide controls"); }
    void OnEnableMovement() { lines.emplace_back("movement on"); }
    void OnComplete() { lines.emplace_back("complete"); }
    void OnAdsBreak() { lines.emplace_back("ads break"); }
    void OnCloseCoins() { lines.emplace_back("close coins"); }

    framework::SignalBus& bus_;
};

class TutorialOverlay : public ScreensFixture {
protected:
    // The half second waited here counts towards a lesson's own timers, so tests that measure from
    // the opening must add it.
    void open(TutorialType type) {
        run([&] {
            manager
                ->OpenScreen<UIPopupTutorialPresenter, TutorialSceneModel>(std::make_shared<TutorialSceneModel>(type),
                                                                           true, true)
                .forget();
        });
        seconds(0.5);
    }
    // Waits for only two frames, so the bubble is still popping in when this returns. The callback
    // is put on the model before the screen opens.
    void openBubble(const std::string& key, BubblePos pos, bool clickable, std::function<void()> callback = {}) {
        auto model = std::make_shared<BubbleChatModel>(key, pos, clickable);
        model->onClickCallback = std::move(callback);
        run([&] { manager->OpenScreen<UIPopupBubbleChatPresenter, BubbleChatModel>(model, true, true).forget(); });
        frames(2);
    }
    // Needs an overlay that has been opened before, since the result is dereferenced unchecked.
    // bubble() below returns a pointer instead, and tests use its null to show that no bubble
    // exists yet.
    UIPopupTutorial& overlay() { return *engine.scenes().findObjectOfType<UIPopupTutorial>(true); }
    UIPopupBubbleChat* bubble() { return engine.scenes().findObjectOfType<UIPopupBubbleChat>(true); }
    // Gives the localization key and not the translated text, so the checks do not depend on the
    // wording of the sheet. Without a bubble or its text the key is empty.
    std::string bubbleKey() {
        auto* text = bubble() ? bubble()->txtDialog.get() : nullptr;
        return text ? text->LastKey() : std::string();
    }
    // Calls the button directly and does not ask whether a pointer could reach it. The assertion
    // leaves only this helper when it fails, and the calling test goes on.
    void press(const engine::Weak<engine::Button>& button) {
        ASSERT_TRUE(button && button->gameObject().activeInHierarchy());
        run([&] { button->press(); });
    }
    // A frame passes before each event, so every event is accompanied by one frame of game time.
    // Several events fired within one frame would not add up in the same way.
    void drag(TutorialType type, int events) {
        for (int i = 0; i < events; ++i) {
            frames(1);
            run([&] { bus->Fire(TutorialSignal{type}); });
        }
    }

    // Built after the base fixture's constructor has finished, so the bus already exists and
    // signals fired during set-up are not in the trace.
    OverlaySignalTrace trace{*bus};
};

// One row of the test below: the lesson, the saved flag it sets as a pointer to member, the line
// it must add to the trace, and how many extra "look on" lines learning it brings.
struct DragLesson {
    TutorialType type;
    bool TutorialData::*flag;
    const char* next;
    int lookOnWhenLearnt;
};

TEST_F(TutorialOverlay, LookAndMoveAreLearntFromHalfASecondOfGameTimeSummedOverDragEvents) {
    for (const DragLesson& lesson : {DragLesson{TutorialType::TutorialMove, &TutorialData::TutorialMovement, "next 0", 1},
                                     DragLesson{TutorialType::TutorialLook, &TutorialData::TutorialLook, "next 0.2", 0}}) {
        SCOPED_TRACE(boost::describe::enum_to_string(lesson.type, "?"));
        // Both lessons share one trace, so it is emptied before each opening to make front() the
        // first signal of this opening.
        trace.lines.clear();
        open(lesson.type);
        ASSERT_TRUE(opened<UIPopupTutorial>());
        EXPECT_EQ(trace.lines.front(), "hide controls");
        // Opening a lesson may itself switch the look on, so the number at this point is taken off
        // again later.
        const int lookOnAtOpen = trace.count("look on");
        drag(TutorialType::TutorialGrab, 40); // not a gesture lesson: nothing counts
        drag(lesson.type, 29);                // 29 frames of a 60 Hz clock: just under half a second
        EXPECT_FALSE(tutorial.get()->*lesson.flag);
        EXPECT_EQ(trace.count(lesson.next), 0);
        // Brings the matching drags to 31 frames, and 31 / 60 is about 0.52 seconds, just past the
        // limit. The 40 frames of grab events before them must have added nothing.
        drag(lesson.type, 2);
        EXPECT_TRUE(tutorial.get()->*lesson.flag);
        EXPECT_EQ(trace.count(lesson.next), 1);
        EXPECT_EQ(trace.count("look on") - lookOnAtOpen, lesson.lookOnWhenLearnt);
        // Another 40 frames are about 0.67 seconds, enough to complete the lesson a second time if
        // the count were still running.
        drag(lesson.type, 40);
        EXPECT_EQ(trace.count(lesson.next), 1) << "a lesson learnt never asks for the next step again";
        seconds(0.5);
        EXPECT_FALSE(opened<UIPopupTutorial>());
    }
}

// What each lesson shows; every other hint and button of the overlay stays hidden.
struct LessonParts {
    TutorialType type;
    std::vector<std::string> shown;
};

TEST_F(TutorialOverlay, EachLessonShowsOnlyItsOwnPartsWhateverWasShownBefore) {
    // The complete list of names that is checked for every lesson, so a part missing from it would
    // go unnoticed when it stays visible by mistake.
    const std::vector<std::string> parts{"TutorialLook", "TutorialMove",         "LookObject", "MoveObject",
                                         "FeedObject",   "DecorObject",          "BtnGrab",    "BtnThrow",
                                         "BtnShoot",     "TutorialGrabAndThrow", "BtnWeapon"};
    const std::vector<LessonParts> lessons{
        {TutorialType::TutorialDecor, {"DecorObject"}},
        {TutorialType::TutorialLook, {"TutorialLook", "LookObject"}},
        {TutorialType::TutorialGrabFood, {"TutorialGrabAndThrow", "BtnGrab"}},
        {TutorialType::TutorialMove, {"TutorialMove", "MoveObject"}},
        {TutorialType::TutorialFeed, {"FeedObject"}},
        {TutorialType::TutorialOpenShop, {"BtnWeapon"}},
        {TutorialType::TutorialThrowAtChef, {"TutorialGrabAndThrow"}},
        {TutorialType::None, {}},
        {TutorialType::TutorialGrab, {}},
        {TutorialType::TutorialThrow, {}},
        {TutorialType::TutorialBuyDiscoBall, {}},
    };
    // The overlay is not closed between lessons, so a part left over from the one before shows up
    // as an unexpected visible part. FeedObject, for instance, must be gone again when the shop
    // lesson opens.
    for (const LessonParts& lesson : lessons) {
        SCOPED_TRACE(boost::describe::enum_to_string(lesson.type, "?"));
        open(lesson.type);
        EXPECT_TRUE(opened<UIPopupTutorial>()) << "an empty lesson still shows its overlay";
        for (const std::string& part : parts) {
            // A part must be visible exactly when the row lists it. For None the row is empty, so
            // all eleven names must be hidden.
            const bool expected = std::find(lesson.shown.begin(), lesson.shown.end(), part) != lesson.shown.end();
            EXPECT_EQ(visible(part), expected) << part;
        }
    }
    // The trace is never cleared in this test, so the count covers all the lessons and shows that
    // none of the others fires this signal within its half second.
    EXPECT_EQ(trace.count("movement on"), 1) << "the decor lesson lets the rat move";
}

TEST_F(TutorialOverlay, TheGrabButtonGrabsOnceAndHandsTheRatBack) {
    // The overlay is opened three times, twice for the same lesson, before the button is pressed.
    // Were a press handler added on each opening and kept, the trace would hold "action Grab" more
    // than once.
    open(TutorialType::TutorialFeed);
    open(TutorialType::TutorialGrabFood);
    open(TutorialType::TutorialGrabFood);
    trace.lines.clear();
    press(overlay().BtnGrab);
    // The whole list is compared, so the order counts as well: the grab comes first, and the
    // camera and the controls are handed back after the next step has been asked for.
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"action Grab", "next 0.5", "camera Default", "look on", "control on"}));
    seconds(0.5);
    EXPECT_FALSE(opened<UIPopupTutorial>());
}

TEST_F(TutorialOverlay, TheFeedButtonFeedsRatChildOneThenShowsTheBubbleAndTheCoinCounter) {
    open(TutorialType::TutorialFeed);
    trace.lines.clear();
    press(overlay().BtnFeed);
    // Read straight after the press, before any time passes. The bubble and the coin counter are
    // only looked for after the wait below.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"feed 1", "look on", "camera Default", "control on"}));
    EXPECT_TRUE(tutorial->TutorialFeed);
    seconds(0.5);
    EXPECT_FALSE(opened<UIPopupTutorial>());
    EXPECT_TRUE(opened<UIPopupBubbleChat>());
    EXPECT_EQ(bubbleKey(), "tut_bring_food_done");
    EXPECT_FALSE(bubble()->clickArea->interactable) << "the bubble closes by itself";
    EXPECT_TRUE(opened<UIPopupOnlyCoin>());
}

TEST_F(TutorialOverlay, TheDecorAndWeaponButtonsOpenTheirPopupsAndCloseTheOverlay) {
    open(TutorialType::TutorialDecor);
    trace.lines.clear();
    press(overlay().BtnDecor);
    EXPECT_EQ(popups->opened, std::vector<std::string>{"decor"});
    EXPECT_EQ(trace.lines, std::vector<std::string>{"close coins"});
    seconds(0.5);
    EXPECT_FALSE(opened<UIPopupTutorial>());

    open(TutorialType::TutorialOpenShop);
    trace.lines.clear();
    press(overlay().BtnWeapon);
    // The list of popups keeps its earlier entry because only the trace is cleared, so "decor" is
    // still in front.
    EXPECT_EQ(popups->opened, (std::vector<std::string>{"decor", "weapons"}));
    EXPECT_EQ(trace.lines, std::vector<std::string>{"next 0"});
    seconds(0.5);
    EXPECT_FALSE(opened<UIPopupTutorial>());
}

TEST_F(TutorialOverlay, TheThrowActEndsTheTutorialAndOnlyTheFirstEndAsksForAnAdBreak) {
    open(TutorialType::TutorialThrowAtChef);
    EXPECT_FALSE(visible("BtnShoot"));
    seconds(0.8); // 1.3 s since the open
    // A null pointer says more than a hidden bubble would: none has been created so far.
    EXPECT_EQ(bubble(), nullptr);
    seconds(0.4);
    ASSERT_TRUE(opened<UIPopupBubbleChat>());
    EXPECT_EQ(bubbleKey(), "tut_troll_throw");
    EXPECT_TRUE(visible("BtnShoot"));
    EXPECT_FALSE(visible("BtnGrab"));
    EXPECT_FALSE(visible("BtnThrow"));

    // Cleared just before the shot, so the counts below leave out what the opening of the lesson
    // fired.
    trace.lines.clear();
    press(overlay().BtnShoot);
    EXPECT_EQ(trace.lines, std::vector<std::string>{"control on"});
    seconds(0.9);
    EXPECT_EQ(trace.count("complete"), 0);
    seconds(0.2);
    EXPECT_EQ(trace.count("camera Default"), 1);
    EXPECT_EQ(trace.count("complete"), 1);
    EXPECT_EQ(bubbleKey(), "tut_troll_chase_alert") << "the queued bubble opens at once";
    EXPECT_EQ(trace.count("ads break"), 0);
    seconds(0.6);
    EXPECT_EQ(trace.count("ads break"), 1);
    EXPECT_TRUE(tutorial->TutorialCompleted);
    EXPECT_TRUE(tutorial->TutorialThrowAtChef);
    EXPECT_TRUE(opened<GameplayInputView>());
    EXPECT_EQ(trace.count("movement on"), 1);
    EXPECT_FALSE(opened<UIPopupTutorial>());

    // Fires the completion by hand while the saved flag is already set. The wait is the same 0.6
    // seconds that brought the ad break the first time, so a second one would have had time to
    // appear.
    run([&] { bus->Fire(OnTutorialCompleteAll{}); });
    seconds(0.6);
    EXPECT_EQ(trace.count("ads break"), 1) << "a completed tutorial asks for no second ad break";
}

TEST_F(TutorialOverlay, AClickableBubbleAdvancesOnceOnItsFirstTapAndThenRunsItsCallback) {
    std::vector<std::string> atCallback;
    // The callback copies the trace as it stands when it runs, which shows that the next step was
    // asked for before the callback was called.
    openBubble("tut_welcome", BubblePos::BottomRight, true, [&] { atCallback = trace.lines; });
    // Longer than the five seconds after which a bubble that is not clickable closes by itself.
    seconds(6.0);
    ASSERT_TRUE(opened<UIPopupBubbleChat>()) << "a clickable bubble waits for its tap";
    EXPECT_EQ(bubbleKey(), "tut_welcome");
    auto* anchor = find("PosBottomRight")->getComponent<engine::RectTransform>();
    auto* body = bubble()->content->getComponent<engine::RectTransform>();
    EXPECT_EQ(body->screenRect().center(), anchor->screenRect().center());
    EXPECT_TRUE(tap("ClickArea"));
    EXPECT_EQ(atCallback, std::vector<std::string>{"next 0"});
    // The result is ignored on purpose, since the closing bubble may or may not still take a tap.
    // What matters is that "next 0" is counted once at the end.
    tap("ClickArea"); // a second tap finds the bubble closing
    seconds(0.5);
    EXPECT_FALSE(opened<UIPopupBubbleChat>());
    EXPECT_EQ(trace.count("next 0"), 1);
}

TEST_F(TutorialOverlay, ANewerBubbleReplacesTheShownOneAtOnceAndItsCloseIsNotTakenEarly) {
    openBubble("tut_deco", BubblePos::TopLeft, false);
    EXPECT_FALSE(bubble()->clickArea->interactable);
    seconds(3.0);
    openBubble("tut_go_out", BubblePos::TopRight, false);
    EXPECT_EQ(bubbleKey(), "tut_go_out");
    EXPECT_LT(bubble()->content->transform().localScale().x, 1.0f) << "the pop-in starts again";
    // By now 5.5 seconds have passed since the first bubble opened but only about 2.5 since the
    // second. A timer left over from the first would have closed the view.
    seconds(2.5); // the first bubble's five seconds have passed
    EXPECT_TRUE(opened<UIPopupBubbleChat>());
    // Brings the second bubble to about 5.2 seconds, past its own limit of five.
    seconds(2.7);
    EXPECT_FALSE(opened<UIPopupBubbleChat>());
    EXPECT_EQ(trace.count("next 0"), 0) << "a bubble that closes by itself moves nothing on";
}

TEST_F(TutorialOverlay, TheLookAreaHooksTheCameraToThePointerForHalfASecondAtMost) {
    open(TutorialType::TutorialLook);
    auto& area = *overlay().FreelookCameraTutorial;
    auto& camera = engine.createObject("LookCamera").addComponent<engine::OrbitCamera>();
    // The area is given a camera made by the test, so the axis names can be read directly.
    area.CamFreeLook = &camera;
    engine::PointerEventData touch;
    // The touch is placed in the middle of the control area, using its real position on the
    // screen.
    touch.position = area.ImgCamControlArea->gameObject().getComponent<engine::RectTransform>()->screenRect().center();
    run([&] {
        area.onPointerDown(touch);
        area.onDrag(touch);
    });
    EXPECT_EQ(camera.horizontalAxis.inputAxisName, "Mouse X");
    EXPECT_EQ(camera.verticalAxis.inputAxisName, "Mouse Y");
    // 25 frames of a 60 Hz clock are about 0.42 seconds, so the hook must still hold. The 10
    // frames that follow bring it to about 0.58 seconds, past the half second.
    frames(25);
    EXPECT_EQ(camera.horizontalAxis.inputAxisName, "Mouse X");
    frames(10);
    EXPECT_TRUE(camera.horizontalAxis.inputAxisName.empty()) << "the hook lasts half a second of game time";
    // The countdown is back at its full length once the hook is released, ready for the next drag.
    EXPECT_FLOAT_EQ(area.timeCooldown, area.timeReset);
    run([&] { area.onDrag(touch); });
    EXPECT_EQ(camera.horizontalAxis.inputAxisName, "Mouse X") << "the next drag hooks it again";
    // Lifting the pointer releases the camera at once, without waiting for the countdown.
    run([&] { area.onPointerUp(touch); });
    EXPECT_TRUE(camera.verticalAxis.inputAxisName.empty());
    EXPECT_EQ(preferences->getInt("tut_tap_btn_look_around"), 1);
    EXPECT_EQ(analytics.named("tut_tap_btn_look_around").size(), 1u);
    // A second press after the first has been recorded. The number of events must stay at one.
    run([&] { area.onPointerDown(touch); });
    EXPECT_EQ(analytics.named("tut_tap_btn_look_around").size(), 1u) << "sent once per device";
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

// The overlay's buttons and the bubble's anchors on a desktop window and on a phone held upright.
class TutorialOverlayLayout : public ScreensFixture, public ::testing::WithParamInterface<engine::Vector2> {
protected:
    TutorialOverlayLayout() : ScreensFixture(GetParam()) {}

    // Edges that touch the border still count as on the screen: a box from 0 to 1280 fits a screen
    // 1280 wide.
    bool OnScreen(const engine::Rect& box) const {
        const engine::Vector2 screen = GetParam();
        return box.x >= 0.0f && box.y >= 0.0f && box.x + box.width <= screen.x && box.y + box.height <= screen.y;
    }
};

TEST_P(TutorialOverlayLayout, EveryLessonsButtonsFitCanBeTappedAndOverlapNoOther) {
    for (TutorialType type : {TutorialType::TutorialGrabFood, TutorialType::TutorialFeed, TutorialType::TutorialDecor,
                              TutorialType::TutorialOpenShop, TutorialType::TutorialThrowAtChef}) {
        SCOPED_TRACE(boost::describe::enum_to_string(type, "?"));
        run([&] {
            manager
                ->OpenScreen<UIPopupTutorialPresenter, TutorialSceneModel>(std::make_shared<TutorialSceneModel>(type),
                                                                           true, true)
                .forget();
        });
        // The throw lesson shows its shoot button only after a delay of more than a second, so it
        // needs the longer wait. The others are ready after half a second.
        seconds(type == TutorialType::TutorialThrowAtChef ? 1.8 : 0.5);
        std::vector<engine::Button*> buttons;
        for (auto* button : find("UIPopupTutorial")->getComponentsInChildren<engine::Button>()) {
            buttons.push_back(button);
        }
        // Without this check an overlay with no buttons would pass, as the loop below would have
        // nothing to test.
        ASSERT_FALSE(buttons.empty());
        for (auto* button : buttons) {
            const std::string name = button->gameObject().name();
            const engine::Rect box = button->gameObject().getComponent<engine::RectTransform>()->screenRect();
            EXPECT_TRUE(OnScreen(box)) << name;
            // The shorter side decides, so a button of 200 by 40 fails although it is wide enough.
            EXPECT_GE(std::min(box.width, box.height), 48.0f) << name;
            EXPECT_TRUE(automation.isReachable(button->gameObject())) << name << " is covered";
            for (auto* other : buttons) {
                const engine::Rect b = other->gameObject().getComponent<engine::RectTransform>()->screenRect();
                // Two boxes are apart when one lies wholly to one side of the other, above it or
                // below it. Shared edges are allowed: a box ending at 100 and one starting at 100
                // do not overlap. A button compared with itself is let through first.
                const bool apart = other == button || b.x >= box.x + box.width || box.x >= b.x + b.width ||
                                   b.y >= box.y + box.height || box.y >= b.y + b.height;
                EXPECT_TRUE(apart) << name << " overlaps " << other->gameObject().name();
            }
        }
    }
}

TEST_P(TutorialOverlayLayout, TheBubbleFitsOnTheScreenAtEveryAnchor) {
    for (BubblePos pos : {BubblePos::TopLeft, BubblePos::TopMiddle, BubblePos::TopRight, BubblePos::BottomLeft,
                          BubblePos::BottomMiddle, BubblePos::BottomRight}) {
        // A clickable bubble does not close by itself, so it is still there to be measured. The
        // next anchor's bubble is opened without closing this one.
        auto model = std::make_shared<BubbleChatModel>("tut_welcome", pos, true);
        run([&] { manager->OpenScreen<UIPopupBubbleChatPresenter, BubbleChatModel>(model, true, true).forget(); });
        // The bubble starts below full scale as it pops in, so it is given time to grow before its
        // rectangle is read.
        seconds(0.5);
        auto* bubble = engine.scenes().findObjectOfType<UIPopupBubbleChat>(true);
        ASSERT_NE(bubble, nullptr);
        EXPECT_TRUE(OnScreen(bubble->content->getComponent<engine::RectTransform>()->screenRect()))
            << boost::describe::enum_to_string(pos, "?");
    }
}

// The same two sizes and run names as in the other layout suite: the wider than high screen is
// "Window" and the upright one is "Phone".
INSTANTIATE_TEST_SUITE_P(Screens, TutorialOverlayLayout,
                         ::testing::Values(engine::Vector2{1280.0f, 720.0f}, engine::Vector2{1080.0f, 1920.0f}),
                         [](const auto& info) { return info.param.x > info.param.y ? "Window" : "Phone"; });

} // namespace
} // namespace game::testing
