#pragma once

#include "services/admob/admob_types.h"

#include <functional>
#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace services {

// The simulated networks' ads on screen: a canvas over the game with a label and buttons a person presses.
// Full-screen overlays cover the screen; banner overlays are a strip placed like the network's view.
engine::GameObject& buildSimAdOverlay(engine::Engine& engine, const std::string& label, bool fullScreen);
// Adds a button with its text to the overlay's button row.
engine::GameObject& addSimOverlayButton(engine::GameObject& overlay, const std::string& text,
                                        std::function<void()> onClick);
// Sizes and anchors a banner overlay's panel; an adaptive size spans the width, 250 high is a medium rectangle.
void placeSimBanner(engine::GameObject& overlay, const AdMobAdSize& size, const AdMobPosition& position);

} // namespace services
