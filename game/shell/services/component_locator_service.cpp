/*
 * Drops one object's entries; erase returns the next iterator, so removing during the walk is
 * valid.
 */
#include "game/shell/services/component_locator_service.h"

namespace game {

void ComponentLocatorService::ClearCache(engine::GameObject* object) {
    if (!object) {
        return;
    }
    for (auto it = componentCache.begin(); it != componentCache.end();) {
        it = it->first.first == object ? componentCache.erase(it) : std::next(it);
    }
}

} // namespace game
