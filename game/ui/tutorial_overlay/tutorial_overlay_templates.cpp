/*
 * Builds the object trees of the tutorial overlay and the chat bubble in code. Each public
 * template hands SceneLayouts::View a function that fills the new view, and the helpers add the
 * lessons one after another. Places consist of an anchor, a size and an offset to the element's
 * centre, with positive y pointing down. Lessons sit in named groups, and components that need
 * links to other parts receive them right after creation.
 */
#include "game/ui/tutorial_overlay/tutorial_overlay_templates.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/on_screen_control.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/rect_transform.h"
#include "framework/localization/base_localized_text.h"
#include "game/player/input/move_tutorial.h"
#include "game/ui/gameplay/on_screen_press_button.h"
#include "game/ui/tutorial_overlay/freelook_camera_tutorial.h"
#include "game/ui/tutorial_overlay/ui_popup_bubble_chat.h"
#include "game/ui/tutorial_overlay/ui_popup_tutorial.h"
#include "game/ui/ui_style.h"

namespace game {

namespace {

using namespace UIStyle;

constexpr float kLessonButton = 132.0f;

// A pulsing pointer that shows where to touch.
engine::GameObject& LessonHint(engine::GameObject& parent, const std::string& name, const Place& place,
                               const std::string& label) {
    engine::Image& hint = Decor(parent, name, place, Colors::Coin);
    Caption(hint.gameObject(), "Label", label, Fill(), 24.0f, Colors::TextDark);
    auto& pulse = hint.gameObject().addComponent<engine::TweenAnimation>();
    pulse.kind = engine::TweenAnimationKind::Scale;
    pulse.endValue = engine::Vector3(1.15f);
    pulse.duration = 0.5;
    return hint.gameObject();
}

// A lesson's two lines along the top of the screen.
void LessonTexts(engine::GameObject& parent, const std::string& title, const std::string& titleText,
                 const std::string& detail, const std::string& detailText) {
    engine::Image& back = Decor(parent, "Content", At({0.5f, 0.0f}, {640.0f, 120.0f}, {0.0f, 110.0f}), Colors::Panel);
    Caption(back.gameObject(), title, titleText, At({0.5f, 0.0f}, {600.0f, 50.0f}, {0.0f, 35.0f}), 36.0f,
            Colors::Coin);
    Caption(back.gameObject(), detail, detailText, At({0.5f, 0.0f}, {600.0f, 40.0f}, {0.0f, 85.0f}), 26.0f);
}

void LookLesson(engine::GameObject& view) {
    engine::GameObject& look = Group(view, "TutorialLook", Fill());
    // Alpha 0 makes the area invisible, yet it fills the screen so that a drag can begin anywhere.
    engine::Image& area = Block(look, "CamControlArea", Fill(), {1.0f, 1.0f, 1.0f, 0.0f});
    auto& drag = area.gameObject().addComponent<FreelookCameraTutorial>();
    drag.ImgCamControlArea = &area;
    LessonTexts(look, "TxtTutLook", "Look around", "TxtTutLookDetail", "Drag anywhere on the screen");
    // The hint is attached to the view and not to the TutorialLook group, so hiding the group
    // alone does not hide it. MoveLesson() does the same with MoveObject.
    LessonHint(view, "LookObject", At({0.5f, 0.5f}, {150.0f, 56.0f}, {0.0f, 60.0f}), "Drag!");
}

void MoveLesson(engine::GameObject& view) {
    engine::GameObject& move = Group(view, "TutorialMove", Fill());
    LessonTexts(move, "TxtTutMove", "Move around", "TxtTutMoveDetail", "Drag the stick to walk");
    // The stick's half of the screen: the same stick control as the heads-up display's, so the rat walks.
    engine::Image& area = Block(move, "MoveTutorial", At({0.0f, 1.0f}, {460.0f, 420.0f}, {250.0f, -230.0f}),
                                {1.0f, 1.0f, 1.0f, 0.0f});
    engine::GameObject& stickObject = area.gameObject();
    auto& stick = stickObject.addComponent<engine::OnScreenStick>(engine::InputSystem::of(view.engine()),
                                                                  "<Gamepad>/leftStick", 120.0f);
    engine::Image& bg = Decor(stickObject, "JoystickBg", At({0.5f, 0.5f}, {240.0f, 240.0f}), {1, 1, 1, 0.18f});
    engine::Image& knob = Decor(stickObject, "JoystickHandle", At({0.5f, 0.5f}, {110.0f, 110.0f}), {1, 1, 1, 0.45f});
    // Sits on the same object as the stick control and is given the stick, its background and its
    // knob by pointer, so those must be created first.
    auto& tutorialStick = stickObject.addComponent<MoveTutorial>();
    tutorialStick.onScreenStick = &stick;
    tutorialStick.joystickBg = bg.gameObject().getComponent<engine::RectTransform>();
    tutorialStick.joystickRect = knob.gameObject().getComponent<engine::RectTransform>();
    tutorialStick.joystickImage = &knob;
    // The touch area is centred at -230 and 420 high, so its top edge is at -440. The hint, 56
    // high around -470, ends at -442, just above it.
    LessonHint(view, "MoveObject", At({0.0f, 1.0f}, {150.0f, 56.0f}, {250.0f, -470.0f}), "Drag!");
}

// Returns its arguments unchanged and only marks an offset from a screen corner at the call. From
// the bottom right corner both values are negative, leading left and up.
engine::Vector2 CornerSlot(float x, float y) {
    return {x, y};
}

void ButtonLessons(engine::GameObject& view) {
    engine::GameObject& group = Group(view, "TutorialGrabAndThrow", Fill());
    Caption(group, "TxtTutGrab", "Grab the cheese", At({0.5f, 0.0f}, {600.0f, 50.0f}, {0.0f, 110.0f}), 34.0f,
            Colors::Coin);
    Caption(group, "TxtTutThrow", "Throw it at the chef!", At({0.5f, 0.0f}, {600.0f, 50.0f}, {0.0f, 160.0f}), 30.0f);
    // The three buttons stand in a row from the right edge: shoot covers -188 to -32, grab -346 to
    // -214 and throw -506 to -374. Changing a size or offset can make them overlap.
    engine::GameObject& grab = TapButton(group, "BtnGrab", "",
                                         At({1.0f, 1.0f}, {kLessonButton, kLessonButton}, CornerSlot(-280.0f, -110.0f)),
                                         Colors::Action);
    Caption(grab, "TxtGrab", "Grab", Fill(), 30.0f);
    TapButton(group, "BtnThrow", "Throw",
              At({1.0f, 1.0f}, {kLessonButton, kLessonButton}, CornerSlot(-440.0f, -110.0f)), Colors::Action, 30.0f);
    // The shoot button also presses the weapon's fire control, as the heads-up display's fire button does, so
    // the held weapon flies at the chef.
    engine::GameObject& shoot = TapButton(group, "BtnShoot", "", At({1.0f, 1.0f}, {156.0f, 156.0f},
                                                                     CornerSlot(-110.0f, -110.0f)), Colors::Attack);
    engine::Image& pad = Decor(shoot, "Press", Fill(), {1.0f, 1.0f, 1.0f, 0.0f});
    // The pad is drawn with alpha 0 and made as decoration, so it has to be told explicitly to
    // receive touches; without them the press control would not fire.
    pad.raycastTarget = true;
    pad.gameObject().addComponent<OnScreenPressButton>(engine::InputSystem::of(view.engine()), "<Gamepad>/buttonEast");
    Caption(shoot, "Label", "Throw!", Fill(), 32.0f);

    engine::GameObject& feed = Group(view, "FeedObject", Fill());
    // Uses the same slot as BtnGrab, so the two cover each other if both groups are shown
    // together.
    TapButton(feed, "BtnFeed", "Feed", At({1.0f, 1.0f}, {kLessonButton, kLessonButton}, CornerSlot(-280.0f, -110.0f)),
              Colors::Action, 30.0f);
    LessonHint(feed, "FeedHint", At({1.0f, 1.0f}, {110.0f, 40.0f}, CornerSlot(-280.0f, -205.0f)), "Tap!");

    engine::GameObject& decor = Group(view, "DecorObject", Fill());
    TapButton(decor, "BtnDecor", "Decor", At({1.0f, 0.0f}, {110.0f, 110.0f}, CornerSlot(-80.0f, 80.0f)), Colors::Menu,
              26.0f);
    // The button ends at 80 + 55 = 135 and the hint begins at 165 - 20 = 145, which leaves a gap
    // of 10 below the button.
    LessonHint(decor, "DecorHint", At({1.0f, 0.0f}, {110.0f, 40.0f}, CornerSlot(-80.0f, 165.0f)), "Tap!");

    // Belongs directly to the view, so showing or hiding the lesson groups does not affect it.
    TapButton(view, "BtnWeapon", "Weapons", At({1.0f, 0.0f}, {130.0f, 110.0f}, CornerSlot(-210.0f, 80.0f)),
              Colors::Attack, 26.0f);
}

// The bubble's six anchors, each the size of the bubble's body.
void BubbleAnchors(engine::GameObject& view, engine::Vector2 size) {
    // Offsets lead to the centre, so half the size is added to each margin. For a 520 by 150
    // bubble, left is 260 + 30 = 290, top is 75 + 200 = 275 and bottom is -(75 + 260) = -335.
    const float left = size.x * 0.5f + 30.0f;
    const float top = size.y * 0.5f + 200.0f;
    const float bottom = -(size.y * 0.5f + 260.0f);
    Group(view, "PosTopLeft", At({0.0f, 0.0f}, size, {left, top}));
    Group(view, "PosTopMiddle", At({0.5f, 0.0f}, size, {0.0f, top}));
    Group(view, "PosTopRight", At({1.0f, 0.0f}, size, {-left, top}));
    Group(view, "PosBottomLeft", At({0.0f, 1.0f}, size, {left, bottom}));
    Group(view, "PosBottomMiddle", At({0.5f, 1.0f}, size, {0.0f, bottom}));
    Group(view, "PosBottomRight", At({1.0f, 1.0f}, size, {-left, bottom}));
}

} // namespace

engine::GameObject& UIPopupTutorialTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<UIPopupTutorial>(parent, "UIPopupTutorial", [](engine::GameObject& view) {
        SceneLayouts::DrawOnTop(view);
        LookLesson(view);
        MoveLesson(view);
        ButtonLessons(view);
    });
}

engine::GameObject& UIPopupBubbleChatTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<UIPopupBubbleChat>(parent, "UIPopupBubbleChat", [](engine::GameObject& view) {
        SceneLayouts::DrawOnTop(view);
        // The whole screen is the tap area of a clickable bubble; the view lets touches through otherwise.
        TapButton(view, "ClickArea", "", Fill(), {0.0f, 0.0f, 0.0f, 0.0f});
        // One size serves the anchors and the body, so the body fits whichever anchor it is moved
        // to.
        const engine::Vector2 size{520.0f, 150.0f};
        BubbleAnchors(view, size);
        // The offset 290, 275 equals what BubbleAnchors() works out for PosTopLeft, so the bubble
        // starts there. If the size or the margins change, these numbers must follow.
        engine::Image& body = Decor(view, "Content", At({0.0f, 0.0f}, size, {290.0f, 275.0f}), Colors::PanelLight);
        engine::GameObject& content = body.gameObject();
        Decor(content, "Avatar", At({0.0f, 0.5f}, {96.0f, 96.0f}, {62.0f, 0.0f}), Colors::Action);
        // The avatar ends at 62 + 48 = 110 and this text covers 120 to 510, which keeps it inside
        // the 520 wide body.
        engine::Text& line = Caption(content, "TxtDialog", "", At({0.0f, 0.5f}, {390.0f, 120.0f}, {315.0f, -8.0f}),
                                     26.0f, Colors::TextDark);
        line.gameObject().addComponent<framework::BaseLocalizedText>();
        Caption(content, "TapTxt", "Tap to continue", At({1.0f, 1.0f}, {220.0f, 30.0f}, {-120.0f, -18.0f}), 20.0f,
                Colors::PanelEdge);
    });
}

} // namespace game
