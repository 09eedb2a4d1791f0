#pragma once

#include "framework/di/container.h"
#include "game/items/item_outline.h"
#include "game/world/outline_mesh_service.h"

#include <memory>

namespace game {

// The item highlight through the game's outline service: the scanner's item renderers, still alive, outlined and
// cleared as one list.
class OutlineItemHighlight : public IItemOutline {
public:
    using Dependencies = framework::di::Deps<IOutlineMeshService>;
    using Interfaces = framework::di::TypeList<IItemOutline>;

    explicit OutlineItemHighlight(std::shared_ptr<IOutlineMeshService> outline) : outline_(std::move(outline)) {}

    void AddOutline(const MeshRendererList& renderers) override;
    void RemoveOutline(const MeshRendererList& renderers) override;

private:
    std::shared_ptr<IOutlineMeshService> outline_;
};

} // namespace game
