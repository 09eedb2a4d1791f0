/*
 * Assembles the shared popup parts from the basic style pieces. Both PopupFrame forms go through
 * FramePanel for the backdrop and panel, then add a title bar suited to a fixed or a stretched
 * panel. The other helpers add to an existing object: a scale animation, a result row or a scroll
 * list.
 */
#include "game/ui/popup_frame.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/ui/widgets/ui_popup_animation.h"

namespace game::UIStyle {

namespace {

engine::GameObject& FramePanel(engine::GameObject& view, const std::string& panelName, const Place& place) {
    SceneLayouts::DrawOnTop(view);
    // The backdrop is added before the panel, so that the panel lies over it.
    Dim(view);
    return Block(view, panelName, place, Colors::PanelLight).gameObject();
}

} // namespace

engine::GameObject& PopupFrame(engine::GameObject& view, const std::string& panelName, engine::Vector2 size,
                               float barHeight, engine::Color barColor) {
    engine::GameObject& panel = FramePanel(view, panelName, At({0.5f, 0.5f}, size));
    // The offset is the bar's centre, so half its height puts its upper edge on the panel's: a bar
    // of 90 sits at 45 and covers 0 to 90.
    Decor(panel, "TitleBar", At({0.5f, 0.0f}, {size.x, barHeight}, {0.0f, barHeight / 2.0f}), barColor);
    return panel;
}

engine::GameObject& PopupFrame(engine::GameObject& view, const std::string& panelName, const Place& place,
                               float barHeight, engine::Color barColor) {
    engine::GameObject& panel = FramePanel(view, panelName, place);
    // Anchored from the left edge to the right with a width of 0 added, so the bar follows the
    // panel's width, which is not known here.
    Decor(panel, "TitleBar", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, barHeight}, {0.0f, barHeight / 2.0f}}, barColor);
    return panel;
}

void PopupScaleAnimation(engine::GameObject& view, engine::GameObject& panel, float durationIn, float durationOut) {
    auto& animation = view.addComponent<UIPopupAnimation>();
    // The component sits on the view but scales only the panel, so the backdrop keeps its full
    // size.
    animation.MainUIRect = panel.getComponent<engine::RectTransform>();
    animation.AnimationTypeIn = UIAnimationType::Scale;
    animation.EaseIn = engine::Ease::OutBack;
    animation.DurationIn = durationIn;
    animation.AnimationTypeOut = UIAnimationType::Scale;
    animation.EaseOut = engine::Ease::InBack;
    animation.DurationOut = durationOut;
}

// The label spans x -250 to -10 and the value 20 to 220, both from the panel's middle. The "Label"
// suffix keeps the bare name for the value.
void ResultRow(engine::GameObject& panel, const std::string& label, const std::string& valueName, float y) {
    engine::Text& l = Caption(panel, valueName + "Label", label, At({0.5f, 0.0f}, {240.0f, 44.0f}, {-130.0f, y}), 28.0f,
                              Colors::TextDark);
    l.alignment = engine::TextAlignment::MiddleLeft;
    engine::Text& v =
        Caption(panel, valueName, "", At({0.5f, 0.0f}, {200.0f, 44.0f}, {120.0f, y}), 30.0f, Colors::PanelEdge);
    v.alignment = engine::TextAlignment::MiddleRight;
}

engine::GameObject& VerticalScrollList(engine::GameObject& parent, const std::string& name, const Place& place,
                                       const std::string& contentName,
                                       const std::function<void(engine::GameObject&)>& layout) {
    engine::GameObject& scroll = Group(parent, name, place);
    engine::Image& viewport = Block(scroll, "Viewport", Fill(), {0.0f, 0.0f, 0.0f, 0.06f});
    viewport.gameObject().addComponent<engine::RectMask2D>();
    engine::GameObject& content =
        Group(viewport.gameObject(), contentName, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
    auto* contentRect = content.getComponent<engine::RectTransform>();
    // The pivot on the top edge makes added height go downwards: 600 of content covers 0 to 600,
    // where a middle pivot would put 300 of it above the viewport.
    contentRect->pivot = {0.5f, 0.0f};
    if (layout) {
        layout(content);
    }
    auto& list = scroll.addComponent<engine::ScrollRect>();
    list.horizontal = false;
    list.viewport = viewport.gameObject().getComponent<engine::RectTransform>();
    list.setContent(contentRect);
    return content;
}

} // namespace game::UIStyle
