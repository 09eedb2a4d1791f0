/*
 * Clicks widgets through the UI's own pointer input, so a scripted click meets the same hit test
 * and handlers as a player's. The layout is applied first, then reachability is checked. Only then
 * are a press and a release queued, and one engine step delivers them.
 */
#include "engine/ui/ui_automation.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

GameObject* UiAutomation::find(std::string_view pathOrName) const {
    return engine_.scenes().findObject(pathOrName);
}

bool UiAutomation::isReachable(GameObject& widget) const {
    const auto* rt = widget.getComponent<RectTransform>();
    if (!rt || !widget.activeInHierarchy()) {
        return false;
    }
    // The hit may be a child, such as a button's label, so the climb looks for the widget.
    for (GameObject* o = ui_.raycast(rt->screenRect().center()); o; o = o->parent()) {
        if (o == &widget) {
            return true;
        }
    }
    return false;
}

bool UiAutomation::click(std::string_view pathOrName, int pointerId) {
    GameObject* widget = find(pathOrName);
    return widget && click(*widget, pointerId);
}

bool UiAutomation::click(GameObject& widget, int pointerId) {
    ui_.updateLayout();
    if (!isReachable(widget)) {
        return false;
    }
    // isReachable has already shown that the RectTransform exists.
    const Vector2 at = widget.getComponent<RectTransform>()->screenRect().center();
    ui_.pointerInput().down(pointerId, at);
    ui_.pointerInput().up(pointerId, at);
    engine_.step();
    return true;
}

} // namespace engine
