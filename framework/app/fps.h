#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

#include <string>

namespace framework {

// The frame-time overlay. It hides its own object on start; whoever shows it again sees a smoothed frame time.
class Fps : public engine::Component {
public:
    float deltaTime = 0.0f;
    engine::Color c{1.0f, 0.0f, 0.0f, 1.0f};

    // "12.3 ms (81 fps)"
    std::string Text() const;
    // The overlay's font size for a screen of the given height.
    static int FontSize(int screenHeight) { return screenHeight * 2 / 100; }

protected:
    void start() override;
    void update() override;
};

} // namespace framework
