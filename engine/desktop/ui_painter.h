#pragma once

#include "engine/core/color.h"
#include "engine/ui/ui_system.h"

#include <vector>

struct ImDrawList;
struct ImFont;

namespace engine {

class ImmediateGui;

// How pressable widgets look in each state: their own graphics' colour is multiplied by these.
struct SelectableTints {
    Color hovered{0.92f, 0.92f, 0.92f, 1.0f};
    Color pressed{0.62f, 0.62f, 0.62f, 1.0f};
    Color disabled{0.55f, 0.55f, 0.55f, 0.5f};
};

// Paints the UI toolkit's draw list through an ImGui draw list, bottom first: plain images as rectangles, sprites
// (no pictures are loaded) as rounded rectangles with their key's name small inside, texts in the given font,
// sliders as a fill and a knob over their own graphic, toggles with a check box, and pressed, hovered and disabled
// widgets tinted. Every colour already carries its canvas groups' alpha.
class UiPainter {
public:
    explicit UiPainter(ImFont* font) : font_(font) {}

    SelectableTints tints;
    Color accent{0.25f, 0.62f, 0.95f, 1.0f};

    void paint(const std::vector<DrawItem>& items, ImDrawList& list) const;
    // The debug overlays' labels, as asked.
    void paint(const ImmediateGui& gui, ImDrawList& list) const;

private:
    void paintItem(const DrawItem& item, ImDrawList& list) const;
    void paintImage(const DrawItem& item, Color color, ImDrawList& list) const;
    void paintText(const DrawItem& item, Color color, ImDrawList& list) const;
    void paintWidgetOverlay(const DrawItem& item, ImDrawList& list) const;

    ImFont* font_;
};

} // namespace engine
