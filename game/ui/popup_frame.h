#pragma once

#include "game/ui/ui_style.h"

#include <functional>
#include <string>

// The parts the game's popups share: the frame (drawn over the screens on a dimmed backdrop, a panel that takes the
// taps, a coloured title bar across the panel's top), the panel's scale animation, and a vertical scroll list.
namespace game::UIStyle {

// A frame whose panel has a fixed size in the middle of the screen; the title bar is as wide as the panel.
// Returns the panel, where the popup's parts go.
engine::GameObject& PopupFrame(engine::GameObject& view, const std::string& panelName, engine::Vector2 size,
                               float barHeight, engine::Color barColor);
// A frame whose panel stretches over `place`; the title bar stretches across its top.
engine::GameObject& PopupFrame(engine::GameObject& view, const std::string& panelName, const Place& place,
                               float barHeight, engine::Color barColor);
// The panel grows in on opening and shrinks away on closing (the popup view plays it).
void PopupScaleAnimation(engine::GameObject& view, engine::GameObject& panel, float durationIn, float durationOut);
// A row of a results panel: the label on the left, the value on the right (named `valueName`, the view fills it).
void ResultRow(engine::GameObject& panel, const std::string& label, const std::string& valueName, float y);
// A list scrolling up and down over `place`: a masked viewport with the content under it, growing down from its
// top. `layout` sets the content up (a grid and its fitter) before the list takes it. Returns the content.
engine::GameObject& VerticalScrollList(engine::GameObject& parent, const std::string& name, const Place& place,
                                       const std::string& contentName,
                                       const std::function<void(engine::GameObject&)>& layout = {});

} // namespace game::UIStyle
