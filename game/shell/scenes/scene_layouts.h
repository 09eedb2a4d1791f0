#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "framework/ui/view_templates.h"

#include <functional>
#include <string>

namespace game::SceneLayouts {

// A root canvas with its layers at the top of a scene.
engine::GameObject& RootCanvas(engine::Scene& scene);

// A full-screen view object with a canvas group; `fill` adds its widgets before the view itself.
template <typename TView>
engine::GameObject& View(engine::GameObject& parent, const std::string& name,
                         const std::function<void(engine::GameObject&)>& fill = {});

engine::GameObject& Slider(engine::GameObject& parent, const std::string& name);
engine::GameObject& Label(engine::GameObject& parent, const std::string& name, const std::string& text);
engine::GameObject& Button(engine::GameObject& parent, const std::string& name, const std::string& label);

} // namespace game::SceneLayouts

#include "game/shell/scenes/scene_layouts_impl.h"
