#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "framework/ui/view_templates.h"

#include <functional>
#include <string>

namespace game::SceneLayouts {

// Where a widget sits in its parent's box, in the rect transform's terms: anchors as fractions of the parent (0,0
// top left), the size beyond the anchors' span and the centre's offset from the anchor point.
struct Place {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 size{100.0f, 100.0f};
    engine::Vector2 offset{0.0f, 0.0f};
};

// A fixed size centred on one anchor point of the parent.
Place At(engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 offset = {0.0f, 0.0f});
// The parent's whole box.
Place Fill();
// A strip from `left` to `right` of the parent's width, `height` tall, centred at `y` of its height.
Place Across(float left, float right, float y, float height);

// The shell's plain colours.
namespace Colors {
inline constexpr engine::Color Backdrop{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr engine::Color Screen{0.10f, 0.12f, 0.16f, 1.0f};
inline constexpr engine::Color Panel{0.22f, 0.26f, 0.34f, 1.0f};
inline constexpr engine::Color BarBackground{0.40f, 0.43f, 0.50f, 1.0f};
inline constexpr engine::Color BarFill{0.25f, 0.62f, 0.95f, 1.0f};
inline constexpr engine::Color Action{0.18f, 0.62f, 0.32f, 1.0f};
inline constexpr engine::Color Neutral{0.45f, 0.48f, 0.55f, 1.0f};
inline constexpr engine::Color Text{0.96f, 0.96f, 0.96f, 1.0f};
} // namespace Colors

// A root canvas with its layers at the top of a scene.
engine::GameObject& RootCanvas(engine::Scene& scene);

// A full-screen view object with a canvas group; `fill` adds its widgets before the view itself.
template <typename TView>
engine::GameObject& View(engine::GameObject& parent, const std::string& name,
                         const std::function<void(engine::GameObject&)>& fill = {});

// Draws the view over the screens of its canvas, whichever opened last, and lets it take pointers first: for
// popups, which the screen manager may open before the screen they stand in front of.
void DrawOnTop(engine::GameObject& view);

// A plain coloured box; like the backdrop and the bar's background it lets pointers through.
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, const Place& place,
                          engine::Color color = Colors::Panel);
// A full-screen box, to dim or hide what lies behind.
engine::GameObject& Backdrop(engine::GameObject& parent, engine::Color color = Colors::Backdrop);
// A bar: a background image and over it a fill image whose width follows the slider's value.
engine::GameObject& Slider(engine::GameObject& parent, const std::string& name, const Place& place = {},
                           engine::Color background = Colors::BarBackground);
engine::GameObject& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                          const Place& place = {}, float fontSize = 32.0f, engine::Color color = Colors::Text);
// A coloured box with its label filling it.
engine::GameObject& Button(engine::GameObject& parent, const std::string& name, const std::string& label,
                           const Place& place = {}, engine::Color color = engine::Color::white(),
                           float fontSize = 32.0f);

} // namespace game::SceneLayouts

#include "game/shell/scenes/scene_layouts_impl.h"
