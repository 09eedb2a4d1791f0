#include "game/shell/scenes/scene_layouts.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "framework/ui/root_ui_canvas.h"

namespace game::SceneLayouts {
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

// An image only to be seen: a loading bar is not for dragging.
engine::Image& Decoration(engine::GameObject& o, engine::Color color) {
    auto& image = o.addComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// Shows the parent slider's value as the width of its image. The slider itself has no graphic: the desktop
// painter tints a widget's own graphics as disabled while its screen takes no input, which a loading screen does.
class SliderFill : public engine::CloneableComponent<SliderFill> {
public:
    void lateUpdate() override {
        auto* image = gameObject().getComponent<engine::Image>();
        const auto* slider = gameObject().parent() ? gameObject().parent()->getComponent<engine::Slider>() : nullptr;
        if (image && slider) {
            image->fillAmount = slider->normalizedValue();
        }
    }
};

// Dark writing on light colours and light writing on dark ones.
engine::Color LabelColorOn(engine::Color fill) {
    const float luminance = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    return luminance > 0.6f ? engine::Color{0.1f, 0.1f, 0.1f, 1.0f} : Colors::Text;
}

} // namespace

Place At(engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset) {
    return {anchor, anchor, size, offset};
}

Place Fill() {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

Place Across(float left, float right, float y, float height) {
    return {{left, y}, {right, y}, {0.0f, height}, {0.0f, 0.0f}};
}

engine::GameObject& RootCanvas(engine::Scene& scene) {
    engine::GameObject& root = scene.createObject("RootUICanvas");
    root.addComponent<engine::RectTransform>();
    root.addComponent<engine::Canvas>();
    engine::GameObject& show = root.engine().createObject("Show", &root);
    show.addComponent<engine::RectTransform>().stretchToParent();
    engine::GameObject& closed = root.engine().createObject("Closed", &root);
    closed.addComponent<engine::RectTransform>().stretchToParent();
    // Closed views are parked here, never seen or tapped: something that shows a remembered view again (the
    // cut-scene's show of the hidden UI) must not bring back a screen that closed in the meantime.
    auto& parked = closed.addComponent<engine::CanvasGroup>();
    parked.alpha = 0.0f;
    parked.interactable = false;
    parked.blocksRaycasts = false;
    engine::GameObject& overlay = root.engine().createObject("Overlay", &root);
    overlay.addComponent<engine::RectTransform>().stretchToParent();
    auto& canvas = root.addComponent<framework::RootUICanvas>();
    canvas.rootUIShowTransform = &show;
    canvas.rootUIClosedTransform = &closed;
    canvas.rootUIOverlayTransform = &overlay;
    return root;
}

void DrawOnTop(engine::GameObject& view) {
    auto& canvas = view.addComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortOrder = 1;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, const Place& place,
                          engine::Color color) {
    engine::GameObject& o = Placed(parent, name, place);
    // A panel or backdrop takes the taps that land on it, so nothing behind an open popup is pressed through it.
    Decoration(o, color).raycastTarget = true;
    return o;
}

engine::GameObject& Backdrop(engine::GameObject& parent, engine::Color color) {
    return Panel(parent, "Backdrop", Fill(), color);
}

engine::GameObject& Slider(engine::GameObject& parent, const std::string& name, const Place& place,
                           engine::Color background) {
    engine::GameObject& o = Placed(parent, name, place);
    auto& slider = o.addComponent<engine::Slider>();
    Decoration(Placed(o, "Background", Fill()), background);
    engine::GameObject& fill = Placed(o, "Fill", Fill());
    auto& image = Decoration(fill, Colors::BarFill);
    image.filled = true;
    image.fillAmount = slider.normalizedValue();
    fill.addComponent<SliderFill>();
    return o;
}

engine::GameObject& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                          const Place& place, float fontSize, engine::Color color) {
    engine::GameObject& o = Placed(parent, name, place);
    auto& label = o.addComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return o;
}

engine::GameObject& Button(engine::GameObject& parent, const std::string& name, const std::string& label,
                           const Place& place, engine::Color color, float fontSize) {
    engine::GameObject& o = Placed(parent, name, place);
    o.addComponent<engine::Image>().color = color;
    o.addComponent<engine::Button>();
    Label(o, "Label", label, Fill(), fontSize, LabelColorOn(color));
    return o;
}

} // namespace game::SceneLayouts
