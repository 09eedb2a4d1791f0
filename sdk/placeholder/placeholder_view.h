#pragma once

#include "engine/scene/weak.h"
#include "sdk/core/qolt_data.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Engine;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace sdk {

// Anchors as the kit states them: fractions of the parent box, x from the left and y from the bottom.
struct RectAnchors {
    Vector2f min;
    Vector2f max;
};

// An instance of one of the kit's built-in templates ("AD/...", "FirebasePopUp"), built as UI objects under a
// parent. Its root stretches over the parent (or is a centred box of the template's size) and, when the template
// gives a sort order, carries a canvas of its own, since the kit's objects belong to no screen. The root's first
// child is the panel; the first text among the descendants is the label; the buttons come in hierarchy order,
// each with a text of its own.
class PlaceholderView {
public:
    explicit PlaceholderView(engine::GameObject& root);

    engine::GameObject* root() const { return root_.get(); }
    bool active() const;
    void setActive(bool active);

    std::string label() const;
    void setLabel(std::string text);

    std::size_t buttonCount() const { return buttons_.size(); }
    // The button at a hierarchy position, or nullptr.
    engine::Button* button(std::size_t index) const;
    std::string buttonText(std::size_t index) const;
    void setButtonText(std::size_t index, std::string text);

    RectAnchors panelAnchors() const;
    void setPanelAnchors(const RectAnchors& anchors);

private:
    engine::Weak<engine::GameObject> root_;
    engine::Weak<engine::Text> label_;
    engine::Weak<engine::RectTransform> panel_;
    std::vector<engine::Weak<engine::Button>> buttons_;
};

// Builds the built-in template by name as a child of `parent`. Throws std::runtime_error when it is missing or
// malformed (nothing is left behind then).
PlaceholderView loadPlaceholderView(std::string_view templateName, engine::GameObject& parent);

// A root object kept across scene loads with an overlay canvas over every screen (sort order 10000, scaled from
// a reference resolution of 1920 by 1080): where the kit's toast and debugger popup go.
engine::GameObject& makeOverlayCanvas(engine::Engine& engine, std::string name);

// The anchors of a panel of height fraction h at a banner position; Custom keeps the current anchors.
RectAnchors anchorsFor(BannerPosition position, float h, const RectAnchors& current);

} // namespace sdk
