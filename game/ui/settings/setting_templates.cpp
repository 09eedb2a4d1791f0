/*
 * Lays out the settings popup, the language popup and the two small button templates. The settings
 * rows all come from SettingsTemplateRow, which places a named row by its index and adds the
 * label; the slider, switch and stepper helpers then put their control at the row's right end.
 * Part names are passed in or made from the row's name, and code elsewhere finds parts by them, so
 * they are as much a contract as the function signatures.
 */
#include "game/ui/settings/setting_templates.h"

#include "engine/core/engine.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/ui/popup_frame.h"
#include "game/ui/settings/ui_popup_select_language.h"
#include "game/ui/settings/ui_popup_setting.h"

namespace game {

namespace {

using namespace UIStyle;

// Height of one row's slot; the row itself is 12 less, which leaves the gap between neighbours.
constexpr float kRowHeight = 84.0f;
constexpr float kColumnWidth = 440.0f;

// A row's name on the left of its column.
engine::GameObject& SettingsTemplateRow(engine::GameObject& column, const std::string& name, const std::string& label,
                                        int index) {
    // The half slot added to the index gives the row's centre: index 0 lies at 42 and index 4 at
    // 378, so five rows fit a column of 420.
    engine::GameObject& row = Group(
        column, name,
        At({0.5f, 0.0f}, {kColumnWidth, kRowHeight - 12.0f}, {0.0f, kRowHeight * (static_cast<float>(index) + 0.5f)}));
    engine::Text& caption =
        Caption(row, "Label", label, At({0.0f, 0.5f}, {170.0f, 60.0f}, {85.0f, 0.0f}), 28.0f, Colors::TextDark);
    caption.alignment = engine::TextAlignment::MiddleLeft;
    return row;
}

void SettingsTemplateSlider(engine::GameObject& column, const std::string& name, const std::string& label, int index) {
    engine::GameObject& row = SettingsTemplateRow(column, name + "Row", label, index);
    // Spans 245 to 5 in from the row's right edge, which is x 195 to 435 of 440 and so clear of
    // the label, which ends at 170.
    engine::GameObject& bar =
        SceneLayouts::Slider(row, name, At({1.0f, 0.5f}, {240.0f, 36.0f}, {-125.0f, 0.0f}), Colors::BarBack);
    bar.getComponent<engine::Slider>()->setValue(1.0f);
    // A clear box of its own takes the presses and drags, under the bar's pictures.
    auto& hit = bar.addComponent<engine::Image>();
    hit.color = engine::Color::clear();
    hit.raycastTarget = true;
}

// A switch: a grey track with a green "on" fill, its on and off words, and a knob that slides to x ±44.
void SettingsTemplateSwitch(engine::GameObject& column, const std::string& name, const std::string& knob,
                            const std::string& label, int index) {
    engine::GameObject& row = SettingsTemplateRow(column, name + "Row", label, index);
    // The parts take their names from the row's: "Shadow" gives btnShadow, imgShadowOn,
    // txtShadowOn and txtShadowOff. Only the knob's name is passed whole.
    engine::GameObject& button =
        TapButton(row, "btn" + name, "", At({1.0f, 0.5f}, {150.0f, 64.0f}, {-125.0f, 0.0f}), Colors::Neutral, 24.0f);
    Decor(button, "img" + name + "On", Fill(), Colors::Reward);
    Caption(button, "txt" + name + "On", "ON", At({0.5f, 0.5f}, {70.0f, 40.0f}, {-30.0f, 0.0f}), 22.0f);
    Caption(button, "txt" + name + "Off", "OFF", At({0.5f, 0.5f}, {70.0f, 40.0f}, {30.0f, 0.0f}), 22.0f);
    // The knob starts at the off end and is added last, to lie over the words. At -44 it covers
    // much of "ON", centred at -30, and leaves "OFF" to be read; at 44 it does the reverse. Being
    // 52 wide, it stays 5 inside the 150 wide track at both ends.
    Decor(button, knob, At({0.5f, 0.5f}, {52.0f, 52.0f}, {-44.0f, 0.0f}), Colors::Text);
}

// A value between a previous and a next button.
void SettingsTemplateStepper(engine::GameObject& column, const std::string& name, const std::string& label, int index,
                             const std::string& prev, const std::string& next, const std::string& text) {
    engine::GameObject& row = SettingsTemplateRow(column, name + "Row", label, index);
    // The three parts meet edge to edge: measured in from the right, the first button takes 245 to
    // 185, the value 185 to 65 and the second button 65 to 5. The outer edges match those of the
    // slider. A wider value needs the buttons moved too.
    TapButton(row, prev, "<", At({1.0f, 0.5f}, {60.0f, 60.0f}, {-215.0f, 0.0f}), Colors::Menu, 30.0f);
    Caption(row, text, "", At({1.0f, 0.5f}, {120.0f, 56.0f}, {-125.0f, 0.0f}), 26.0f, Colors::TextDark);
    TapButton(row, next, ">", At({1.0f, 0.5f}, {60.0f, 60.0f}, {-35.0f, 0.0f}), Colors::Menu, 30.0f);
}

} // namespace

engine::GameObject& UIPopupSettingTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<UIPopupSetting>(parent, "UIPopupSetting", [](engine::GameObject& view) {
        engine::GameObject& box = PopupFrame(view, "Rect", {960.0f, 560.0f}, 90.0f, Colors::Menu);
        Caption(box, "Title", "Settings", At({0.5f, 0.0f}, {500.0f, 70.0f}, {0.0f, 45.0f}), 44.0f);
        TapButton(box, "btnClose", "X", At({1.0f, 0.0f}, {72.0f, 72.0f}, {-50.0f, 45.0f}), Colors::Attack, 36.0f);
        // Sound and look on the left; switches and the display on the right.
        const engine::Vector2 column{kColumnWidth, 5.0f * kRowHeight};
        engine::GameObject& left = Group(box, "Left", At({0.0f, 0.0f}, column, {250.0f, 105.0f + column.y / 2.0f}));
        engine::GameObject& right = Group(box, "Right", At({1.0f, 0.0f}, column, {-250.0f, 105.0f + column.y / 2.0f}));
        SettingsTemplateSlider(left, "sldSound", "Sound", 0);
        SettingsTemplateSlider(left, "sldMusic", "Music", 1);
        SettingsTemplateSlider(left, "sldSensitive", "Look speed", 2);
        SettingsTemplateStepper(left, "Language", "Language", 3, "btnPrevLanguage", "btnNextLanguage", "txtLanguage");
        SettingsTemplateSwitch(right, "Vibration", "vibrationToggle", "Vibration", 0);
        SettingsTemplateSwitch(right, "InvertY", "invertYToggle", "Invert look", 1);
        // Shadows next to the resolution: the two make the quality level.
        SettingsTemplateSwitch(right, "Shadow", "shadowToggle", "Shadows", 2);
        SettingsTemplateStepper(right, "Resolution", "Resolution", 3, "btnPrevResolution", "btnNextResolution",
                                "txtResolution");
        SettingsTemplateStepper(right, "FPSLimit", "Frame rate", 4, "btnPrevFPSLimit", "btnNextFPSLimit",
                                "txtFPSLimit");
    });
}

engine::GameObject& UIPopupSelectLanguageTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<UIPopupSelectLanguage>(parent, "UIPopupSelectLanguage", [](engine::GameObject& view) {
        engine::GameObject& box = PopupFrame(view, "Rect", {480.0f, 520.0f}, 90.0f, Colors::Menu);
        Caption(box, "Title", "Language", At({0.5f, 0.0f}, {400.0f, 70.0f}, {0.0f, 45.0f}), 40.0f);
        // Covers 100 to 400 below the box's top, between the title bar and the OK button, which
        // starts at 420. The cells are spawned under it at run time.
        engine::GameObject& list =
            Group(box, "contentChapterParent", At({0.5f, 0.0f}, {400.0f, 300.0f}, {0.0f, 250.0f}));
        auto& column = list.addComponent<engine::VerticalLayoutGroup>();
        column.spacing = 16.0f;
        // The group sets the width of the cells; their height stays the 72 of the cell template.
        column.controlChildWidth = true;
        TapButton(box, "okBtn", "OK", At({0.5f, 1.0f}, {220.0f, 80.0f}, {0.0f, -60.0f}), Colors::Reward, 32.0f);
    });
}

void SelectLanguageButtonTemplate(engine::GameObject& root) {
    // The root needs its rect and size first, because the button inside is stretched to fill it.
    auto& rect = root.addComponent<engine::RectTransform>();
    rect.sizeDelta = {400.0f, 72.0f};
    engine::GameObject& button = TapButton(root, "SelectBtn", "", Fill(), Colors::Menu, 28.0f);
    Decor(button, "Selected", At({0.0f, 0.5f}, {40.0f, 40.0f}, {36.0f, 0.0f}), Colors::Coin);
    // The component's part references are left unset here; BindParts fills them on a spawned copy.
    root.addComponent<SelectLanguageButton>();
}

void EmoteButtonTemplate(engine::GameObject& root) {
    auto& rect = root.addComponent<engine::RectTransform>();
    rect.sizeDelta = {96.0f, 96.0f};
    engine::GameObject& button = TapButton(root, "BtnPlayEmote", "", Fill(), Colors::Action, 26.0f);
    Badge(button, "IconAds", "AD", {-6.0f, 4.0f}, Colors::Coin);
    // Special keeps its default here, so a button for another emote must have it set before its
    // presenter binds.
    root.addComponent<EmoteButton>();
}

} // namespace game
