/*
 * Builds the object trees of the heads-up display, the tutorial's coin counter and the teleport
 * popup in code. Each template hands SceneLayouts::View a lambda that fills the new view, and the
 * display's lambda runs one helper per screen region. Objects are found again by the name strings
 * given here, so a name has to change in step with the code that looks it up. Parts not wanted at
 * the start are built all the same and switched off, ready to be shown later. Positions are
 * offsets from an anchor, with x growing to the right and y downwards.
 */
#include "game/ui/gameplay/gameplay_templates.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/button.h"
#include "game/ui/gameplay/gameplay_input_view.h"
#include "game/ui/gameplay/on_screen_press_button.h"
#include "game/ui/gameplay/small_screens.h"
#include "game/ui/ui_style.h"
#include "game/ui/widgets/small_widgets.h"
#include "game/ui/widgets/ui_popup_animation.h"
#include "game/vehicles/vehicle_input_controller.h"

namespace game {

namespace {

using namespace UIStyle;

constexpr float kSmall = 96.0f;   // menu buttons along the top
constexpr float kAction = 124.0f; // context actions
constexpr float kBig = 156.0f;    // jump, fly, attack, exit

// Bottom right corner slots of the action cluster, as offsets from that corner.
constexpr engine::Vector2 kSlotMain{-110.0f, -110.0f};
constexpr engine::Vector2 kSlotNear{-280.0f, -100.0f};
// Negative offsets go left and up. This slot is 165 above kSlotMain, so two kBig buttons of 156
// placed in both (exit and gas) keep a gap of 9; a larger kBig needs the slots moved apart too.
constexpr engine::Vector2 kSlotAbove{-110.0f, -275.0f};
constexpr engine::Vector2 kSlotNearAbove{-280.0f, -260.0f};
constexpr engine::Vector2 kSlotFar{-430.0f, -100.0f};
constexpr engine::Vector2 kSlotFarAbove{-430.0f, -260.0f};
constexpr engine::Vector2 kSlotFarthestAbove{-580.0f, -260.0f};
constexpr engine::Vector2 kSlotTop{-110.0f, -425.0f};
constexpr engine::Vector2 kSlotNearTop{-280.0f, -420.0f};

// Anchors a square to the parent's bottom right corner, so the cluster keeps its distance from
// that corner whatever the size of the parent.
Place Corner(engine::Vector2 slot, float size) {
    return At({1.0f, 1.0f}, {size, size}, slot);
}

// A button whose press is an input action's, held while touched; the button itself is only shown or hidden.
engine::GameObject& HeldButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                               const Place& place, engine::Color color, const char* controlPath) {
    engine::GameObject& button = TapButton(parent, name, "", place, color);
    // Fully transparent and as large as the button. It is there to be touched, not seen:
    // raycastTarget lets it catch the pointer for the component it carries.
    engine::Image& pad = Decor(button, "Press", Fill(), {1.0f, 1.0f, 1.0f, 0.0f});
    pad.raycastTarget = true;
    // Ties the pad to a control path, so holding it feeds the input system as if that gamepad
    // button were held, and whatever action listens to the path needs no touch code.
    pad.gameObject().addComponent<OnScreenPressButton>(engine::InputSystem::of(parent.engine()), controlPath);
    Caption(button, "Label", label, Fill(), 30.0f);
    return button;
}

// A pulsing hint over a button: a first-use pointer.
engine::GameObject& Hint(engine::GameObject& parent, const std::string& name, engine::Vector2 offset) {
    // Anchored to the middle of the parent's top edge, so an offset of {0, -30} lifts the hint
    // above a button.
    engine::Image& hint = Decor(parent, name, At({0.5f, 0.0f}, {110.0f, 40.0f}, offset), Colors::Coin);
    Caption(hint.gameObject(), "Label", "Tap!", Fill(), 24.0f, Colors::TextDark);
    auto& pulse = hint.gameObject().addComponent<engine::TweenAnimation>();
    pulse.kind = engine::TweenAnimationKind::Scale;
    pulse.endValue = engine::Vector3(1.15f);
    pulse.duration = 0.5;
    return hint.gameObject();
}

// A button held for a vehicle input: its press pad feeds the vehicle, its fill shows the cooldown.
void VehicleButton(engine::GameObject& layout, const std::string& name, const std::string& label, const Place& place,
                   VehicleInput input, float cooldown) {
    engine::GameObject& button = TapButton(layout, name, "", place, Colors::Vehicle);
    // A dark shade over the button, empty at rest. The press component gets it below as its
    // Visual.
    engine::Image& fill = Decor(button, "Cooldown", Fill(), {0.0f, 0.0f, 0.0f, 0.45f});
    fill.fillAmount = 0.0f;
    engine::Image& pad = Decor(button, "Press", Fill(), {1.0f, 1.0f, 1.0f, 0.0f});
    pad.raycastTarget = true;
    auto& press = pad.gameObject().addComponent<VehicleButtonInput>();
    press.Input = input;
    // Left, right, gas and brake pass 0 and can be held without a wait; spin passes 1.5.
    press.DelayTimePress = cooldown;
    press.Visual = &fill;
    Caption(button, "Label", label, Fill(), 28.0f);
}

// The car's steering, gas and brake and the glider's spin, under the drive group.
void VehicleButtons(engine::GameObject& drive) {
    engine::GameObject& controls = Group(drive, "VehicleInput", Fill());
    engine::GameObject& car = Group(controls, "LayoutInputCar", Fill());
    VehicleButton(car, "BtnLeft", "<", At({0.0f, 1.0f}, {kBig, kBig}, {120.0f, -120.0f}), VehicleInput::Left, 0.0f);
    VehicleButton(car, "BtnRight", ">", At({0.0f, 1.0f}, {kBig, kBig}, {300.0f, -120.0f}), VehicleInput::Right, 0.0f);
    VehicleButton(car, "BtnGas", "Gas", Corner(kSlotAbove, kBig), VehicleInput::Gas, 0.0f);
    VehicleButton(car, "BtnBrake", "Brake", Corner(kSlotNear, kBig), VehicleInput::Brake, 0.0f);
    // Spin takes the same slot as gas, kSlotAbove, so the car and glider layouts must not be shown
    // together.
    engine::GameObject& glider = Group(controls, "LayoutInputGlider", Fill());
    VehicleButton(glider, "BtnSpin", "Spin", Corner(kSlotAbove, kBig), VehicleInput::Spin, 1.5f);
    // Both start hidden. The controller is added last, when the two layouts already stand under
    // its object.
    car.setActive(false);
    glider.setActive(false);
    controls.addComponent<VehicleInputController>();
}

void TopLeft(engine::GameObject& view) {
    engine::Image& coins = Decor(view, "CoinGroup", At({0.0f, 0.0f}, {250.0f, 72.0f}, {145.0f, 56.0f}), Colors::Panel);
    Decor(coins.gameObject(), "CoinIcon", At({0.0f, 0.5f}, {48.0f, 48.0f}, {36.0f, 0.0f}), Colors::Coin);
    engine::Text& count = Caption(coins.gameObject(), "TxtCoin", "0", At({0.0f, 0.5f}, {170.0f, 60.0f}, {150.0f, 0.0f}),
                                  36.0f, Colors::Coin);
    // Left-aligned, so the first digit stays beside the coin icon while the number grows to the
    // right.
    count.alignment = engine::TextAlignment::MiddleLeft;
    engine::Image& burst = Decor(coins.gameObject(), "CoinBurst", At({0.0f, 0.5f}, {84.0f, 84.0f}, {36.0f, 0.0f}),
                                 {1.0f, 0.9f, 0.4f, 0.6f});
    // Hidden until it is played; CoinVFXPlayer is given the object to show.
    burst.gameObject().setActive(false);
    coins.gameObject().addComponent<CoinVFXPlayer>().vfx = &burst.gameObject();

    // The 200 in the label is written by hand and equals GameplayScreenPresenter::FreeCoinReward;
    // change the two together.
    engine::GameObject& free = TapButton(view, "BtnFreeCoin", "+200",
                                         At({0.0f, 0.0f}, {190.0f, 64.0f}, {115.0f, 135.0f}), Colors::Reward, 30.0f);
    Badge(free, "AdBadge", "AD", {-6.0f, 4.0f}, Colors::Coin);

    engine::GameObject& jetpack = TapButton(view, "BtnJetpack", "Jetpack",
                                            At({0.0f, 0.0f}, {124.0f, 110.0f}, {82.0f, 238.0f}), Colors::Menu, 24.0f);
    Badge(jetpack, "IconAdsJetpack", "AD", {-6.0f, 4.0f}, Colors::Coin);
    // A child of the view and not of the jetpack button, so hiding the button does not hide the
    // fuel bar.
    Bar(view, "JetpackFuel", "JetpackFill", At({0.0f, 0.0f}, {124.0f, 14.0f}, {82.0f, 304.0f}), Colors::Action);
}

// Lays the menu buttons out from the right edge inwards, in the order of the table, then adds the
// extras that single buttons need.
void TopRight(engine::GameObject& view) {
    struct Entry {
        const char* name;
        const char* label;
        engine::Color color;
    };
    const Entry entries[] = {{"BtnPause", "II", Colors::Menu},         {"BtnAchievement", "Goals", Colors::Menu},
                             {"BtnDecor", "Decor", Colors::Menu},      {"BtnMiniGame", "Games", Colors::Menu},
                             {"BtnWeapon", "Weapons", Colors::Attack}, {"BtnEnableCheat", "Cheat", Colors::Vehicle}};
    // Each step is 96 + 12 = 108, so x runs -62, -170, -278 and so on, down to -602 for the sixth
    // button.
    float x = -62.0f;
    for (const Entry& e : entries) {
        TapButton(view, e.name, e.label, At({1.0f, 0.0f}, {kSmall, kSmall}, {x, 62.0f}), e.color, 22.0f);
        x -= kSmall + 12.0f;
    }
    // The lookups here and at the end use names from the table and are dereferenced unchecked, so
    // renaming an entry means renaming it here as well.
    engine::GameObject& achievement = *view.findChild("BtnAchievement");
    engine::Image& dot =
        Decor(achievement, "AchievementNoticeDot", At({1.0f, 0.0f}, {30.0f, 30.0f}, {-8.0f, 8.0f}), Colors::Dot);
    dot.gameObject().setActive(false);
    auto& wobble = achievement.addComponent<engine::TweenAnimation>();
    wobble.id = "AchievementNoticeAnim";
    wobble.kind = engine::TweenAnimationKind::LocalRotate;
    wobble.endValue = {0.0f, 0.0f, 12.0f};
    wobble.duration = 0.25;
    // The button rests until the animation is started from elsewhere.
    wobble.autoPlay = false;
    // The positions are fixed by the loop, so the hidden button leaves its place at x = -278
    // empty; the row does not close up.
    view.findChild("BtnDecor")->setActive(false);
}

void OrderCard(engine::GameObject& view) {
    // The card slides down into this box, under the menu buttons.
    engine::GameObject& area = Group(view, "OrderCardArea", {{1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 118.0f}});
    // The offsets equal the presenter's CardX and CardShownY: the card is built where it comes to
    // rest. Keep them in step.
    engine::Image& card =
        Block(area, "RatKidStatus", At({0.0f, 0.0f}, {400.0f, 150.0f}, {-260.0f, 24.0f}), Colors::PanelLight);
    auto* rect = card.gameObject().getComponent<engine::RectTransform>();
    // Pivot on the top edge, so the card reaches from its anchored y to y + 150. Shown at 24 it
    // ends at 174; at CardHiddenY, -288, it ends at -138, which is still above the screen after
    // the area's 118 is added (-20).
    rect->pivot = {0.5f, 0.0f};
    Decor(card.gameObject(), "ImgAvatar", At({0.0f, 0.5f}, {96.0f, 96.0f}, {62.0f, -8.0f}), {0.8f, 0.7f, 0.6f, 1.0f});
    // The same text as GameplayScreenPresenter::OrderLine.
    Caption(card.gameObject(), "TxtOrder", "把它给我!!", At({0.5f, 0.0f}, {220.0f, 44.0f}, {40.0f, 32.0f}), 30.0f,
            Colors::TextDark);
    Decor(card.gameObject(), "ImgFood", At({0.5f, 0.5f}, {64.0f, 64.0f}, {-10.0f, 26.0f}), {0.9f, 0.5f, 0.3f, 1.0f});
    engine::GameObject& get = TapButton(card.gameObject(), "BtnGetFood", "Get it",
                                        At({1.0f, 1.0f}, {140.0f, 54.0f}, {-84.0f, -40.0f}), Colors::Reward, 24.0f);
    Badge(get, "AdBadge", "AD", {-4.0f, 2.0f}, Colors::Coin);
    card.gameObject().setActive(false);
}

// Builds three groups over the same corner: normal, weapon and drive. They reuse the slots
// (kSlotMain holds jump, fly, fire and exit), so only one group is to be active at a time. The
// normal one starts active, the other two hidden.
void ActionCluster(engine::GameObject& view) {
    engine::GameObject& normal = Group(view, "GroupButtonNormal", Fill());
    // Jump and fly share one slot, so fly starts hidden and one has to be switched off when the
    // other is shown.
    HeldButton(normal, "BtnJump", "Jump", Corner(kSlotMain, kBig), Colors::Action, "<Gamepad>/buttonNorth");
    HeldButton(normal, "BtnFly", "Fly", Corner(kSlotMain, kBig), Colors::Vehicle, "<Gamepad>/rightStickPress")
        .setActive(false);
    // The caption gets a name of its own, so the text can be looked up apart from the button. The
    // two skin buttons below do the same.
    engine::GameObject& grab = TapButton(normal, "BtnGrab", "", Corner(kSlotNear, kAction), Colors::Action);
    Caption(grab, "TxtGrab", "Grab", Fill(), 28.0f);
    TapButton(normal, "BtnThrow", "Throw", Corner(kSlotAbove, kAction), Colors::Action);
    TapButton(normal, "BtnDrop", "Drop", Corner(kSlotNearAbove, kAction), Colors::Action);
    engine::GameObject& feed = TapButton(normal, "BtnFeed", "Feed", Corner(kSlotFar, kAction), Colors::Reward);
    // The hint is a child of its button, so once switched on it still shows only while the button
    // does.
    Hint(feed, "FeedTutorial", {0.0f, -30.0f}).setActive(false);
    engine::GameObject& skin = Group(normal, "GroupButtonSkin", Fill());
    engine::GameObject& use = TapButton(skin, "BtnUseSkin", "", Corner(kSlotFarAbove, kAction), Colors::Vehicle);
    Caption(use, "TxtUseSkin", "Skin", Fill(), 26.0f);
    engine::GameObject& reset =
        TapButton(skin, "BtnResetSkin", "", Corner(kSlotFarthestAbove, kAction), Colors::Neutral);
    Caption(reset, "TxtResetSkin", "Reset", Fill(), 26.0f);
    // Each shows by its own signal once the skin group is up.
    use.setActive(false);
    reset.setActive(false);
    skin.setActive(false);

    engine::GameObject& weapon = Group(view, "GroupButtonWeapon", Fill());
    engine::GameObject& attack =
        HeldButton(weapon, "BtnAttackWeapon", "Fire", Corner(kSlotMain, kBig), Colors::Attack, "<Gamepad>/buttonEast");
    Hint(attack, "ShotTutorial", {0.0f, -30.0f}).setActive(false);
    engine::GameObject& drop2 = TapButton(weapon, "BtnDrop2nd", "Drop", Corner(kSlotNear, kAction), Colors::Action);
    Hint(drop2, "ShotTutorial2", {0.0f, -30.0f}).setActive(false);
    weapon.setActive(false);

    engine::GameObject& drive = Group(view, "GroupButtonDrive", Fill());
    TapButton(drive, "BtnExitVehicle", "Exit", Corner(kSlotMain, kBig), Colors::Vehicle, 32.0f);
    VehicleButtons(drive);
    drive.setActive(false);
    // This button and the teleport button hang directly under the view, outside the three groups,
    // so switching groups leaves them as they are.
    TapButton(view, "BtnEnterVehicle", "Drive", Corner(kSlotTop, kAction), Colors::Vehicle).setActive(false);
    engine::GameObject& teleport =
        TapButton(view, "BtnTeleport", "Teleport", Corner(kSlotNearTop, kAction), Colors::Vehicle, 22.0f);
    // Anchored to the button's bottom edge and moved 22 down, so the name plate sits under the
    // button.
    engine::Image& where =
        Decor(teleport, "TeleportText", At({0.5f, 1.0f}, {180.0f, 34.0f}, {0.0f, 22.0f}), Colors::Panel);
    Caption(where.gameObject(), "TxtTeleport", "", Fill(), 20.0f);
    teleport.setActive(false);
}

void FillBar(engine::GameObject& view) {
    engine::Image& fill = Bar(view, "LoadingAdsObject", "ImgLoadingAdsFill",
                              At({0.5f, 1.0f}, {420.0f, 30.0f}, {0.0f, -150.0f}), Colors::Reward);
    fill.fillAmount = 0.0f;
    // Bar returns the moving fill and not its frame, so the frame is looked up by name in order to
    // hide the whole bar, icon included.
    engine::GameObject& bar = *view.findChild("LoadingAdsObject");
    engine::Image& icon = Decor(bar, "ImgAdsIcon", At({0.0f, 0.5f}, {54.0f, 38.0f}, {-34.0f, 0.0f}), Colors::Coin);
    Caption(icon.gameObject(), "Label", "AD", Fill(), 22.0f, Colors::TextDark);
    bar.setActive(false);
}

} // namespace

// The helpers look up only objects they made themselves, so none of them relies on another having
// run first.
engine::GameObject& GameplayInputViewTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<GameplayInputView>(parent, "GameplayInputView", [](engine::GameObject& view) {
        TopLeft(view);
        TopRight(view);
        OrderCard(view);
        ActionCluster(view);
        FillBar(view);
    });
}

// The panel, icon and text use the same numbers as the counter in TopLeft, so the coins stay in
// the same place when one view gives way to the other. Change both together.
engine::GameObject& UIPopupOnlyCoinTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<UIPopupOnlyCoin>(parent, "UIPopupOnlyCoin", [](engine::GameObject& view) {
        engine::Image& coins =
            Decor(view, "CoinGroup", At({0.0f, 0.0f}, {250.0f, 72.0f}, {145.0f, 56.0f}), Colors::Panel);
        Decor(coins.gameObject(), "CoinIcon", At({0.0f, 0.5f}, {48.0f, 48.0f}, {36.0f, 0.0f}), Colors::Coin);
        Caption(coins.gameObject(), "TxtCoin", "0", At({0.0f, 0.5f}, {170.0f, 60.0f}, {150.0f, 0.0f}), 36.0f,
                Colors::Coin)
            .alignment = engine::TextAlignment::MiddleLeft;
    });
}

engine::GameObject& UIPopupUnlockTeleportTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<UIPopupUnlockTeleport>(parent, "UIPopupUnlockTeleport", [](engine::GameObject& view) {
        SceneLayouts::DrawOnTop(view);
        // The dim is made before the panel, so that it lies behind it.
        Dim(view);
        engine::Image& panel = Block(view, "Panel", At({0.5f, 0.5f}, {520.0f, 300.0f}), Colors::PanelLight);
        Caption(panel.gameObject(), "Title", "Teleport unlocked!", At({0.5f, 0.0f}, {460.0f, 60.0f}, {0.0f, 60.0f}),
                34.0f, Colors::TextDark);
        TapButton(panel.gameObject(), "BtnGotIt", "Go!", At({0.5f, 1.0f}, {220.0f, 76.0f}, {0.0f, -70.0f}),
                  Colors::Reward, 32.0f);
        auto& animation = view.addComponent<UIPopupAnimation>();
        // The popup animation is pointed at the panel's rect and not at the view's, which also
        // holds the dim.
        animation.MainUIRect = panel.gameObject().getComponent<engine::RectTransform>();
    });
}

} // namespace game
