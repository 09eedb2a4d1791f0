#pragma once

#include "engine/core/color.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "game/shell/scenes/scene_layouts.h"

#include <string>

// The game screens' look: a few colours that tell the buttons (bright, by what they do) from the panels (dark,
// see-through), and small builders over the shell's layout helpers.
namespace game::UIStyle {

using SceneLayouts::At;
using SceneLayouts::Fill;
using SceneLayouts::Place;

namespace Colors {
inline constexpr engine::Color Panel{0.09f, 0.11f, 0.17f, 0.82f};
inline constexpr engine::Color PanelLight{0.97f, 0.93f, 0.84f, 1.0f};
inline constexpr engine::Color PanelEdge{0.36f, 0.24f, 0.12f, 1.0f};
inline constexpr engine::Color Action{0.98f, 0.58f, 0.16f, 1.0f};  // context actions
inline constexpr engine::Color Reward{0.22f, 0.72f, 0.36f, 1.0f};  // rewards, ads that pay
inline constexpr engine::Color Menu{0.26f, 0.50f, 0.92f, 1.0f};    // buttons that open popups
inline constexpr engine::Color Attack{0.88f, 0.26f, 0.24f, 1.0f};  // weapons, closing
inline constexpr engine::Color Vehicle{0.55f, 0.36f, 0.85f, 1.0f}; // vehicles, teleports
inline constexpr engine::Color Neutral{0.45f, 0.48f, 0.56f, 1.0f}; // secondary choices
inline constexpr engine::Color Coin{1.0f, 0.80f, 0.18f, 1.0f};
inline constexpr engine::Color Dot{0.95f, 0.16f, 0.2f, 1.0f};
inline constexpr engine::Color BarBack{0.2f, 0.22f, 0.28f, 0.9f};
inline constexpr engine::Color BarFill{0.3f, 0.82f, 1.0f, 1.0f};
inline constexpr engine::Color TextDark{0.2f, 0.16f, 0.12f, 1.0f};
inline constexpr engine::Color Text{0.97f, 0.97f, 0.97f, 1.0f};
} // namespace Colors

// A box for grouping, with nothing to see or to tap.
engine::GameObject& Group(engine::GameObject& parent, const std::string& name, const Place& place);
// A coloured box that takes no taps (the layer under it stays reachable).
engine::Image& Decor(engine::GameObject& parent, const std::string& name, const Place& place, engine::Color color);
// A coloured box that takes the taps landing on it, so nothing behind a popup's panel is pressed through it.
engine::Image& Block(engine::GameObject& parent, const std::string& name, const Place& place, engine::Color color);
engine::Text& Caption(engine::GameObject& parent, const std::string& name, const std::string& text, const Place& place,
                      float fontSize, engine::Color color = Colors::Text);
// A button with its label, and the tap sound.
engine::GameObject& TapButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                              const Place& place, engine::Color color, float fontSize = 28.0f);
// A small round badge with a short text over a button's corner ("AD", "!").
engine::GameObject& Badge(engine::GameObject& parent, const std::string& name, const std::string& text,
                          engine::Vector2 offset, engine::Color color);
// A bar: a background and a horizontally filled image named `fillName`.
engine::Image& Bar(engine::GameObject& parent, const std::string& name, const std::string& fillName, const Place& place,
                   engine::Color fill = Colors::BarFill);
// A dimming backdrop over the whole screen that takes the taps.
void Dim(engine::GameObject& parent);

} // namespace game::UIStyle
