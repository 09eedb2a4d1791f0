/*
 * Fades out the direct children of the current root screen through their canvas groups and keeps
 * weak references to them, so that a later show restores just those.
 */
#include "game/shell/services/ui_service.h"

#include "engine/scene/game_object.h"

namespace game {

void UIService::hide(bool blockRaycasts) {
    cacheCanvasGroups.clear();
    engine::GameObject* show = screenManager_->CurrentRootScreen();
    if (!show) {
        return;
    }
    for (std::size_t i = 0; i < show->childCount(); ++i) {
        auto* group = show->child(i).getComponent<engine::CanvasGroup>();
        // A group already at alpha 0 is not remembered, so the next show leaves it hidden.
        if (group && group->alpha > 0.0f) {
            group->alpha = 0.0f;
            group->blocksRaycasts = blockRaycasts;
            cacheCanvasGroups.emplace_back(group);
        }
    }
}

void UIService::ShowCachedUI() {
    for (auto& weak : cacheCanvasGroups) {
        if (auto* group = weak.get()) {
            group->alpha = 1.0f;
            group->blocksRaycasts = true;
        }
    }
}

} // namespace game
