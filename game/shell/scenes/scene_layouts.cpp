#include "game/shell/scenes/scene_layouts.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "framework/ui/root_ui_canvas.h"

namespace game::SceneLayouts {

engine::GameObject& RootCanvas(engine::Scene& scene) {
    engine::GameObject& root = scene.createObject("RootUICanvas");
    root.addComponent<engine::RectTransform>();
    root.addComponent<engine::Canvas>();
    engine::GameObject& show = root.engine().createObject("Show", &root);
    show.addComponent<engine::RectTransform>().stretchToParent();
    engine::GameObject& closed = root.engine().createObject("Closed", &root);
    closed.addComponent<engine::RectTransform>().stretchToParent();
    engine::GameObject& overlay = root.engine().createObject("Overlay", &root);
    overlay.addComponent<engine::RectTransform>().stretchToParent();
    auto& canvas = root.addComponent<framework::RootUICanvas>();
    canvas.rootUIShowTransform = &show;
    canvas.rootUIClosedTransform = &closed;
    canvas.rootUIOverlayTransform = &overlay;
    return root;
}

engine::GameObject& Slider(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = parent.engine().createObject(name, &parent);
    o.addComponent<engine::RectTransform>();
    o.addComponent<engine::Slider>();
    return o;
}

engine::GameObject& Label(engine::GameObject& parent, const std::string& name, const std::string& text) {
    engine::GameObject& o = parent.engine().createObject(name, &parent);
    o.addComponent<engine::RectTransform>();
    o.addComponent<engine::Text>().text = text;
    return o;
}

engine::GameObject& Button(engine::GameObject& parent, const std::string& name, const std::string& label) {
    engine::GameObject& o = parent.engine().createObject(name, &parent);
    o.addComponent<engine::RectTransform>();
    o.addComponent<engine::Image>();
    o.addComponent<engine::Button>();
    Label(o, "Label", label);
    return o;
}

} // namespace game::SceneLayouts
