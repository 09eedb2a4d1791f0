#include "game/ui/ui_style.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/widgets/small_widgets.h"

namespace game::UIStyle {

namespace {

engine::GameObject& Placed(engine::GameObject& parent, const std::string& name, const Place& place) {
    engine::GameObject& o = parent.engine().createObject(name, &parent);
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.sizeDelta = place.size;
    rect.anchoredPosition = place.offset;
    return o;
}

engine::Color LabelOn(engine::Color fill) {
    const float luminance = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    return luminance > 0.7f ? Colors::TextDark : Colors::Text;
}

} // namespace

engine::GameObject& Group(engine::GameObject& parent, const std::string& name, const Place& place) {
    return Placed(parent, name, place);
}

engine::Image& Decor(engine::GameObject& parent, const std::string& name, const Place& place, engine::Color color) {
    auto& image = Placed(parent, name, place).addComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

engine::Image& Panel(engine::GameObject& parent, const std::string& name, const Place& place, engine::Color color) {
    engine::Image& image = Decor(parent, name, place, color);
    image.raycastTarget = true;
    return image;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text, const Place& place,
                    float fontSize, engine::Color color) {
    auto& label = Placed(parent, name, place).addComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

engine::GameObject& Button(engine::GameObject& parent, const std::string& name, const std::string& label,
                           const Place& place, engine::Color color, float fontSize) {
    engine::GameObject& o = Placed(parent, name, place);
    o.addComponent<engine::Image>().color = color;
    o.addComponent<engine::Button>();
    o.addComponent<ButtonSoundClick>();
    if (!label.empty()) {
        Label(o, "Label", label, Fill(), fontSize, LabelOn(color));
    }
    return o;
}

engine::GameObject& Badge(engine::GameObject& parent, const std::string& name, const std::string& text,
                          engine::Vector2 offset, engine::Color color) {
    engine::Image& badge = Decor(parent, name, At({1.0f, 0.0f}, {44.0f, 32.0f}, offset), color);
    Label(badge.gameObject(), "Label", text, Fill(), 20.0f, LabelOn(color));
    return badge.gameObject();
}

engine::Image& Bar(engine::GameObject& parent, const std::string& name, const std::string& fillName,
                   const Place& place, engine::Color fill) {
    engine::Image& back = Decor(parent, name, place, Colors::BarBack);
    engine::Image& bar = Decor(back.gameObject(), fillName, Fill(), fill);
    bar.filled = true;
    bar.fillAmount = 1.0f;
    return bar;
}

void Backdrop(engine::GameObject& parent) {
    Panel(parent, "Backdrop", Fill(), {0.0f, 0.0f, 0.0f, 0.55f});
}

} // namespace game::UIStyle
