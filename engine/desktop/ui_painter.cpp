/*
 * Turns UI draw items and immediate-mode labels into ImGui draw-list geometry, in the order they
 * are given, so later ones cover earlier ones. Each item is clipped, painted upright, given its
 * widget's marks and only then rotated. Painting an item tints its colour by the state of the
 * object's selectable and goes on to the text or image path; the marks are worked out separately
 * from the object's components. No sprite pictures are drawn: an image with a sprite key becomes a
 * rounded box with the key written on it.
 */
#include "engine/desktop/ui_painter.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <imgui.h>
#include <numbers>
#include <optional>
#include <string>

namespace engine {
namespace {

ImU32 toImColor(Color c) {
    return IM_COL32(Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a));
}

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

ImVec2 lo(const Rect& r) {
    return {r.x, r.y};
}
ImVec2 hi(const Rect& r) {
    return {r.x + r.width, r.y + r.height};
}

// Dark writing on light colours and light writing on dark ones.
Color labelColorOn(Color fill) {
    // The weights follow the eye's sensitivity: pure green gives 0.587 and gets dark writing, pure
    // red gives 0.299 and gets light writing.
    const float luminance = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    const float v = luminance > 0.55f ? 0.1f : 0.95f;
    return {v, v, v, fill.a};
}

// Sizes in canvas units are multiplied by this to get screen pixels; an item without a canvas is
// taken as unscaled.
float canvasScale(const DrawItem& item) {
    return item.canvas ? item.canvas->rootCanvas().scaleFactor() : 1.0f;
}

// The part of the rect a filled image shows.
Rect filledPart(const Image& image, const Rect& r) {
    const float t = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fillMethod == FillMethod::Horizontal) {
        return {r.x, r.y, r.width * t, r.height};
    }
    // Since y grows downwards, the top edge moves down to keep the lower part: a quarter of a rect
    // 100 high starts 75 below its top and is 25 high.
    return {r.x, r.y + r.height * (1.0f - t), r.width, r.height * t};
}

// A radial fill: a pie clockwise from the top, clipped to the rect.
void paintRadial(const Image& image, const Rect& r, ImU32 color, ImDrawList& list) {
    // The share of a full turn that a fill amount of 1 covers. Radial180 at 0.5 sweeps a quarter
    // turn.
    const float turn = image.fillMethod == FillMethod::Radial90    ? 0.25f
                       : image.fillMethod == FillMethod::Radial180 ? 0.5f
                                                                   : 1.0f;
    const float sweep = 2.0f * std::numbers::pi_v<float> * turn * std::clamp(image.fillAmount, 0.0f, 1.0f);
    const ImVec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Half the diagonal is the distance from the centre to a corner. A smaller circle would leave
    // the corners bare, and the clip rect trims what sticks out.
    const float radius = std::hypot(r.width, r.height) * 0.5f;
    constexpr int kSegments = 48;
    // Straight up on a screen whose y grows downwards, where growing angles run clockwise.
    const float start = -std::numbers::pi_v<float> * 0.5f;
    list.PushClipRect(lo(r), hi(r), true);
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = start + sweep * static_cast<float>(i) / kSegments;
        const float a1 = start + sweep * static_cast<float>(i + 1) / kSegments;
        list.AddTriangleFilled(c, {c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)},
                               {c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)}, color);
    }
    list.PopClipRect();
}

// The first state that holds wins: disabled, then pressed, then hovered. White leaves the colour
// as it is when multiplied.
Color stateTint(const Selectable& selectable, const SelectableTints& tints) {
    if (!selectable.isInteractable()) {
        return tints.disabled;
    }
    if (selectable.isPressed()) {
        return tints.pressed;
    }
    return selectable.isHovered() ? tints.hovered : Color::white();
}

// Turns the vertices added since `first` about a point: how a turned box is drawn, whatever it holds.
void rotateVertices(ImDrawList& list, int first, float radians, ImVec2 centre) {
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    for (int i = first; i < list.VtxBuffer.Size; ++i) {
        ImVec2& p = list.VtxBuffer[i].pos;
        const float x = p.x - centre.x;
        const float y = p.y - centre.y;
        // Counter-clockwise on a screen whose y grows downwards.
        p = {centre.x + x * cs + y * sn, centre.y - x * sn + y * cs};
    }
}

} // namespace

void UiPainter::paint(const std::vector<DrawItem>& items, ImDrawList& list) const {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const GameObject& object = items[i].graphic->gameObject();
        // A turned box is drawn upright and then turned about its centre.
        DrawItem item = items[i];
        item.rect = items[i].uprightRect();
        const std::optional<Rect>& clip = item.clip;
        // Clips to the overlap with the clip already in force. The clip rect stays upright for a
        // turned item, because only vertices are rotated.
        if (clip) {
            list.PushClipRect(lo(*clip), hi(*clip), true);
        }
        // Marks where this item's vertices begin, so that the rotation below leaves earlier items
        // alone.
        const int first = list.VtxBuffer.Size;
        paintItem(item, list);
        // Widget marks go over the object's last graphic, once per object.
        if (i + 1 == items.size() || &items[i + 1].graphic->gameObject() != &object) {
            // Only the next item is compared, so the graphics of one object must stand next to
            // each other in the list for the marks to be drawn once.
            paintWidgetOverlay(item, list);
        }
        // Comes after the overlay so the widget's marks turn together with the box.
        if (item.rotation != 0.0f) {
            rotateVertices(list, first, item.rotation,
                           {item.rect.x + item.rect.width * 0.5f, item.rect.y + item.rect.height * 0.5f});
        }
        if (clip) {
            list.PopClipRect();
        }
    }
}

void UiPainter::paint(const ImmediateGui& gui, ImDrawList& list) const {
    for (const ImmediateGui::Label& label : gui.labels()) {
        if (label.text.empty()) {
            continue;
        }
        const Rect& r = label.rect;
        const char* begin = label.text.c_str();
        const char* end = begin + label.text.size();
        const ImVec2 extent = font_->CalcTextSizeA(label.fontSize, FLT_MAX, 0.0f, begin, end);
        // The alignment counts through a 3 by 3 grid row by row: 5 is column 2, row 1, so right
        // and middle. The column then takes none, half or all of the free width; a text 80 wide in
        // a rect of 200 starts at 0, 60 or 120.
        const int column = static_cast<int>(label.alignment) % 3;
        const int row = static_cast<int>(label.alignment) / 3;
        const ImVec2 at{r.x + (r.width - extent.x) * 0.5f * static_cast<float>(column),
                        r.y + (r.height - extent.y) * 0.5f * static_cast<float>(row)};
        list.PushClipRect(lo(r), hi(r), true);
        list.AddText(font_, label.fontSize, at, toImColor(label.color), begin, end);
        list.PopClipRect();
    }
}

void UiPainter::paintItem(const DrawItem& item, ImDrawList& list) const {
    Color color = item.color;
    if (const auto* selectable = item.graphic->gameObject().getComponent<Selectable>()) {
        color = multiply(color, stateTint(*selectable, tints));
    }
    // Skips only the graphic. The overlay is still painted, so a widget with a transparent
    // background keeps its marks.
    if (color.a <= 0.0f || item.rect.width <= 0.0f || item.rect.height <= 0.0f) {
        return;
    }
    if (dynamic_cast<const Text*>(item.graphic)) {
        paintText(item, color, list);
    } else {
        paintImage(item, color, list);
    }
}

void UiPainter::paintImage(const DrawItem& item, Color color, ImDrawList& list) const {
    // Null for a graphic that is neither text nor image; it is painted as a plain box.
    const auto* image = dynamic_cast<const Image*>(item.graphic);
    const ImU32 fill = toImColor(color);
    if (image && image->filled && image->fillMethod != FillMethod::Horizontal &&
        image->fillMethod != FillMethod::Vertical) {
        paintRadial(*image, item.rect, fill, list);
        return;
    }
    const Rect r = image && image->filled ? filledPart(*image, item.rect) : item.rect;
    if (!image || image->spriteKey.empty()) {
        list.AddRectFilled(lo(r), hi(r), fill);
        return;
    }
    // Corners are at most 12 pixels, and at most a quarter of either side so that small boxes keep
    // their shape.
    const float rounding = std::min({12.0f, r.width * 0.25f, r.height * 0.25f});
    list.AddRectFilled(lo(r), hi(r), fill, rounding);
    const float size = std::clamp(r.height * 0.22f, 9.0f, 16.0f);
    const ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, image->spriteKey.c_str());
    // A key wider than the box starts 2 pixels from the left edge, so its beginning stays readable
    // and the clip cuts off its end.
    const ImVec2 at{r.x + std::max(2.0f, (r.width - extent.x) * 0.5f), r.y + (r.height - extent.y) * 0.5f};
    list.PushClipRect(lo(r), hi(r), true);
    list.AddText(font_, size, at, toImColor(labelColorOn(color)), image->spriteKey.c_str());
    list.PopClipRect();
}

void UiPainter::paintText(const DrawItem& item, Color color, ImDrawList& list) const {
    // The cast is unchecked and relies on paintItem sending only Text here.
    const auto& text = static_cast<const Text&>(*item.graphic);
    if (text.text.empty()) {
        return;
    }
    const float size = text.fontSize * canvasScale(item);
    const Rect& r = item.rect;
    const char* begin = text.text.c_str();
    const char* end = begin + text.text.size();
    // Measured with the same wrap width as it is drawn with below; otherwise the rows would not be
    // centred or bottom-aligned correctly. Unlike immediate-mode labels, this text gets no clip to
    // its own rect.
    const ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, r.width, begin, end);
    const int column = static_cast<int>(text.alignment) % 3;
    const int row = static_cast<int>(text.alignment) / 3;
    const ImVec2 at{r.x + (r.width - extent.x) * 0.5f * static_cast<float>(column),
                    r.y + (r.height - extent.y) * 0.5f * static_cast<float>(row)};
    list.AddText(font_, size, at, toImColor(color), begin, end, r.width);
}

// Draws the marks of at most one widget per object, in the order tested here. They take the accent
// colour rather than the item's, so the alpha of the canvas groups has to be applied again.
void UiPainter::paintWidgetOverlay(const DrawItem& item, ImDrawList& list) const {
    const GameObject& object = item.graphic->gameObject();
    const float alpha = groupStateOf(object).alpha;
    const Rect& r = item.rect;
    if (const auto* slider = object.getComponent<Slider>()) {
        Color fill = multiply(accent, stateTint(*slider, tints));
        fill.a *= alpha;
        // The bar is filled up to the value and the knob centred on its end: 0.25 on a slider 200
        // wide puts it 50 from the left.
        const float t = slider->normalizedValue();
        const float x = r.x + r.width * t;
        list.AddRectFilled(lo(r), {x, r.y + r.height}, toImColor(fill), r.height * 0.5f);
        list.AddCircleFilled({x, r.y + r.height * 0.5f}, r.height * 0.75f, toImColor({1.0f, 1.0f, 1.0f, fill.a}));
        list.AddCircle({x, r.y + r.height * 0.5f}, r.height * 0.75f, toImColor(fill), 0, 2.0f);
    } else if (const auto* bar = object.getComponent<Scrollbar>(); bar && !bar->handleRect) {
        Color fill = multiply(accent, stateTint(*bar, tints));
        fill.a *= alpha;
        // The handle area is in fractions of the bar, scaled here to its rect. A scrollbar with
        // its own handle rect gets no mark from this branch.
        const Rect a = bar->handleArea();
        const ImVec2 h0{r.x + r.width * a.x, r.y + r.height * a.y};
        const ImVec2 h1{h0.x + r.width * a.width, h0.y + r.height * a.height};
        list.AddRectFilled(h0, h1, toImColor(fill), std::min(r.width, r.height) * 0.5f);
    } else if (const auto* field = object.getComponent<InputField>(); field && field->isFocused()) {
        // The caret after the last character of the field's text.
        const Text* shown = field->textComponent.get();
        const auto* textRect = shown ? shown->rectTransform() : nullptr;
        // Without a text component the caret uses the field's own rect, a size of 32 and left
        // alignment.
        const Rect t = textRect ? textRect->screenRect() : r;
        const float size = (shown ? shown->fontSize : 32.0f) * canvasScale(item);
        const float width =
            shown && !shown->text.empty() ? font_->CalcTextSizeA(size, FLT_MAX, 0.0f, shown->text.c_str()).x : 0.0f;
        const int column = shown ? static_cast<int>(shown->alignment) % 3 : 0;
        // The start of the aligned text plus its width and a gap of 2, held one pixel inside the
        // right edge. Centred text 80 wide in a rect of 200 starts at 60, so the caret stands at
        // 142.
        const float x =
            std::min(t.x + (t.width - width) * 0.5f * static_cast<float>(column) + width + 2.0f, t.x + t.width - 1.0f);
        const float mid = t.y + t.height * 0.5f;
        Color caret = labelColorOn(item.color);
        caret.a = alpha;
        list.AddLine({x, mid - size * 0.5f}, {x, mid + size * 0.5f}, toImColor(caret), 2.0f);
    } else if (const auto* toggle = object.getComponent<Toggle>()) {
        // The box takes 60% of the shorter side: a toggle of 200 by 40 gets a box of 24, placed
        // 7.2 from the left and 8 from the top.
        const float side = std::min(r.width, r.height) * 0.6f;
        const ImVec2 a{r.x + side * 0.3f, r.y + (r.height - side) * 0.5f};
        const ImVec2 b{a.x + side, a.y + side};
        Color mark = multiply(accent, stateTint(*toggle, tints));
        mark.a *= alpha;
        list.AddRectFilled(a, b, toImColor({1.0f, 1.0f, 1.0f, mark.a}), side * 0.15f);
        list.AddRect(a, b, toImColor(mark), side * 0.15f, 0, 2.0f);
        if (toggle->isOn()) {
            // Leaves 22% free on each side, so the mark fills the middle 56% of the box.
            const float inset = side * 0.22f;
            list.AddRectFilled({a.x + inset, a.y + inset}, {b.x - inset, b.y - inset}, toImColor(mark), side * 0.1f);
        }
    }
}

} // namespace engine
