#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/ui/immediate_gui.h"

#include <string>

namespace framework {

// The frame-time overlay. It hides its own object on start; whoever shows it again sees a smoothed frame time,
// drawn by the window over everything at the top left, in a font 2% of the screen's height.
class Fps : public engine::Component, public engine::IOnGui {
public:
    float deltaTime = 0.0f;
    engine::Color c{1.0f, 0.0f, 0.0f, 1.0f};

    // "12.3 ms (81 fps)"
    std::string Text() const;
    // The overlay's font size for a screen of the given height.
    static int FontSize(int screenHeight) { return screenHeight * 2 / 100; }
    void onGui(engine::ImmediateGui& gui) override;

protected:
    void start() override;
    void update() override;
};

} // namespace framework
