#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

#include <string>
#include <vector>

namespace engine {

class Engine;
class ImmediateGui;

// A component that draws debug overlays each frame the window draws (the frame-time readout, say): the window
// asks every active and enabled one, after the UI, what to draw on top of everything.
class IOnGui {
public:
    virtual ~IOnGui() = default;
    virtual void onGui(ImmediateGui& gui) = 0;
};

// What the overlays ask to draw in one frame, in screen pixels, in the order asked.
class ImmediateGui {
public:
    struct Label {
        Rect rect;
        std::string text;
        float fontSize = 16.0f;
        Color color = Color::white();
        TextAlignment alignment = TextAlignment::UpperLeft;
    };

    explicit ImmediateGui(Vector2 screenSize) : screenSize_(screenSize) {}

    Vector2 screenSize() const { return screenSize_; }
    void label(Rect rect, std::string text, float fontSize, Color color,
               TextAlignment alignment = TextAlignment::UpperLeft) {
        labels_.push_back({rect, std::move(text), fontSize, color, alignment});
    }
    const std::vector<Label>& labels() const { return labels_; }

    // Asks every active, enabled overlay component of the loaded scenes; one that throws is logged and skipped.
    static ImmediateGui collect(Engine& engine, Vector2 screenSize);

private:
    Vector2 screenSize_;
    std::vector<Label> labels_;
};

} // namespace engine
