/*
 * Smooths the frame time in update and draws it as milliseconds and frames per second in onGui.
 */
#include "framework/app/fps.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

#include <fmt/format.h>

namespace framework {

std::string Fps::Text() const {
    return fmt::format("{0:.1f} ms ({1:.0f} fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
}

void Fps::onGui(engine::ImmediateGui& gui) {
    const engine::Vector2 screen = gui.screenSize();
    // Integer arithmetic rounds down: a height of 1080 gives 21.
    const auto size = static_cast<float>(FontSize(static_cast<int>(screen.y)));
    gui.label({0.0f, 0.0f, screen.x, size}, Text(), size, c, engine::TextAlignment::UpperLeft);
}

void Fps::start() {
    gameObject().setActive(false);
}

void Fps::update() {
    // Closes a tenth of the gap each frame: from 0.020, a frame of 0.010 gives 0.019.
    deltaTime += (static_cast<float>(engine().time().deltaTime) - deltaTime) * 0.1f;
}

} // namespace framework
