/*
 * Puts a panel, a label and a row of buttons on an engine canvas, or keeps just the state when
 * there is no engine. open() drops whatever was there, stores the new state, then builds the
 * objects and applies the visibility. A click on a built button goes through press(), the same
 * path a caller uses directly. The objects are held weakly, so setVisible(), setLabel() and
 * close() check that they still exist before touching them.
 */
#include "services/max/max_overlay.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace services {
namespace {

constexpr float kButtonWidth = 220.0f;
constexpr float kButtonHeight = 90.0f;
constexpr float kGap = 16.0f;

engine::GameObject& child(engine::Engine& engine, engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = engine.createObject(name, &parent);
    o.addComponent<engine::RectTransform>();
    return o;
}

void addText(engine::Engine& engine, engine::GameObject& parent, const std::string& text, float size) {
    engine::GameObject& o = child(engine, parent, "Text");
    o.getComponent<engine::RectTransform>()->stretchToParent();
    auto& t = o.addComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = engine::Color::black();
}

} // namespace

MaxOverlay::~MaxOverlay() {
    close();
}

void MaxOverlay::open(engine::Engine* engine, std::string name, std::string label, OverlayPlacement placement,
                      engine::Color color, std::vector<OverlayButton> buttons, int sortOffset, bool visible) {
    // Must come before engine_ is replaced: close() destroys the old root through the engine that
    // created it.
    close();
    open_ = true;
    name_ = std::move(name);
    label_ = std::move(label);
    buttons_ = std::move(buttons);
    engine_ = engine;
    if (engine_) {
        build(*engine_, placement, color, sortOffset);
    }
    setVisible(visible);
}

void MaxOverlay::build(engine::Engine& engine, const OverlayPlacement& placement, engine::Color color, int sortOffset) {
    engine::GameObject& root = engine.createObject(name_);
    // Keeps the overlay on screen across a scene load, so close() is what removes it.
    engine.scenes().dontDestroyOnLoad(root);
    root.addComponent<engine::RectTransform>();
    root.addComponent<engine::Canvas>().sortOrder = kSortOrder + sortOffset;
    root_ = &root;

    engine::GameObject& panel = child(engine, root, "Panel");
    auto* rect = panel.getComponent<engine::RectTransform>();
    // An axis with size 0 gets anchors 0 to 1, so a zero sizeDelta spans the screen. Size {0, 150}
    // at anchor {0.5, 1} gives a full-width strip 150 high on the bottom edge.
    rect->anchorMin = {placement.size.x > 0 ? placement.anchor.x : 0.0f,
                       placement.size.y > 0 ? placement.anchor.y : 0.0f};
    rect->anchorMax = {placement.size.x > 0 ? placement.anchor.x : 1.0f,
                       placement.size.y > 0 ? placement.anchor.y : 1.0f};
    rect->pivot = placement.anchor;
    rect->sizeDelta = placement.size;
    rect->anchoredPosition = placement.offset;
    panel.addComponent<engine::Image>().color = color;

    engine::GameObject& labelObject = child(engine, panel, "Label");
    labelObject.getComponent<engine::RectTransform>()->stretchToParent();
    auto& text = labelObject.addComponent<engine::Text>();
    text.text = label_;
    text.color = engine::Color::black();
    labelObject_ = &labelObject;

    // The buttons sit in one row along the panel's bottom edge, centred on it.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        engine::GameObject& b = child(engine, panel, buttons_[i].name);
        auto* r = b.getComponent<engine::RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0.5f, 1.0f};
        r->sizeDelta = {kButtonWidth, kButtonHeight};
        // Centres the row: two buttons get offsets -0.5 and 0.5, so x is -118 and 118; three get
        // -236, 0 and 236.
        const float offset = static_cast<float>(i) - static_cast<float>(buttons_.size() - 1) / 2.0f;
        r->anchoredPosition = {offset * (kButtonWidth + kGap), -kGap};
        b.addComponent<engine::Image>().color = {0.85f, 0.85f, 0.85f, 1.0f};
        auto& button = b.addComponent<engine::Button>();
        const std::string buttonName = buttons_[i].name;
        // Captures the name by value and looks the button up at click time, so no reference into
        // buttons_ is kept.
        button.onClick.subscribe([this, buttonName] { press(buttonName); }).release();
        addText(engine, b, buttons_[i].text, 28.0f);
    }
}

void MaxOverlay::setVisible(bool visible) {
    visible_ = visible;
    if (auto* root = root_.get()) {
        root->setActive(visible);
    }
}

void MaxOverlay::setLabel(std::string label) {
    label_ = std::move(label);
    if (auto* o = labelObject_.get()) {
        o->getComponent<engine::Text>()->text = label_;
    }
}

// Can be called on an overlay that was never opened: engine_ is used only when a root still
// exists.
void MaxOverlay::close() {
    if (auto* root = root_.get()) {
        engine_->destroy(*root);
    }
    root_.reset();
    labelObject_.reset();
    open_ = false;
    visible_ = false;
    buttons_.clear();
}

// Names are matched in order, so the first of two equal names wins. A button without an action
// still counts as pressed.
bool MaxOverlay::press(const std::string& name) {
    for (const auto& b : buttons_) {
        if (b.name == name) {
            // The action may close or rebuild this overlay: run a copy.
            auto action = b.onClick;
            if (action) {
                action();
            }
            return true;
        }
    }
    return false;
}

} // namespace services
