#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/weak.h"

#include <vector>

namespace game {

using MeshRendererList = std::vector<engine::Weak<engine::MeshRenderer>>;

// The highlight of the item the rat can grab: the outline service adds and removes its outline on the item's
// mesh renderers. Without one registered, nothing is highlighted.
class IItemOutline {
public:
    virtual ~IItemOutline() = default;
    virtual void AddOutline(const MeshRendererList& renderers) = 0;
    virtual void RemoveOutline(const MeshRendererList& renderers) = 0;
};

} // namespace game
