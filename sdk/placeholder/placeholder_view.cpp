#include "sdk/placeholder/placeholder_view.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "sdk/core/kit_environment.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace sdk {
namespace {

// What a template file describes, read in full before any object is made.
struct Box {
    RectAnchors anchors{{0.0f, 0.0f}, {1.0f, 1.0f}};
    engine::Color color = engine::Color::white();
};

struct ButtonSpec {
    std::string name;
    std::string text;
    Box box;
};

struct TemplateSpec {
    std::optional<int> sortOrder;
    engine::Vector2 referenceResolution{1080.0f, 1920.0f};
    std::optional<engine::Vector2> size;
    Box panel;
    std::string label;
    Box labelBox{{{0.05f, 0.2f}, {0.95f, 0.8f}}, engine::Color::white()};
    float fontSize = 40.0f;
    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter;
    std::vector<ButtonSpec> buttons;
};

using Json = nlohmann::json;

Vector2f readVector(const Json& value, const std::string& what) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw std::runtime_error(what + " must be [x, y]");
    }
    return {value[0].get<float>(), value[1].get<float>()};
}

engine::Color readColor(const Json& value, const std::string& what) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) {
        throw std::runtime_error(what + " must be [r, g, b] or [r, g, b, a]");
    }
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            throw std::runtime_error(what + " must hold numbers");
        }
        c[i] = value[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

void readBox(const Json& doc, const std::string& what, Box& box) {
    if (auto it = doc.find("anchorMin"); it != doc.end()) {
        box.anchors.min = readVector(*it, what + ".anchorMin");
    }
    if (auto it = doc.find("anchorMax"); it != doc.end()) {
        box.anchors.max = readVector(*it, what + ".anchorMax");
    }
    if (auto it = doc.find("color"); it != doc.end()) {
        box.color = readColor(*it, what + ".color");
    }
}

std::string readText(const Json& doc, const char* key, const std::string& what) {
    auto it = doc.find(key);
    if (it == doc.end()) {
        return {};
    }
    if (!it->is_string()) {
        throw std::runtime_error(what + "." + key + " must be a text");
    }
    return it->get<std::string>();
}

TemplateSpec readSpec(const Json& doc) {
    TemplateSpec spec;
    if (auto it = doc.find("sortOrder"); it != doc.end()) {
        if (!it->is_number_integer()) {
            throw std::runtime_error("sortOrder must be an integer");
        }
        spec.sortOrder = it->get<int>();
    }
    if (auto it = doc.find("referenceResolution"); it != doc.end()) {
        const Vector2f r = readVector(*it, "referenceResolution");
        spec.referenceResolution = {r.x, r.y};
    }
    if (auto it = doc.find("size"); it != doc.end()) {
        const Vector2f s = readVector(*it, "size");
        spec.size = engine::Vector2{s.x, s.y};
    }
    if (auto it = doc.find("panel"); it != doc.end()) {
        readBox(*it, "panel", spec.panel);
    }
    spec.label = readText(doc, "label", "template");
    if (auto it = doc.find("labelBox"); it != doc.end()) {
        readBox(*it, "labelBox", spec.labelBox);
    }
    if (auto it = doc.find("fontSize"); it != doc.end() && it->is_number()) {
        spec.fontSize = it->get<float>();
    }
    if (readText(doc, "alignment", "template") == "UpperLeft") {
        spec.alignment = engine::TextAlignment::UpperLeft;
    }
    if (auto it = doc.find("buttons"); it != doc.end()) {
        if (!it->is_array()) {
            throw std::runtime_error("buttons must be a list");
        }
        for (const auto& b : *it) {
            ButtonSpec button;
            button.name = readText(b, "name", "button");
            button.text = readText(b, "text", "button");
            button.box.color = {0.2f, 0.5f, 0.9f, 1.0f};
            readBox(b, "button " + button.name, button.box);
            spec.buttons.push_back(std::move(button));
        }
    }
    return spec;
}

// The kit's anchors count y from the bottom, the UI toolkit's from the top.
void applyAnchors(engine::RectTransform& rect, const RectAnchors& anchors) {
    rect.anchorMin = {anchors.min.x, 1.0f - anchors.max.y};
    rect.anchorMax = {anchors.max.x, 1.0f - anchors.min.y};
    rect.sizeDelta = {0.0f, 0.0f};
    rect.anchoredPosition = {0.0f, 0.0f};
}

engine::GameObject& child(engine::GameObject& parent, std::string name, const Box& box) {
    engine::GameObject& object = parent.engine().createObject(std::move(name), &parent);
    applyAnchors(object.addComponent<engine::RectTransform>(), box.anchors);
    return object;
}

engine::Text& addText(engine::GameObject& object, std::string text, float fontSize, engine::Color color) {
    auto& t = object.addComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

engine::GameObject& build(const TemplateSpec& spec, std::string_view name, engine::GameObject& parent) {
    // A path separator in an object name would break lookups by path.
    const auto slash = name.rfind('/');
    engine::GameObject& root = parent.engine().createObject(
        std::string(slash == std::string_view::npos ? name : name.substr(slash + 1)), &parent);
    auto& rect = root.addComponent<engine::RectTransform>();
    if (spec.size) {
        rect.sizeDelta = *spec.size;
    } else {
        rect.stretchToParent();
    }
    if (spec.sortOrder) {
        auto& scaler = root.addComponent<engine::CanvasScaler>();
        scaler.referenceResolution = spec.referenceResolution;
        root.addComponent<engine::Canvas>().sortOrder = *spec.sortOrder;
    }
    root.addComponent<engine::CanvasGroup>();
    engine::GameObject& panel = child(root, "Panel", spec.panel);
    panel.addComponent<engine::Image>().color = spec.panel.color;
    engine::GameObject& label = child(panel, "Label", spec.labelBox);
    addText(label, spec.label, spec.fontSize, spec.labelBox.color).alignment = spec.alignment;
    for (const auto& b : spec.buttons) {
        engine::GameObject& button = child(panel, b.name, b.box);
        button.addComponent<engine::Image>().color = b.box.color;
        button.addComponent<engine::Button>();
        engine::GameObject& caption = child(button, "Text", Box{});
        addText(caption, b.text, spec.fontSize * 0.8f, engine::Color::white());
    }
    return root;
}

} // namespace

PlaceholderView::PlaceholderView(engine::GameObject& root) : root_(&root) {
    label_ = root.getComponentInChildren<engine::Text>(true);
    if (root.childCount() > 0) {
        panel_ = root.child(0).getComponent<engine::RectTransform>();
    }
    for (engine::Button* b : root.getComponentsInChildren<engine::Button>(true)) {
        buttons_.emplace_back(b);
    }
}

bool PlaceholderView::active() const {
    return root_ && root_->activeSelf();
}

void PlaceholderView::setActive(bool active) {
    if (root_) {
        root_->setActive(active);
    }
}

std::string PlaceholderView::label() const {
    return label_ ? label_->text : std::string();
}

void PlaceholderView::setLabel(std::string text) {
    if (label_) {
        label_->text = std::move(text);
    }
}

engine::Button* PlaceholderView::button(std::size_t index) const {
    return index < buttons_.size() ? buttons_[index].get() : nullptr;
}

std::string PlaceholderView::buttonText(std::size_t index) const {
    engine::Button* b = button(index);
    const auto* text = b ? b->gameObject().getComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->text : std::string();
}

void PlaceholderView::setButtonText(std::size_t index, std::string text) {
    engine::Button* b = button(index);
    if (auto* t = b ? b->gameObject().getComponentInChildren<engine::Text>(true) : nullptr) {
        t->text = std::move(text);
    }
}

RectAnchors PlaceholderView::panelAnchors() const {
    if (!panel_) {
        return {};
    }
    return {{panel_->anchorMin.x, 1.0f - panel_->anchorMax.y}, {panel_->anchorMax.x, 1.0f - panel_->anchorMin.y}};
}

void PlaceholderView::setPanelAnchors(const RectAnchors& anchors) {
    if (panel_) {
        applyAnchors(*panel_, anchors);
    }
}

PlaceholderView loadPlaceholderView(std::string_view templateName, engine::GameObject& parent) {
    const auto text = KitEnvironment::resourceText(templateName);
    if (!text) {
        throw std::runtime_error("template " + std::string(templateName) + " is missing");
    }
    const auto doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        throw std::runtime_error("template " + std::string(templateName) + " is not a JSON object");
    }
    TemplateSpec spec;
    try {
        spec = readSpec(doc);
    } catch (const Json::exception& e) {
        throw std::runtime_error("template " + std::string(templateName) + ": " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("template " + std::string(templateName) + ": " + e.what());
    }
    return PlaceholderView(build(spec, templateName, parent));
}

engine::GameObject& makeOverlayCanvas(engine::Engine& engine, std::string name) {
    engine::GameObject& object = engine.createObject(std::move(name));
    engine.scenes().dontDestroyOnLoad(object);
    object.addComponent<engine::RectTransform>();
    object.addComponent<engine::CanvasScaler>().referenceResolution = {1920.0f, 1080.0f};
    object.addComponent<engine::Canvas>().sortOrder = 10000;
    return object;
}

RectAnchors anchorsFor(BannerPosition position, float h, const RectAnchors& current) {
    switch (position) {
    case BannerPosition::TopLeft:
    case BannerPosition::CenterLeft:
        return {{0.0f, 1.0f - h}, {0.5f, 1.0f}};
    case BannerPosition::TopCenter:
    case BannerPosition::Centered:
        return {{h, 1.0f - h}, {1.0f - h, 1.0f}};
    case BannerPosition::TopRight:
    case BannerPosition::CenterRight:
        return {{0.5f, 1.0f - h}, {1.0f, 1.0f}};
    case BannerPosition::BottomLeft:
        return {{0.0f, 0.0f}, {0.5f, h}};
    case BannerPosition::BottomCenter:
        return {{h, 0.0f}, {1.0f - h, h}};
    case BannerPosition::BottomRight:
        return {{0.5f, 0.0f}, {1.0f, h}};
    case BannerPosition::Custom:
        break;
    }
    return current;
}

} // namespace sdk
