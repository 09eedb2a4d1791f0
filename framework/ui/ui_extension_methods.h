#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/di/container.h"
#include "framework/signals/signal_bus.h"
#include "framework/ui/screen_signals.h"

#include <memory>

namespace framework {

// An axis-aligned box by its corners.
struct Bounds {
    engine::Vector3 min{0.0f};
    engine::Vector3 max{0.0f};
};

namespace ExtensionMethod {

// Drops every click listener of every button below the view, inactive ones included.
inline void OnRemoveButtonListener(const engine::Component& view) {
    for (engine::Button* button : view.gameObject().getComponentsInChildren<engine::Button>(true)) {
        button->onClick.clear();
    }
}

// True when the boxes overlap or touch on all three axes. The receiver plays no part.
template <typename TView>
bool CheckObjectOnBound(const TView&, const Bounds& a, const Bounds& b) {
    for (int axis = 0; axis < 3; ++axis) {
        if (a.max[axis] < b.min[axis] || b.max[axis] < a.min[axis]) {
            return false;
        }
    }
    return true;
}

// Gives the child the parent's current width and keeps its height. The receiver plays no part.
template <typename TPresenter>
void FillChildWidthWithParentWidth(const TPresenter&, engine::RectTransform& child,
                                   const engine::RectTransform& parent) {
    child.sizeDelta.x += parent.localRect().width - child.localRect().width;
}

// For a presenter whose view is already placed in the scene: once the scope being composed is built, makes the
// presenter through it and hands it to the screen manager.
template <typename TPresenter>
void InitScreenManually(di::ContainerBuilder& builder, bool autoBindData) {
    builder.RegisterBuildCallback([autoBindData](di::Scope& scope) {
        auto bus = scope.Resolve<SignalBus>();
        std::shared_ptr<TPresenter> presenter = scope.Instantiate<TPresenter>();
        bus->Fire(ManualInitScreenSignal{presenter, autoBindData});
    });
}

} // namespace ExtensionMethod

} // namespace framework
