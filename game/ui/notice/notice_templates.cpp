/*
 * Builds the notice layer: a quest banner and four message strips, all hidden at the start.
 * UIPopupNoticePresenter later activates and animates them, finding them through the names given
 * here. The rectangle sizes set here matter at run time too, as the presenter records the banner's
 * widths and opens it to them.
 */
#include "game/ui/notice/notice_templates.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "framework/localization/base_localized_text.h"
#include "game/ui/notice/ui_popup_notice.h"
#include "game/ui/ui_style.h"

namespace game {

namespace {

using namespace UIStyle;

// A message strip that fades as one: a canvas group over a panel and its text, hidden until asked for.
void Message(engine::GameObject& view, const std::string& group, const std::string& text, const std::string& line,
             float y, engine::Color color) {
    engine::GameObject& o = Group(view, group, At({0.5f, 0.0f}, {640.0f, 70.0f}, {0.0f, y}));
    // Keeps the strip from catching taps meant for what lies beneath it.
    o.addComponent<engine::CanvasGroup>().blocksRaycasts = false;
    Decor(o, "Back", Fill(), color);
    Caption(o, text, line, Fill(), 32.0f);
    // Hidden last, once its children are in place; the presenter activates the group when its
    // message is due.
    o.setActive(false);
}

} // namespace

engine::GameObject& UIPopupNoticeTemplate(engine::GameObject& parent) {
    return SceneLayouts::View<UIPopupNotice>(parent, "UIPopupNotice", [](engine::GameObject& view) {
        // The quest banner along the top centre: its stamp, and the text panel under a mask that widens.
        engine::GameObject& quest = Group(view, "QuestNotice", At({0.5f, 0.0f}, {560.0f, 80.0f}, {0.0f, 190.0f}));
        // The image has alpha 0 and draws nothing; its rectangle is what the mask component clips
        // the text panel to.
        engine::Image& mask =
            Decor(quest, "MaskQuest", At({0.5f, 0.5f}, {520.0f, 64.0f}, {20.0f, 0.0f}), {0.0f, 0.0f, 0.0f, 0.0f});
        mask.gameObject().addComponent<engine::RectMask2D>();
        engine::Image& layout =
            Decor(mask.gameObject(), "LayoutTextQuest", At({0.5f, 0.5f}, {500.0f, 60.0f}), Colors::Panel);
        engine::Text& name = Caption(layout.gameObject(), "TxtQuest", "", Fill(), 28.0f, Colors::Coin);
        // Sits on the same object as the text, so the view finds both components under the one
        // name TxtQuest.
        name.gameObject().addComponent<framework::BaseLocalizedText>();
        Decor(quest, "ImageQuest", At({0.0f, 0.5f}, {80.0f, 80.0f}, {30.0f, 0.0f}), Colors::Action);
        // Same place and size as ImageQuest, so the complete stamp appears exactly where the
        // new-quest stamp was.
        engine::Image& done =
            Decor(quest, "ImageQuestComplete", At({0.0f, 0.5f}, {80.0f, 80.0f}, {30.0f, 0.0f}), Colors::Reward);
        Caption(done.gameObject(), "Tick", "OK", Fill(), 28.0f);
        done.gameObject().setActive(false);
        quest.setActive(false);

        // Strips are 70 high and 80 apart, which leaves a gap of 10 and lets several show at once
        // without overlapping.
        Message(view, "CanvasMaxLevel", "TxtMaxLevel", "Your baby rat is all grown up!", 290.0f, Colors::Reward);
        Message(view, "CanvasOrder", "TxtOrder", "A baby rat is hungry!", 370.0f, Colors::Action);
        Message(view, "CanvasWrongOrder", "TxtWrongOrder", "That's not what I asked for!", 450.0f, Colors::Attack);
        Message(view, "CanvasWarning", "TxtWarning", "Danger! You're being chased!", 530.0f, Colors::Attack);
    });
}

} // namespace game
