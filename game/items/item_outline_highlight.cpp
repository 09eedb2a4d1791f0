/*
 * Passes highlight requests on to the outline service, turning the item's weak renderer references
 * into plain pointers at the moment of each call; without a service both calls do nothing.
 */
#include "game/items/item_outline_highlight.h"

#include <vector>

namespace game {
namespace {

// Renderers destroyed since the list was made are dropped, so the result holds no null.
std::vector<engine::MeshRenderer*> aliveRenderers(const MeshRendererList& renderers) {
    std::vector<engine::MeshRenderer*> alive;
    alive.reserve(renderers.size());
    for (const auto& r : renderers) {
        if (auto* renderer = r.get()) {
            alive.push_back(renderer);
        }
    }
    return alive;
}

} // namespace

void OutlineItemHighlight::AddOutline(const MeshRendererList& renderers) {
    if (outline_) {
        outline_->AddOutline(aliveRenderers(renderers));
    }
}

void OutlineItemHighlight::RemoveOutline(const MeshRendererList& renderers) {
    if (outline_) {
        outline_->RemoveOutline(aliveRenderers(renderers));
    }
}

} // namespace game
