/*
 * Folds the enabled groups from an object up through its parents into one state; alphas of 0.5 and
 * 0.5 give 0.25.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/game_object.h"

namespace engine {

GroupState groupStateOf(const GameObject& object) {
    GroupState state;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const auto* group = o->getComponent<CanvasGroup>();
        if (!group || !group->enabled()) {
            continue;
        }
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        // Tested after the group's own values are folded in; a disabled group never gets here, so
        // it cannot cut off its parents.
        if (group->ignoreParentGroups) {
            break;
        }
    }
    return state;
}

} // namespace engine
