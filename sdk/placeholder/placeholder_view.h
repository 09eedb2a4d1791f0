#pragma once

#include "sdk/core/qolt_data.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct ViewButton {
    std::string name;
    std::string text; // the button's own text component
    std::function<void()> onClick;

    void press() const {
        if (onClick) {
            onClick();
        }
    }
};

struct RectAnchors {
    Vector2f min;
    Vector2f max;
};

// An instance of one of the kit's built-in ad templates: a text for the label, buttons in hierarchy order and,
// for banners and medium rectangles, the ad panel placed by its anchors.
struct PlaceholderView {
    std::string templateName;
    bool active = true;
    std::string label;
    std::vector<ViewButton> buttons;
    std::optional<RectAnchors> panel;

    ViewButton* button(std::size_t index) { return index < buttons.size() ? &buttons[index] : nullptr; }
};

// Instantiates the built-in template "AD/..." by name. Throws std::runtime_error when it is missing or malformed.
PlaceholderView loadPlaceholderView(std::string_view templateName);

// The anchors of a panel of height fraction h at a banner position; Custom keeps the current anchors.
RectAnchors anchorsFor(BannerPosition position, float h, const RectAnchors& current);

} // namespace sdk
