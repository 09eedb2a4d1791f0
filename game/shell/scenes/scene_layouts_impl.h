/*
 * Holds the body of the View template, which must be visible to each caller; scene_layouts.h
 * includes it last, after the declaration that carries the default argument.
 */
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_screen_transition.h"

namespace game::SceneLayouts {

template <typename TView>
engine::GameObject& View(engine::GameObject& parent, const std::string& name,
                         const std::function<void(engine::GameObject&)>& fill) {
    engine::GameObject& o = parent.engine().createObject(name, &parent);
    o.addComponent<engine::RectTransform>().stretchToParent();
    o.addComponent<engine::CanvasGroup>();
    framework::UIScreenTransition::AddTo(o, 0.2, 0.2);
    if (fill) {
        fill(o);
    }
    // Comes last so that a view's CreatedHook can find its widgets among the children.
    o.addComponent<TView>();
    return o;
}

} // namespace game::SceneLayouts
