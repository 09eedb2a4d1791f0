/*
 * Draws simulated ads as UI objects: a root with its own canvas, a panel, a label and a row of
 * buttons. buildSimAdOverlay comes first; addSimOverlayButton and placeSimBanner then find their
 * targets by the child names "Panel" and "Buttons", so these names must stay in step. Vertical
 * anchors run from 0 at the top to 1 at the bottom.
 */
#include "services/admob/sim_ad_overlay.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace services {
namespace {

constexpr int kOverlaySortOrder = 30000; // over the game's screens and the kit's own toast
constexpr float kButtonWidth = 260.0f;
constexpr float kButtonHeight = 90.0f;
constexpr float kButtonGap = 20.0f;

// Gives the object its RectTransform at once, which is why callers dereference getComponent's
// result without a check.
engine::GameObject& uiChild(engine::Engine& engine, engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = engine.createObject(name, &parent);
    object.addComponent<engine::RectTransform>();
    return object;
}

engine::Text& addText(engine::GameObject& object, const std::string& text, float size) {
    auto& label = object.addComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = engine::Color::white();
    return label;
}

// The row's buttons side by side, centred on the row whatever the screen's width.
void centreRow(engine::GameObject& row) {
    const std::size_t count = row.childCount();
    for (std::size_t i = 0; i < count; ++i) {
        auto* rect = row.child(i).getComponent<engine::RectTransform>();
        // Anchor and pivot both sit at the middle of the row's top edge, so the offset below is
        // measured from the row's centre line.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.0f};
        rect->sizeDelta = {kButtonWidth, kButtonHeight};
        // Gives positions symmetric about zero. With three buttons the offsets are -1, 0 and 1, so
        // x is -280, 0 and 280; with two they are -0.5 and 0.5, so x is -140 and 140.
        const float offset = static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f;
        rect->anchoredPosition = {offset * (kButtonWidth + kButtonGap), 0.0f};
    }
}

} // namespace

engine::GameObject& buildSimAdOverlay(engine::Engine& engine, const std::string& label, bool fullScreen) {
    engine::GameObject& root = engine.createObject(label);
    // The overlay outlasts scene changes, so it stays until someone destroys the returned root.
    engine.scenes().dontDestroyOnLoad(root);
    root.addComponent<engine::RectTransform>();
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.sortOrder = kOverlaySortOrder;

    engine::GameObject& panel = uiChild(engine, root, "Panel");
    auto& rect = *panel.getComponent<engine::RectTransform>();
    rect.stretchToParent();
    auto& background = panel.addComponent<engine::Image>();
    background.color = fullScreen ? engine::Color{0.05f, 0.05f, 0.1f, 0.95f} : engine::Color{0.2f, 0.2f, 0.25f, 1.0f};

    engine::GameObject& text = uiChild(engine, panel, "Label");
    auto& textRect = *text.getComponent<engine::RectTransform>();
    textRect.anchorMin = {0.0f, 0.0f};
    // The label ends at or above 0.6, where the button row starts, so the two never overlap: full
    // screen it fills the upper half, in a banner the upper 60 percent.
    textRect.anchorMax = {1.0f, fullScreen ? 0.5f : 0.6f};
    // A zero delta leaves the size to the anchors alone.
    textRect.sizeDelta = {0.0f, 0.0f};
    addText(text, label, fullScreen ? 48.0f : 28.0f);

    engine::GameObject& row = uiChild(engine, panel, "Buttons");
    auto& rowRect = *row.getComponent<engine::RectTransform>();
    rowRect.anchorMin = {0.0f, fullScreen ? 0.6f : 0.6f};
    rowRect.anchorMax = {1.0f, fullScreen ? 0.8f : 1.0f};
    rowRect.sizeDelta = {0.0f, 0.0f};
    return root;
}

engine::GameObject& addSimOverlayButton(engine::GameObject& overlay, const std::string& text,
                                        std::function<void()> onClick) {
    engine::GameObject* row = overlay.findChild("Panel/Buttons");
    // Without the expected row the button goes straight under the overlay's root.
    engine::GameObject& parent = row ? *row : overlay;
    engine::GameObject& button = uiChild(overlay.engine(), parent, text);
    // Every added button shifts the ones before it, so the whole row is laid out again. A first
    // button sits at x 0 and moves to -140 when a second arrives.
    centreRow(parent);
    auto& image = button.addComponent<engine::Image>();
    image.color = {0.1f, 0.55f, 0.2f, 1.0f};
    auto& pressable = button.addComponent<engine::Button>();
    // The connection lives as long as the button: the click source and the handler go together.
    auto connection = pressable.onClick.subscribe(std::move(onClick));
    connection.release();
    engine::GameObject& label = uiChild(overlay.engine(), button, "Text");
    label.getComponent<engine::RectTransform>()->stretchToParent();
    addText(label, text, 30.0f);
    return button;
}

void placeSimBanner(engine::GameObject& overlay, const AdMobAdSize& size, const AdMobPosition& position) {
    engine::GameObject* panel = overlay.findChild("Panel");
    if (!panel) {
        return;
    }
    auto& rect = *panel->getComponent<engine::RectTransform>();
    // Screen fractions: a banner strip, a medium rectangle box, or the bottom quarter for an overlay template.
    const float height = size.width == 0 ? 0.25f : (size.height >= 250 ? 0.2f : 0.08f);
    // A 320 by 50 banner gets width 0.8 and height 0.08, a 300 by 250 box 0.6 and 0.2. Adaptive
    // sizes span the full width, and so does width 0, which stands for an overlay template.
    const float width = size.adaptive || size.width == 0 ? 1.0f : (size.height >= 250 ? 0.6f : 0.8f);
    float top = 0.0f;
    // Centred by default; a banner of width 0.8 starts at 0.1. Top, Center and Bottom keep this
    // value.
    float left = (1.0f - width) / 2.0f;
    if (const auto* anchor = std::get_if<AdMobAnchor>(&position)) {
        switch (*anchor) {
        case AdMobAnchor::Top:
            break;
        case AdMobAnchor::TopLeft:
            left = 0.0f;
            break;
        case AdMobAnchor::TopRight:
            left = 1.0f - width;
            break;
        case AdMobAnchor::Center:
            top = (1.0f - height) / 2.0f;
            break;
        case AdMobAnchor::Bottom:
            // Measured from the top edge, so a strip of height 0.08 starts at 0.92 and ends at 1.
            top = 1.0f - height;
            break;
        case AdMobAnchor::BottomLeft:
            top = 1.0f - height;
            left = 0.0f;
            break;
        case AdMobAnchor::BottomRight:
            top = 1.0f - height;
            left = 1.0f - width;
            break;
        }
    } else {
        const auto& point = std::get<AdMobPoint>(position);
        // Density-independent pixels of a 360 by 640 reference phone.
        left = static_cast<float>(point.x) / 360.0f;
        // The point (36, 64) gives left 0.1 and top 0.1. Nothing is clamped, so a point far to the
        // right or low down puts part of the panel off the screen.
        top = static_cast<float>(point.y) / 640.0f;
    }
    rect.anchorMin = {left, top};
    rect.anchorMax = {left + width, top + height};
    rect.sizeDelta = {0.0f, 0.0f};
}

} // namespace services
