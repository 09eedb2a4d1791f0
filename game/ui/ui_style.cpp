/*
 * Builds the common pieces of a screen as thin layers over SceneLayouts, keeping no state of its
 * own. Decor is the base of the coloured boxes: Group, Block, Badge and Bar call it, and Dim goes
 * through Block. The builders hand back the part a caller is likely to adjust next.
 */
#include "game/ui/ui_style.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/widgets/small_widgets.h"

namespace game::UIStyle {

engine::GameObject& Group(engine::GameObject& parent, const std::string& name, const Place& place) {
    // A clear image that takes no taps: nothing to see or to press, only a box for its children.
    return Decor(parent, name, place, engine::Color::clear()).gameObject();
}

engine::Image& Decor(engine::GameObject& parent, const std::string& name, const Place& place, engine::Color color) {
    // The result is dereferenced unchecked, so this relies on Panel putting an Image on the object
    // it returns.
    auto& image = *SceneLayouts::Panel(parent, name, place, color).getComponent<engine::Image>();
    image.raycastTarget = false;
    return image;
}

engine::Image& Block(engine::GameObject& parent, const std::string& name, const Place& place, engine::Color color) {
    engine::Image& image = Decor(parent, name, place, color);
    // Decor has just switched taps off, so this must come after it.
    image.raycastTarget = true;
    return image;
}

engine::Text& Caption(engine::GameObject& parent, const std::string& name, const std::string& text, const Place& place,
                      float fontSize, engine::Color color) {
    return *SceneLayouts::Label(parent, name, text, place, fontSize, color).getComponent<engine::Text>();
}

engine::GameObject& TapButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                              const Place& place, engine::Color color, float fontSize) {
    engine::GameObject& o = SceneLayouts::Button(parent, name, label, place, color, fontSize);
    o.addComponent<ButtonSoundClick>();
    return o;
}

engine::GameObject& Badge(engine::GameObject& parent, const std::string& name, const std::string& text,
                          engine::Vector2 offset, engine::Color color) {
    engine::Image& badge = Decor(parent, name, At({1.0f, 0.0f}, {44.0f, 32.0f}, offset), color);
    Caption(badge.gameObject(), "Label", text, Fill(), 20.0f, Colors::TextDark);
    return badge.gameObject();
}

engine::Image& Bar(engine::GameObject& parent, const std::string& name, const std::string& fillName, const Place& place,
                   engine::Color fill) {
    // The returned image is the inner fill, not the background, so a caller setting fillAmount to
    // 0.25 leaves a quarter of the bar coloured.
    engine::Image& back = Decor(parent, name, place, Colors::BarBack);
    engine::Image& bar = Decor(back.gameObject(), fillName, Fill(), fill);
    bar.filled = true;
    bar.fillAmount = 1.0f;
    return bar;
}

void Dim(engine::GameObject& parent) {
    // Black at 0.55 opacity lets 45% of the picture through: a white pixel behind it shows as 0.45
    // grey.
    Block(parent, "Backdrop", Fill(), {0.0f, 0.0f, 0.0f, 0.55f});
}

} // namespace game::UIStyle
